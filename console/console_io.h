// The dialogue's reads and writes on standard input and output.
//
// Every line is written with its line end and flushed at once. A prompt has no line end, so
// the operator types on the same line, and is not flushed: standard input's buffer flushes it
// before any read that would wait (console/input_buffer.h). Numbers are read with the stream's
// formatted read, which skips leading white space and leaves the rest of the line unread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

void writeLine(std::string_view text);
void writePrompt(std::string_view prompt);

// A menu choice. End of input counts as 0, so that every menu ends. Text that is no number,
// or a number out of range, is reported with a message, the rest of its line is discarded, and
// the result is empty.
std::optional<std::int32_t> readChoice();

// A number of hours: empty, without a message, when the read fails, meets end of input, or
// finds the number directly followed by anything but white space ("12.5", "40h"). Unless input
// has ended, the rest of such a line is discarded.
std::optional<std::int32_t> readHours();
