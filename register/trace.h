// How the register writes a line of its trace: to standard output, ended and flushed at once,
// so that the operator sees each step as it happens.
#pragma once

#include <string_view>

#include "register/output.h"

inline void traceLine(std::string_view line) { writeLine(line); }
