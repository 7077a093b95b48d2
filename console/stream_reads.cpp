#include "console/stream_reads.h"

#include <limits>
#include <streambuf>

namespace {

using Traits = std::istream::traits_type;

bool isSpace(Traits::int_type c) {
  return c == ' ' || (c >= '\t' && c <= '\r');  // \t \n \v \f \r
}

bool isDigit(Traits::int_type c) { return c >= '0' && c <= '9'; }

}  // namespace

bool readNumber(std::istream& in, std::int32_t& number) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  std::streambuf& buffer = *in.rdbuf();
  Traits::int_type c = buffer.sgetc();
  while (isSpace(c)) c = buffer.snextc();

  const bool negative = c == '-';
  if (negative || c == '+') c = buffer.snextc();
  // The magnitude is gathered as a negative number, whose range holds the smallest one too.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::min();
  std::int64_t magnitude = 0;
  bool digits = false;
  bool fits = true;
  for (; isDigit(c); c = buffer.snextc()) {
    digits = true;
    magnitude = magnitude * 10 - (c - '0');
    if (magnitude < kLimit) {
      fits = false;
      magnitude = kLimit;  // every further digit is still taken
    }
  }

  std::ios::iostate state =
      Traits::eq_int_type(c, Traits::eof()) ? std::ios::eofbit : std::ios::goodbit;
  const bool read = digits && fits && (negative || magnitude != kLimit);
  if (read) {
    number = static_cast<std::int32_t>(negative ? magnitude : -magnitude);
  } else {
    state |= std::ios::failbit;
  }
  if (state != std::ios::goodbit) in.setstate(state);
  return read;
}

bool readLine(std::istream& in, std::string& line) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (Traits::int_type c = buffer.sgetc();; c = buffer.snextc()) {
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') {
      buffer.sbumpc();
      return true;
    }
    line += Traits::to_char_type(c);
  }
}
