/*
 * Runs one category's menu as a loop of clearing the screen, showing the options, reading a choice
 * and carrying it out on the register passed in.
 */
#include "console/category_menu.h"

#include <cstdint>
#include <optional>

#include "console/category_options.h"
#include "console/console_io.h"
#include "output/output.h"
#include "terminal/terminal.h"

namespace {

void showMenu(std::string_view title) {
  writeLine(title);
  writeWholeLine("-------------------------------\n");
  writeWholeLine("[1] Add an Employee\n");
  writeWholeLine("[2] Delete an Employee\n");
  writeWholeLine("[3] Search an Employee\n");
  writeWholeLine("[4] Update an Employee Working Hours\n");
  writeWholeLine("[5] Display Payroll Reports\n");
  writeWholeLine("[0] Back to main menu\n");
  writePrompt("Enter the number of your choice: ");
}

void runOption(std::int32_t choice, EmployeeTree& employees) {
  switch (choice) {
    case 1:
      return addEmployee(employees);
    case 2:
      return deleteEmployee(employees);
    case 3:
      return searchEmployee(employees);
    case 4:
      return updateEmployeeHours(employees);
    case 5:
      return displayPayrollReport(employees);
    // Both 0 and an unlisted number such as 9 do nothing here; only 0 then ends the caller's loop.
    default:
      return;
  }
}

}  // namespace

void categoryMenu(std::string_view title, EmployeeTree& employees) {
  // Any value but 0 would do, so that the menu is shown at least once.
  std::int32_t choice = -1;
  while (choice != 0) {
    clearScreen();
    showMenu(title);
    // An empty read keeps the previous, non-zero choice, so the menu comes round again.
    if (const std::optional<std::int32_t> read = readChoice()) {
      choice = *read;
      runOption(choice, employees);
    }
    waitForKeyPress();
  }
}
