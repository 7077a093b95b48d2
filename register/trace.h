// How the register writes a line of its trace: to standard output, ended and flushed at once,
// so that the operator sees each step as it happens.
#pragma once

#include <string_view>

#include "output/output.h"

// Inlined, as writeLine is, so that each trace text is copied with moves of its known length.
[[gnu::always_inline]] inline void traceLine(std::string_view line) { writeLine(line); }
template <std::size_t kLongest>
[[gnu::always_inline]] inline void traceLine(PaddedText<kLongest> line) {
  writeLine(line);
}
