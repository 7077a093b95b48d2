/*
 * Judges a UTF-8 sequence by its lead byte, which fixes the length and the range the second byte
 * may have; later bytes need only be continuation bytes. utf8SequenceLength() also demands that
 * the whole sequence is present. utf8CodePoint() decodes without checking, so its length must come
 * from a successful check first.
 */
#include "output/utf8.h"

#include <algorithm>

namespace {

bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8LengthOnceComplete(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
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
  // Only the bytes present are checked: E2 82 at the end of the text gives 3 here, but 0 from
  // utf8SequenceLength().
  const std::size_t present = std::min(length, text.size() - at);
  if (present > 1 && !within(byteAt(at + 1), low, high)) return 0;
  for (std::size_t i = at + 2; i < at + present; ++i) {
    if (!within(byteAt(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const std::size_t length = utf8LengthOnceComplete(text, at);
  return text.size() - at < length ? 0 : length;
}

char32_t utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  // Indexed by length: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  constexpr unsigned char kLeadBits[] = {0x7F, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (std::size_t i = at + 1; i < at + length; ++i) {
    codePoint = codePoint << 6U | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  return codePoint;
}
