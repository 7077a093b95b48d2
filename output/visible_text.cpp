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

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

void appendHex(unsigned char value, std::string& shown) {
  shown += '<';
  shown += kHexDigits[value >> 4U];
  shown += kHexDigits[value & 0x0FU];
  shown += '>';
}

// The code point of the three-byte sequence at `at`, which sequenceLength found valid.
unsigned codePointOfThree(std::string_view text, std::size_t at) {
  const auto bits = [&](std::size_t i, unsigned mask) {
    return static_cast<unsigned char>(text[at + i]) & mask;
  };
  return bits(0, 0x0FU) << 12U | bits(1, 0x3FU) << 6U | bits(2, 0x3FU);
}

// The embeddings and overrides (U+202A to U+202E) and the isolates (U+2066 to U+2069), which
// make a terminal lay the rest of a line out in another order than its bytes. The marks and
// joiners are not among them: real names and emoji use them.
bool reordersText(unsigned codePoint) {
  return (codePoint >= 0x202AU && codePoint <= 0x202EU) ||
         (codePoint >= 0x2066U && codePoint <= 0x2069U);
}

void appendCodePoint(unsigned codePoint, std::string& shown) {
  shown += "<U+";
  for (const unsigned shift : {12U, 8U, 4U, 0U}) shown += kHexDigits[(codePoint >> shift) & 0xFU];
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
    } else if (length == 3 && reordersText(codePointOfThree(text, at))) {
      appendCodePoint(codePointOfThree(text, at), shown);
      at += length;
    } else {
      shown.append(text, at, length);
      at += length;
    }
  }
}
