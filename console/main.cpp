// Carrowick: the payroll of three employee categories, kept for one run at a terminal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>

#include "console/category_menu.h"
#include "console/console_io.h"
#include "console/input_buffer.h"
#include "output/output.h"
#include "output/output_buffer.h"
#include "register/employee_tree.h"
#include "terminal/terminal.h"

// The program's only data, alive from before main until after it returns.
EmployeeTree administrativeEmployees("Administrative", 8.0F);
EmployeeTree factoryWorkers("Factory", 5.0F);
EmployeeTree salesEmployees("Sales", 6.0F);

namespace {

[[noreturn]] void exitOutOfMemory() {
  endTerminalSession();
  std::fputs("carrowick: out of memory\n", stderr);
  std::_Exit(EXIT_FAILURE);
}

void showMainMenu() {
  writeWholeLine("Carrowick v1.0\n");  // the banner's own text, whatever the release's version
  writeWholeLine("\n");
  writeWholeLine("Main Options\n");
  writeWholeLine("------------------------------------\n");
  writeWholeLine("[1] Manage Administrative Employees\n");
  writeWholeLine("[2] Manage Factory Workers\n");
  writeWholeLine("[3] Manage Sales Employees\n");
  writeWholeLine("[0] Exit\n");
  writePrompt("Enter the number of your choice: ");
}

void runMainMenu() {
  std::int32_t choice = -1;
  while (choice != 0) {
    clearScreen();
    showMainMenu();
    const std::optional<std::int32_t> read = readChoice();
    if (!read) {
      waitForKeyPress();  // lets the operator read the message before the screen is cleared
      continue;
    }
    choice = *read;
    switch (choice) {
      case 1:
        categoryMenu("Manage Administrators", administrativeEmployees);
        break;
      case 2:
        categoryMenu("Manage Factory Workers", factoryWorkers);
        break;
      case 3:
        categoryMenu("Manage Sales Employees", salesEmployees);
        break;
      default:
        break;
    }
  }
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  InputBuffer input;
  std::cin.rdbuf(&input);
  std::cin.tie(nullptr);  // the input buffer flushes std::cout only when a read would wait
  OutputBuffer output(standardOutputWriter());
  std::streambuf* const ownOutput = std::cout.rdbuf(&output);
  std::set_new_handler(exitOutOfMemory);
  setNamesShownVisibly(outputIsTerminal());
  beginTerminalSession();
  runMainMenu();
  waitForKeyPress();
  const bool written = static_cast<bool>(std::cout.flush());
  endTerminalSession();
  std::cout.rdbuf(ownOutput);  // the stream outlives `output`, and is flushed at exit
  if (!written) {
    std::fprintf(stderr, "carrowick: write error on standard output: %s\n",
                 std::strerror(output.error()));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
