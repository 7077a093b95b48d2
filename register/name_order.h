// The order of the register's keys, as std::string::compare gives it: byte by byte on unsigned
// values, a proper prefix before the longer name. The bytes are compared eight at a time, each
// eight as one number read first byte most significant, whatever the machine's byte order,
// without a call for the short names that most are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace name_order_detail {

// The eight bytes at `bytes` as one number, the first most significant: spelt out, so that
// the compiler makes it one load (and a byte swap where the machine is little-endian).
inline std::uint64_t wordAt(const char* bytes) {
  const auto byte = [&](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(bytes[i])};
  };
  return byte(0) << 56U | byte(1) << 48U | byte(2) << 40U | byte(3) << 32U | byte(4) << 24U |
         byte(5) << 16U | byte(6) << 8U | byte(7);
}

template <class Unsigned>
int orderOf(Unsigned a, Unsigned b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace name_order_detail

// Below, at or above 0 as `a` sorts before, with or after `b`.
[[gnu::always_inline]] inline int compareNames(std::string_view a, std::string_view b) {
  using name_order_detail::orderOf;
  using name_order_detail::wordAt;
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  if (common >= 8) {
    std::size_t at = 0;
    for (; at + 8 < common; at += 8) {
      if (wordAt(a.data() + at) != wordAt(b.data() + at)) {
        return orderOf(wordAt(a.data() + at), wordAt(b.data() + at));
      }
    }
    // The last eight bytes in common, which may overlap bytes found equal already.
    const std::uint64_t lastOfA = wordAt(a.data() + common - 8);
    const std::uint64_t lastOfB = wordAt(b.data() + common - 8);
    if (lastOfA != lastOfB) return orderOf(lastOfA, lastOfB);
  } else {
    for (std::size_t at = 0; at < common; ++at) {
      const auto byteOfA = static_cast<unsigned char>(a[at]);
      const auto byteOfB = static_cast<unsigned char>(b[at]);
      if (byteOfA != byteOfB) return orderOf(byteOfA, byteOfB);
    }
  }
  return orderOf(a.size(), b.size());
}
