#include "output/output.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

#include "output/visible_text.h"

namespace {

bool namesShownVisibly = false;

}  // namespace

void setNamesShownVisibly(bool shown) { namesShownVisibly = shown; }

std::string_view formatNumber(std::int32_t number, NumberText& text) {
  const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), number);
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

std::string_view formatNumber(float number, NumberText& text) {
  // "%g" writes a whole number below 10^6 as its digits alone, and almost every pay is one:
  // the integer conversion gives the same text at a fraction of the general one's cost.
  // Negative zero keeps its sign, so it takes the general path.
  if (number > -1e6F && number < 1e6F && !(number == 0.0F && std::signbit(number))) {
    const auto whole = static_cast<std::int32_t>(number);
    if (static_cast<float>(whole) == number) return formatNumber(whole, text);
  }
  const std::to_chars_result end =
      std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, 6);
  return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}

void output_detail::lookAtBuffer(std::streambuf* buffer) {
  lastSeenBuffer = buffer;
  programBuffer = dynamic_cast<OutputBuffer*>(buffer);
}

std::string_view pendingOutput() {
  const OutputBuffer* const buffer = output_detail::ownBuffer();
  return buffer == nullptr ? std::string_view() : buffer->pendingText();
}

void output_detail::markFailed() { std::cout.setstate(std::ios::badbit); }

namespace {

// A name as it is written: its visible form, when names are shown so and it needs one.
template <class Write>
bool putName(Name name, Write write) {
  if (!namesShownVisibly || isPlainText(name.text)) return write(name.text);
  std::string shown;
  appendVisibleForm(name.text, shown);
  return write(std::string_view(shown));
}

}  // namespace

bool output_detail::put(OutputBuffer& buffer, std::int32_t number) {
  NumberText text;
  return buffer.append(formatNumber(number, text));
}

bool output_detail::put(OutputBuffer& buffer, float number) {
  NumberText text;
  return buffer.append(formatNumber(number, text));
}

bool output_detail::put(OutputBuffer& buffer, Name name) {
  return putName(name, [&](std::string_view text) { return buffer.append(text); });
}

bool output_detail::put(std::string_view text) {
  if (!std::cout) return false;
  const auto size = static_cast<std::streamsize>(text.size());
  if (std::cout.rdbuf()->sputn(text.data(), size) == size) return true;
  markFailed();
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
  return putName(name, [](std::string_view text) { return put(text); });
}

void output_detail::endLine() { putWholeLine("\n"); }

void output_detail::putWholeLine(std::string_view line) {
  if (put(line) && std::cout.rdbuf()->pubsync() == -1) markFailed();
}
