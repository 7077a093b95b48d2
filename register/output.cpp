/*
 * Formats numbers and names as text and passes it to std::cout's buffer directly. The number and
 * name overloads of put end in the text overload, which gathers pieces until putLong or end
 * empties the line through handOver; a prompt goes straight to handToBuffer. The visibility flag
 * is shared by the whole program and read afresh at each name.
 */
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
  // to_chars writes no terminating null, so the length comes from end.ptr; the view points into
  // the caller's buffer.
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

std::string_view formatNumber(float number, NumberText& text) {
  const std::to_chars_result end =
      std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, 6);
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

namespace {

// Hands `text` to std::cout's buffer: false, with the stream marked bad, when it has failed
// before or the buffer does not take the text whole.
bool handToBuffer(std::string_view text) {
  if (!std::cout) return false;
  const auto size = static_cast<std::streamsize>(text.size());
  if (std::cout.rdbuf()->sputn(text.data(), size) == size) return true;
  std::cout.setstate(std::ios::badbit);
  return false;
}

}  // namespace

bool output_detail::Line::put(std::int32_t number) {
  NumberText text;
  return put(formatNumber(number, text));
}

bool output_detail::Line::put(float number) {
  NumberText text;
  return put(formatNumber(number, text));
}

bool output_detail::Line::put(Name name) {
  if (!namesShownVisibly || isPlainText(name.text)) return put(name.text);
  std::string shown;
  appendVisibleForm(name.text, shown);
  return put(std::string_view(shown));
}

bool output_detail::Line::putLong(std::string_view text) {
  if (!handOver()) return false;
  // The line is empty by now, so a text of up to kRoom bytes fits and put cannot come back here:
  // with 250 bytes gathered, a piece of 10 sends the 250 and then gathers alone.
  return text.size() <= kRoom ? put(text) : handToBuffer(text);
}

bool output_detail::Line::handOver() {
  const std::string_view gathered(text_.data(), size_);
  size_ = 0;
  return handToBuffer(gathered);
}

void output_detail::Line::end() {
  // put keeps size_ at or below kRoom, so the array's extra byte takes the line end even when the
  // line is full.
  text_[size_++] = '\n';
  if (handOver() && std::cout.rdbuf()->pubsync() == -1) std::cout.setstate(std::ios::badbit);
}

void writePrompt(std::string_view prompt) { handToBuffer(prompt); }
