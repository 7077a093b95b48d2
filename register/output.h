// The program's output: every line it writes, from the menus and the name entry to the
// register's trace and report, and the prompts.
//
// A line is composed whole in a buffer of its own, then handed to std::cout's buffer in one
// piece and flushed, so that it leaves in one write however long it is, together with the
// prompt written before it. A prompt has no line end and is not flushed: it goes out with the
// next line, or when a read is about to wait (console/input_buffer.h). Numbers are written as
// the stream's default format writes them. Once a write has failed, std::cout is marked bad
// and nothing more is written, so that the program's last flush reports the failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends `number` in decimal.
void appendNumber(std::string& text, std::int32_t number);

// Appends `number` as std::ostream writes it by default: "%g" with six significant digits, so
// exponent form from 10^6 on ("1.23457e+06") and no trailing zeros.
void appendNumber(std::string& text, float number);

namespace output_detail {

inline void appendPiece(std::string& line, std::string_view text) { line.append(text); }
inline void appendPiece(std::string& line, std::int32_t number) { appendNumber(line, number); }
inline void appendPiece(std::string& line, float number) { appendNumber(line, number); }

// The line buffer, emptied; kept from line to line so that its memory is reused.
std::string& startLine();
// Ends the line and sends it.
void sendLine(std::string& line);

}  // namespace output_detail

// Writes the pieces (text, whole numbers and pays) and a line end, and flushes.
template <class... Pieces>
void writeLine(const Pieces&... pieces) {
  std::string& line = output_detail::startLine();
  (output_detail::appendPiece(line, pieces), ...);
  output_detail::sendLine(line);
}

// Writes `prompt` without a line end, unflushed.
void writePrompt(std::string_view prompt);
