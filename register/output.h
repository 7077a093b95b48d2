// The program's output: every line it writes, from the menus and the name entry to the
// register's trace and report, and the prompts.
//
// A line is composed piece by piece, handed to std::cout's buffer with its end in one piece,
// and flushed; a prompt has no line end and is not flushed, so it goes out with the next line,
// or when a read is about to wait (console/input_buffer.h). The program's own buffer
// (console/output_buffer.h) sends everything a flush finds in one write, so each line leaves whole,
// however long, together with the prompts before it. Numbers are written as the stream's default
// format writes them. Once a piece is refused, std::cout is marked bad and nothing more is handed
// to it, so that the program's last flush reports the failure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A name as it was typed. It is written byte for byte, or, once names are shown visibly, in
// its visible form (register/visible_text.h), so that a name cannot steer the terminal.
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

// A line being composed. Its pieces gather here and leave for std::cout's buffer together with
// the line's end, in one hand-over; a piece longer than the room left goes to the buffer
// straight after what has gathered. put() is false once std::cout has failed: nothing more is
// handed to it then.
class Line {
 public:
  bool put(std::string_view text) {
    if (text.size() > kRoom - size_) return putLong(text);
    std::memcpy(text_.data() + size_, text.data(), text.size());
    size_ += text.size();
    return true;
  }
  bool put(std::int32_t number);
  bool put(float number);
  bool put(Name name);

  // Hands what has gathered and the line's end to std::cout's buffer, and flushes it.
  void end();

 private:
  static constexpr std::size_t kRoom = 256;

  bool putLong(std::string_view text);
  // Hands what has gathered to std::cout's buffer: false, with the stream marked bad, when it
  // has failed before or the buffer does not take it whole.
  bool handOver();

  std::array<char, kRoom + 1> text_;  // room for the line's end besides
  std::size_t size_ = 0;
};

}  // namespace output_detail

// Writes the pieces (text, names, whole numbers and pays) and a line end, and flushes.
template <class... Pieces>
void writeLine(const Pieces&... pieces) {
  output_detail::Line line;
  (line.put(pieces) && ...);
  line.end();
}

// Writes `prompt` without a line end, unflushed.
void writePrompt(std::string_view prompt);
