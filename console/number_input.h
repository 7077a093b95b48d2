// A whole number read from a stream exactly as `in >> number` reads it in the classic locale,
// the streams' own unless another is imbued, without the locale's facets: it takes the
// stream buffer's characters directly, a few instructions each.
//
// White space (" \t\n\v\f\r") is skipped, then an optional sign and the decimal digits are
// taken, up to the first other character, which stays unread. The stream's state ends as the
// formatted read leaves it: failbit when there is no digit or the number does not fit, eofbit
// when the end of input was met, and failbit alone, reading nothing, on a stream not good.
#pragma once

#include <cstdint>
#include <istream>

// True when a number was read into `number`; unchanged on failure.
bool readNumber(std::istream& in, std::int32_t& number);
