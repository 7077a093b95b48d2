#include "console/stream_reads.h"

#include <cstring>
#include <limits>
#include <streambuf>
#include <string_view>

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

namespace {

// The get area of any stream buffer, through its protected members: a pointer to a member of
// std::streambuf, named in a class derived from it, applies to every stream buffer.
class GetArea : public std::streambuf {
 public:
  // The characters the buffer holds now, refilled first when it holds none: empty at the end
  // of input.
  static std::string_view held(std::streambuf& buffer) {
    if (Traits::eq_int_type(buffer.sgetc(), Traits::eof())) return {};
    const char* const next = (buffer.*&GetArea::gptr)();
    return {next, static_cast<std::size_t>((buffer.*&GetArea::egptr)() - next)};
  }
  // Takes the first `count` characters of what held() gave.
  static void take(std::streambuf& buffer, std::size_t count) {
    char* const next = (buffer.*&GetArea::gptr)();
    (buffer.*&GetArea::setg)((buffer.*&GetArea::eback)(), next + count,
                             (buffer.*&GetArea::egptr)());
  }
};

// Takes the characters up to the next line end, and the line end when there is one, handing
// each run of them to `keep`: whether a line end was met before the end of input.
template <class Keep>
bool takeLine(std::streambuf& buffer, Keep keep) {
  for (std::string_view held = GetArea::held(buffer); !held.empty(); held = GetArea::held(buffer)) {
    const void* const lineEnd = std::memchr(held.data(), '\n', held.size());
    const std::size_t count =
        lineEnd == nullptr
            ? held.size()
            : static_cast<std::size_t>(static_cast<const char*>(lineEnd) - held.data());
    keep(held.substr(0, count));
    GetArea::take(buffer, lineEnd == nullptr ? count : count + 1);
    if (lineEnd != nullptr) return true;
  }
  return false;
}

}  // namespace

bool readLine(std::istream& in, std::string& line) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  line.clear();
  if (takeLine(*in.rdbuf(), [&](std::string_view run) { line.append(run); })) return true;
  in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
  return !line.empty();
}

void discardLine(std::istream& in) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return;
  }
  if (!takeLine(*in.rdbuf(), [](std::string_view /*run*/) {})) in.setstate(std::ios::eofbit);
}

void discardCharacter(std::istream& in) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return;
  }
  if (Traits::eq_int_type(in.rdbuf()->sbumpc(), Traits::eof())) in.setstate(std::ios::eofbit);
}

std::istream::int_type peekCharacter(std::istream& in) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return Traits::eof();
  }
  const Traits::int_type next = in.rdbuf()->sgetc();
  if (Traits::eq_int_type(next, Traits::eof())) in.setstate(std::ios::eofbit);
  return next;
}
