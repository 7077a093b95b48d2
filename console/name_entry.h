// Entry of an employee's name: a first and a last name, each typed on a line of its own.
#pragma once

#include <optional>
#include <string>

// Removes the spaces (and only the spaces) at both ends of `text`.
void trimSpaces(std::string& text);

// Discards one character, normally the line end after the menu choice, then prompts for and
// reads the two names, each trimmed of spaces. The names come in empty, and a read that
// delivers nothing (at the end of input) leaves its name empty.
void readEmployeeName(std::string& firstname, std::string& lastname);

// Runs the name entry and returns the register key "first last", or nothing when either name
// is empty after trimming.
std::optional<std::string> readFullName();
