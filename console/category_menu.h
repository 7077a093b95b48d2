// The menu of one employee category, run on that category's register.
#pragma once

#include <string_view>

#include "register/employee_tree.h"

// Shows the menu under `title` and carries out the operator's choices on `employees` until the
// operator chooses 0 (or input ends). Every pass clears the screen first and ends with a wait
// for a key press.
void categoryMenu(std::string_view title, EmployeeTree& employees);
