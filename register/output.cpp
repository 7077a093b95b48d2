#include "register/output.h"

#include <array>
#include <charconv>
#include <iostream>

namespace {

// Hands `text` to std::cout's buffer unless the output has failed already, and marks it
// failed when the buffer does not take it all.
bool put(std::string_view text) {
  if (!std::cout) return false;
  const auto size = static_cast<std::streamsize>(text.size());
  if (std::cout.rdbuf()->sputn(text.data(), size) == size) return true;
  std::cout.setstate(std::ios::badbit);
  return false;
}

}  // namespace

void appendNumber(std::string& text, std::int32_t number) {
  std::array<char, 16> digits{};  // room for "-2147483648"
  text.append(digits.data(),
              std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

void appendNumber(std::string& text, float number) {
  std::array<char, 32> digits{};  // room for "-1.23457e+38" and "-nan"
  text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number,
                                           std::chars_format::general, 6)
                                 .ptr);
}

std::string& output_detail::startLine() {
  static std::string line;
  line.clear();
  return line;
}

void output_detail::sendLine(std::string& line) {
  line.push_back('\n');
  if (put(line) && std::cout.rdbuf()->pubsync() == -1) std::cout.setstate(std::ios::badbit);
}

void writePrompt(std::string_view prompt) { put(prompt); }
