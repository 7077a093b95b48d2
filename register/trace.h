// How the register writes a line of its trace: to standard output, ended and flushed at once,
// so that the operator sees each step as it happens.
#pragma once

#include <iostream>

inline void traceLine(const char* line) { std::cout << line << std::endl; }
