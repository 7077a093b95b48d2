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
  std::optional<std::string> fullName = readFullName();
  if (!fullName) {
    writeLine("Error: Name is incomplete, Employee not inserted.");
  } else if (employees.insert(std::move(*fullName))) {
    writeLine("Employee has been successfully inserted.");
  } else {
    writeLine("Error: Name already in use, Employee not inserted.");
  }
}

void deleteEmployee(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName();
  if (!fullName) {
    writeLine("Error: Name is incomplete, Employee not deleted.");
  } else if (employees.remove(std::move(*fullName))) {
    writeLine("Employee has been successfully deleted.");
  } else {
    writeLine("Employee does not exist.");
  }
}

void searchEmployee(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName();
  if (!fullName) {
    writeLine("Error: Name is incomplete, Employee not searched.");
    return;
  }
  const EmployeeNode* employee = employees.search(std::move(*fullName));
  if (employee == nullptr) {
    writeLine("The employee does not exist.");
    return;
  }
  writeLine("");
  writeLine("Employee Information");
  writeLine("Name: ", Name{employee->name});
  writeLine("Hours worked: ", employee->hoursWorked);
  writeLine("Total pay: ", payFor(employee->hoursWorked, employees.getPayRate()));
}

void updateEmployeeHours(EmployeeTree& employees) {
  std::optional<std::string> fullName = readFullName();
  writePrompt("Enter the employee's new hours worked: ");
  const std::optional<std::int32_t> hoursWorked = readHours();
  if (!fullName || !hoursWorked || *hoursWorked < 0) {
    writeLine("Error: Invalid data, Employee not updated.");
  } else if (employees.updateHours(std::move(*fullName), *hoursWorked) != nullptr) {
    writeLine("Employee has been successfully updated.");
  } else {
    writeLine("The employee does not exist.");
  }
}

void displayPayrollReport(const EmployeeTree& employees) { employees.displayReport(); }
