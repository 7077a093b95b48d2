// The program's output: every line it writes, from the menus and the name entry to the
// register's trace and report, and the prompts.
//
// A line is composed piece by piece in std::cout's buffer, then ended and flushed; a fixed
// line is written with its line end, as it is held when nothing waits before it; a prompt
// has no line end and is not flushed, so it goes out with the next line, or when a read is
// about to wait (console/input_buffer.h). The program's own buffer (output/output_buffer.h)
// sends everything a flush finds in one write, so each line leaves whole, however long,
// together with the prompts before it. Numbers are written as the stream's default format
// writes them. Once a piece is refused, std::cout is marked bad and nothing more is handed
// to it, so that the program's last flush reports the failure.
#pragma once

#include <array>
#include <cstdint>
#include <iostream>
#include <string_view>

#include "output/output_buffer.h"

// A name as it was typed. It is written byte for byte, or, once names are shown visibly, in
// its visible form (output/visible_text.h), so that a name cannot steer the terminal.
struct Name {
  std::string_view text;
};

// Whether names are written in their visible form from now on: the program asks for it when
// its output is a terminal.
void setNamesShownVisibly(bool shown);

// Room for any number below, "-2147483648" or "-1.23457e+38" alike.
using NumberText = std::array<char, 32>;

// `number` in decimal, written in `text`.
std::string_view formatNumber(std::int32_t number, NumberText& text);

// `number` as std::ostream writes it by default, "%g": six significant digits, the exponent
// form from 10^6 on ("1.23457e+06") and no trailing zeros; written in `text`.
std::string_view formatNumber(float number, NumberText& text);

namespace output_detail {

// std::cout's buffer when it is the program's own (output/output_buffer.h), which the pieces
// are then appended to directly; nullptr for any other, which takes them through its
// virtual calls.
inline std::streambuf* lastSeenBuffer = nullptr;
inline OutputBuffer* programBuffer = nullptr;
void lookAtBuffer(std::streambuf* buffer);
inline OutputBuffer* ownBuffer() {
  std::streambuf* const buffer = std::cout.rdbuf();
  if (buffer != lastSeenBuffer) lookAtBuffer(buffer);
  return programBuffer;
}

// Each appends a piece to the program's buffer: false once a write has failed.
inline bool put(OutputBuffer& buffer, std::string_view text) { return buffer.append(text); }
// A string literal's text, whose length is known where it is written, so that no strlen runs
// and the copy is a few moves.
template <std::size_t kSize>
bool put(OutputBuffer& buffer, const char (&literal)[kSize]) {
  return buffer.append(std::string_view(literal, kSize - 1));
}
bool put(OutputBuffer& buffer, std::int32_t number);
bool put(OutputBuffer& buffer, float number);
bool put(OutputBuffer& buffer, Name name);

// Each hands a piece to another buffer: false, with the stream marked bad, when it has failed
// before or the buffer does not take the piece whole.
bool put(std::string_view text);
bool put(std::int32_t number);
bool put(float number);
bool put(Name name);
void endLine();
// Hands a line with its line end to another buffer, and flushes it.
void putWholeLine(std::string_view line);

// Marks std::cout bad once the program's buffer has failed, for those who ask the stream.
void markFailed();

}  // namespace output_detail

// What has been written and not yet flushed: the prompt that a read is about to wait on. Empty
// when std::cout's buffer is not the program's own.
std::string_view pendingOutput();

// Writes the pieces (text, names, whole numbers and pays) and a line end, and flushes.
// Inlined wherever a line is written, where the compiler's own choice would be a call: a
// fixed text is then copied with moves of its known length, with no call of strlen or memcpy,
// and the buffer's pointers stay in registers.
template <class... Pieces>
[[gnu::always_inline]] inline void writeLine(const Pieces&... pieces) {
  if (OutputBuffer* const buffer = output_detail::ownBuffer()) {
    if (!((output_detail::put(*buffer, pieces) && ...) && buffer->endLine())) {
      output_detail::markFailed();
    }
    return;
  }
  (output_detail::put(pieces) && ...);
  output_detail::endLine();
}

// Writes `line`, a fixed text that ends with its line end ("Inserted.\n"), and flushes: the
// same as writeLine() of the text without its end, but written from where the text is held
// when no prompt waits before it. Inlined, as writeLine is.
[[gnu::always_inline]] inline void writeWholeLine(std::string_view line) {
  if (OutputBuffer* const buffer = output_detail::ownBuffer()) {
    if (!buffer->sendLine(line)) output_detail::markFailed();
    return;
  }
  output_detail::putWholeLine(line);
}

// Writes `prompt` without a line end, unflushed. Inlined, as writeLine is.
[[gnu::always_inline]] inline void writePrompt(std::string_view prompt) {
  if (OutputBuffer* const buffer = output_detail::ownBuffer()) {
    if (!buffer->append(prompt)) output_detail::markFailed();
    return;
  }
  output_detail::put(prompt);
}
