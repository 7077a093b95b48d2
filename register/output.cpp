#include "register/output.h"

#include <charconv>
#include <iostream>
#include <string>

#include "register/visible_text.h"

namespace {

bool namesShownVisibly = false;

}  // namespace

void setNamesShownVisibly(bool shown) { namesShownVisibly = shown; }

std::string_view formatNumber(std::int32_t number, NumberText& text) {
  const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), number);
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

std::string_view formatNumber(float number, NumberText& text) {
  const std::to_chars_result end =
      std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, 6);
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

bool output_detail::put(std::string_view text) {
  if (!std::cout) return false;
  const auto size = static_cast<std::streamsize>(text.size());
  if (std::cout.rdbuf()->sputn(text.data(), size) == size) return true;
  std::cout.setstate(std::ios::badbit);
  return false;
}

bool output_detail::put(std::int32_t number) {
  NumberText text;
  return put(formatNumber(number, text));
}

bool output_detail::put(float number) {
  NumberText text;
  return put(formatNumber(number, text));
}

bool output_detail::put(Name name) {
  if (!namesShownVisibly || isPlainText(name.text)) return put(name.text);
  std::string shown;
  appendVisibleForm(name.text, shown);
  return put(std::string_view(shown));
}

void output_detail::endLine() {
  if (!std::cout) return;
  std::streambuf& buffer = *std::cout.rdbuf();
  if (std::streambuf::traits_type::eq_int_type(buffer.sputc('\n'),
                                               std::streambuf::traits_type::eof()) ||
      buffer.pubsync() == -1) {
    std::cout.setstate(std::ios::badbit);
  }
}

void writePrompt(std::string_view prompt) { output_detail::put(prompt); }
