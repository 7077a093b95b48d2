// The five options of a category menu. Each reads what it needs from the operator, calls one
// operation of the category's register, and writes its outcome after the register's trace.
#pragma once

#include "register/employee_tree.h"

void addEmployee(EmployeeTree& employees);
void deleteEmployee(EmployeeTree& employees);
void searchEmployee(EmployeeTree& employees);
void updateEmployeeHours(EmployeeTree& employees);
void displayPayrollReport(const EmployeeTree& employees);
