// UTF-8 as the output layer and the console read it: which bytes make a valid sequence, and
// the code point it encodes.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the valid UTF-8 sequence that starts at `at` (1 for an ASCII byte), or 0 when
// none does: overlong forms, surrogates and code points past U+10FFFF are not valid, nor is a
// sequence that `text` ends before its last byte. REQUIRES: at < text.size().
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The length the sequence that starts at `at` has when complete, as long as its bytes so far are
// valid: the same as utf8SequenceLength(), but for a valid start that `text` ends before its
// last byte, whose whole length it gives. 0 when the bytes there begin no valid sequence.
// REQUIRES: at < text.size().
std::size_t utf8LengthOnceComplete(std::string_view text, std::size_t at);

// The code point of the valid sequence of `length` bytes at `at`.
char32_t utf8CodePoint(std::string_view text, std::size_t at, std::size_t length);
