/*
 * Checks the payroll report by the text it writes: the header, then a line for each live entry in
 * pre-order. The fixture serves the tests of order and of deleted entries, a parameterised suite
 * puts one entry through various hours and rates to pin how pay is printed, and the last test
 * calls payFor directly for its rounding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "register/employee_tree.h"
#include "register/pay.h"
#include "tests/support/case_title.h"
#include "tests/support/stdout_capture.h"

namespace {

using Lines = std::vector<std::string>;

// Without its newline, since most comparisons are made on output already split into lines.
const std::string kHeader = "<Employee name> | <Hours Worked> | <Total Pay>";

// A Sales register whose names sort D < G < K < T, shaped K(D(-,G),T), with hours
// K 40, D 10, G 7 and T 0.
class Report : public testing::Test {
 protected:
  Report() {
    for (const char* name : {"Kim Kerr", "Dan Diaz", "Tom Tate", "Gil Gray"}) tree.insert(name);
    tree.updateHours("Kim Kerr", 40);
    tree.updateHours("Dan Diaz", 10);
    tree.updateHours("Gil Gray", 7);
    out.take();
  }

  Lines report() {
    tree.displayReport();
    return out.takeLines();
  }

  StdoutCapture out;
  EmployeeTree tree{"Sales", 6.0F};
};

TEST_F(Report, ListsLiveEntriesInPreOrder) {
  const Lines expected{kHeader, "Kim Kerr | 40 | 240", "Dan Diaz | 10 | 60", "Gil Gray | 7 | 42",
                       "Tom Tate | 0 | 0"};
  EXPECT_EQ(report(), expected);
  EXPECT_EQ(report(), expected) << "a report changes nothing";
}

TEST_F(Report, LeavesOutDeletedEntriesButNotWhatLiesBelowThem) {
  tree.remove("Dan Diaz");
  out.take();
  EXPECT_EQ(report(),
            (Lines{kHeader, "Kim Kerr | 40 | 240", "Gil Gray | 7 | 42", "Tom Tate | 0 | 0"}));
  // Now the root and its left child are both marked, and the walk must still pass through them to
  // reach G and T.
  tree.remove("Kim Kerr");
  out.take();
  EXPECT_EQ(report(), (Lines{kHeader, "Gil Gray | 7 | 42", "Tom Tate | 0 | 0"}));
  for (const char* name : {"Gil Gray", "Tom Tate"}) tree.remove(name);
  out.take();
  EXPECT_EQ(report(), Lines{kHeader});
}

TEST(ReportEmpty, IsTheHeaderAlone) {
  EmployeeTree tree("Factory", 5.0F);
  StdoutCapture out;
  tree.displayReport();
  EXPECT_EQ(out.take(), kHeader + "\n");
}

struct PayCase {
  const char* title;
  std::int32_t hours;
  float rate;
  const char* written;
};

class PayWritten : public testing::TestWithParam<PayCase> {};

TEST_P(PayWritten, InTheStreamsDefaultFloatingPointForm) {
  const PayCase& c = GetParam();
  EmployeeTree tree("Any", c.rate);
  StdoutCapture out;
  tree.insert("Al Li");
  tree.updateHours("Al Li", c.hours);
  out.take();
  tree.displayReport();
  EXPECT_EQ(out.takeLines().at(1), "Al Li | " + std::to_string(c.hours) + " | " + c.written);
}

constexpr std::int32_t kMaxHours = std::numeric_limits<std::int32_t>::max();

// The stream prints six significant digits and drops trailing zeros. 124999 * 8 = 999992 just
// fits, while 125000 * 8 = 1000000 needs a seventh digit and becomes 1e+06. 1234567 * 5 = 6172835
// is cut to 6.17284e+06. The most hours give 17179869176, far beyond 32 bits, so the product must
// not be formed in the type of the hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayWritten,
    testing::Values(PayCase{"FortyAtEight", 40, 8.0F, "320"},
                    PayCase{"ThirtySevenAtFive", 37, 5.0F, "185"},
                    PayCase{"SevenAtSix", 7, 6.0F, "42"}, PayCase{"NoHours", 0, 8.0F, "0"},
                    PayCase{"JustBelowAMillion", 124999, 8.0F, "999992"},
                    PayCase{"AMillionTakesTheExponentForm", 125000, 8.0F, "1e+06"},
                    PayCase{"SixDigitsExactly", 123457, 8.0F, "987656"},
                    PayCase{"RoundedToSixDigits", 1234567, 5.0F, "6.17284e+06"},
                    PayCase{"MostHours", kMaxHours, 8.0F, "1.71799e+10"}),
    CaseTitle());

// 16777217 is 2^24 + 1, the smallest positive integer a float cannot hold.
TEST(PayFor, RoundsTheExactProductOnceToSinglePrecision) {
  // 16777217 * 5 = 83886085 lies between the floats 83886080 and 83886088; rounding the
  // product once gives the nearer one. Rounding the hours to float first would give 83886080.
  EXPECT_EQ(payFor(16777217, 5.0F), 83886088.0F);
}

}  // namespace
