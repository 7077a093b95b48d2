#include "output/visible_text.h"

#include <cstddef>

namespace {

constexpr unsigned char kTab = 0x09;
constexpr unsigned char kDelete = 0x7F;

bool isControl(unsigned char byte) { return (byte < 0x20 && byte != kTab) || byte == kDelete; }

bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when none does. The
// second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (within(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (within(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (within(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || !within(byteAt(at + 1), low, high)) return 0;
  for (std::size_t i = at + 2; i < at + length; ++i) {
    if (!within(byteAt(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

void appendHex(unsigned char value, std::string& shown) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  shown += '<';
  shown += kDigits[value >> 4U];
  shown += kDigits[value & 0x0FU];
  shown += '>';
}

}  // namespace

bool isPlainText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || isControl(byte)) return false;
  }
  return true;
}

void appendVisibleForm(std::string_view text, std::string& shown) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (isControl(byte)) {
        shown += '^';
        shown += static_cast<char>(byte ^ 0x40U);
      } else {
        shown += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
      appendHex(byte, shown);
      ++at;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      appendHex(static_cast<unsigned char>(text[at + 1]), shown);  // a C1 control, U+0080-U+009F
      at += length;
    } else {
      shown.append(text, at, length);
      at += length;
    }
  }
}
