// Entry of an employee's name: a first and a last name, each typed on a line of its own, where
// Tab completes from the names of the category's register (console/name_completion.h).
#pragma once

#include <optional>
#include <string>

#include "register/employee_tree.h"

// Removes the spaces (and only the spaces) at both ends of `text`.
void trimSpaces(std::string& text);

// Discards one character, normally the line end after the menu choice, then prompts for and
// reads the two names, each trimmed of spaces. The names come in empty, and a read that
// delivers nothing (at the end of input) leaves its name empty.
void readEmployeeName(const EmployeeTree& employees, std::string& firstname, std::string& lastname);

// Runs the name entry and returns the register key "first last", or nothing when either name
// is empty after trimming.
std::optional<std::string> readFullName(const EmployeeTree& employees);
