/*
 * Carries out single operations on the register passed in, for an operator at the console. The
 * operations on one employee read a full name first, give up with an error line if it is
 * incomplete, and otherwise let the tree's answer (a bool or a node pointer) choose the message.
 * Nothing is kept here between calls: the tree holds all the state.
 */
#include "console/category_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "console/console_io.h"
#include "console/name_entry.h"
#include "output/output.h"
#include "register/pay.h"

void addEmployee(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName(employees);
  // Tested before the else branch dereferences it; insert then takes the string by move, so its
  // text can't be relied on afterwards.
  if (!fullName) {
    writeWholeLine("Error: Name is incomplete, Employee not inserted.\n");
  } else if (employees.insert(std::move(*fullName))) {
    writeWholeLine("Employee has been successfully inserted.\n");
  } else {
    writeWholeLine("Error: Name already in use, Employee not inserted.\n");
  }
}

void deleteEmployee(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName(employees);
  if (!fullName) {
    writeWholeLine("Error: Name is incomplete, Employee not deleted.\n");
  } else if (employees.remove(std::move(*fullName))) {
    writeWholeLine("Employee has been successfully deleted.\n");
  } else {
    writeWholeLine("Employee does not exist.\n");
  }
}

void searchEmployee(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName(employees);
  if (!fullName) {
    writeWholeLine("Error: Name is incomplete, Employee not searched.\n");
    return;
  }
  const EmployeeNode* employee = employees.search(std::move(*fullName));
  if (employee == nullptr) {
    writeWholeLine("The employee does not exist.\n");
    return;
  }
  writeWholeLine("\n");
  writeWholeLine("Employee Information\n");
  writeLine("Name: ", Name{employee->name});
  writeLine("Hours worked: ", employee->hoursWorked);
  // Worked out at display time from the node's hours and the register's rate.
  writeLine("Total pay: ", payFor(employee->hoursWorked, employees.getPayRate()));
}

void updateEmployeeHours(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName(employees);
  // Asked even when the name is incomplete, so both answers are consumed before either is judged.
  writePrompt("Enter the employee's new hours worked: ");
  const std::optional<std::int32_t> hoursWorked = readHours();
  // An hours value of 0 passes and -1 is refused; the empty check must precede the dereference.
  if (!fullName || !hoursWorked || *hoursWorked < 0) {
    writeWholeLine("Error: Invalid data, Employee not updated.\n");
  } else if (employees.updateHours(std::move(*fullName), *hoursWorked) != nullptr) {
    writeWholeLine("Employee has been successfully updated.\n");
  } else {
    writeWholeLine("The employee does not exist.\n");
  }
}

void displayPayrollReport(const EmployeeTree& employees) { employees.displayReport(); }
