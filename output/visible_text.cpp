#include "output/visible_text.h"

#include <cstddef>

#include "output/utf8.h"

namespace {

constexpr unsigned char kTab = 0x09;
constexpr unsigned char kDelete = 0x7F;

bool isControl(unsigned char byte) { return (byte < 0x20 && byte != kTab) || byte == kDelete; }

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

void appendHex(unsigned char value, std::string& shown) {
  shown += '<';
  shown += kHexDigits[value >> 4U];
  shown += kHexDigits[value & 0x0FU];
  shown += '>';
}

// Code points shown as such: the embeddings and overrides (U+202A to U+202E) and the isolates
// (U+2066 to U+2069), which make a terminal lay the rest of a line out in another order than
// its bytes; the line and paragraph separators (U+2028, U+2029), where some terminals break
// the line; and the invisible U+200B, U+2060 and U+FEFF, which no script needs inside a name
// and which would make two names look the same. The marks and joiners are not among them:
// real names and emoji use them.
bool shownAsCodePoint(char32_t codePoint) {
  return (codePoint >= 0x202AU && codePoint <= 0x202EU) ||
         (codePoint >= 0x2066U && codePoint <= 0x2069U) || codePoint == 0x2028U ||
         codePoint == 0x2029U || codePoint == 0x200BU || codePoint == 0x2060U ||
         codePoint == 0xFEFFU;
}

void appendCodePoint(char32_t codePoint, std::string& shown) {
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
    const std::size_t length = utf8SequenceLength(text, at);
    if (length == 0) {
      appendHex(byte, shown);
      ++at;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      appendHex(static_cast<unsigned char>(text[at + 1]), shown);  // a C1 control, U+0080-U+009F
      at += length;
    } else if (length == 3 && shownAsCodePoint(utf8CodePoint(text, at, length))) {
      appendCodePoint(utf8CodePoint(text, at, length), shown);
      at += length;
    } else {
      shown.append(text, at, length);
      at += length;
    }
  }
}
