// Every pay the register can give, written as the stream's default format writes it: around
// 10^6, where the stream turns to the exponent form, at the largest hours, below zero, and at
// random.
#include "register/pay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "output/output.h"

namespace {

constexpr std::int32_t kMostHours = std::numeric_limits<std::int32_t>::max();
const std::vector<float> kRates{8.0F, 5.0F, 6.0F};

std::string streamed(float pay) {
  std::ostringstream text;
  text << pay;
  return text.str();
}

std::string formatted(float pay) {
  NumberText text;
  return std::string(formatNumber(pay, text));
}

// Pays around 10^6, where the stream turns to the exponent form, one that rounds up into the
// next power of ten, the largest each rate allows, and pays of hours below zero.
TEST(PayText, IsAsTheStreamWritesItAtTheEdges) {
  const std::vector<std::int32_t> hours{0, 1, 3, 40, 124999, 125000, 166666, 166667, 199999, 200000,
                                        1999999, 1999999999, 2000000000, kMostHours - 1, kMostHours,
                                        // below zero
                                        -1, -40, -124999, -125000,
                                        std::numeric_limits<std::int32_t>::min()};
  for (const float rate : kRates) {
    for (const std::int32_t worked : hours) {
      const float pay = payFor(worked, rate);
      EXPECT_EQ(formatted(pay), streamed(pay)) << worked << " hours at " << rate;
    }
  }
  EXPECT_EQ(formatted(payFor(124999, 8.0F)), "999992");
  EXPECT_EQ(formatted(payFor(125000, 8.0F)), "1e+06");
  EXPECT_EQ(formatted(payFor(1999999, 5.0F)), "1e+07");  // 9999995 rounds up
  EXPECT_EQ(formatted(payFor(kMostHours, 8.0F)), "1.71799e+10");
}

TEST(PayText, IsAsTheStreamWritesItAtRandom) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<std::int32_t> anyHours(0, kMostHours);
  std::uniform_int_distribution<std::int32_t> fewHours(0, 1 << 20);
  std::ostringstream streamedPay;
  NumberText ours;
  for (int i = 0; i < 1000000; ++i) {
    const std::int32_t worked = i % 2 == 0 ? anyHours(random) : fewHours(random);
    for (const float rate : kRates) {
      const float pay = payFor(worked, rate);
      streamedPay.str("");
      streamedPay << pay;
      ASSERT_EQ(formatNumber(pay, ours), streamedPay.str()) << worked << " hours at " << rate;
    }
  }
}

}  // namespace
