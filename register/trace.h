// How the register writes a line of its trace: to standard output, ended and flushed at once,
// so that the operator sees each step as it happens. Each text holds its line end.
#pragma once

#include <string_view>

#include "output/output.h"

// Inlined, as writeWholeLine is, so that a fixed text's length is known where it is written.
[[gnu::always_inline]] inline void traceLine(std::string_view line) { writeWholeLine(line); }
