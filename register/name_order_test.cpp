// The order of names against std::string::compare's: the same sign for every pair, at the
// edges of each eight bytes, with bytes above 0x7F, for prefixes and for names of any length.
#include "register/name_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

int sign(int order) { return order < 0 ? -1 : (order > 0 ? 1 : 0); }

void expectOrderAsCompare(const std::string& a, const std::string& b) {
  ASSERT_EQ(sign(compareNames(a, b)), sign(a.compare(b))) << '"' << a << "\" and \"" << b << '"';
  ASSERT_EQ(sign(compareNames(b, a)), sign(b.compare(a))) << '"' << b << "\" and \"" << a << '"';
}

// Every length up to 25, against itself, its prefixes, and itself with one byte changed to
// one below or above, at every place; 0x7F, 0x80 and 0xFF among the bytes.
TEST(NameOrder, IsStdStringCompareAtEveryPlaceOfEveryLength) {
  const std::string bytes = "Ann Lee\x7f\x80\xff ~!zA0";
  for (std::size_t length = 0; length <= 25; ++length) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += bytes[(i * 5 + length) % bytes.size()];
    expectOrderAsCompare(name, name);
    for (std::size_t prefix = 0; prefix < length; ++prefix) {
      expectOrderAsCompare(name, name.substr(0, prefix));
    }
    for (std::size_t at = 0; at < length; ++at) {
      for (const int change : {-1, 1, 0x80}) {
        std::string changed = name;
        changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) + change);
        expectOrderAsCompare(name, changed);
      }
    }
  }
}

TEST(NameOrder, IsStdStringCompareOnRandomNames) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> length(0, 20);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> few(0, 2);  // few values, so that long prefixes are shared
  for (int i = 0; i < 200000; ++i) {
    std::string a(static_cast<std::size_t>(length(random)), '\0');
    std::string b(static_cast<std::size_t>(length(random)), '\0');
    const bool narrow = i % 2 == 0;
    for (char& c : a) c = static_cast<char>(narrow ? 'a' + few(random) : byte(random));
    for (char& c : b) c = static_cast<char>(narrow ? 'a' + few(random) : byte(random));
    expectOrderAsCompare(a, b);
  }
}

}  // namespace
