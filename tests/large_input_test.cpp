// Input far beyond what an operator types: very long names, names with any bytes, and a long
// line of typed-ahead choices. Each is handled in time proportional to its size, and names are
// kept byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"

namespace {

// Adds the employee in the Sales menu, then searches for it and shows the report.
std::string addAndFind(const std::string& first, const std::string& last) {
  const std::string name = first + "\n" + last + "\n";
  return "3\n1\n" + name + "3\n" + name + "5\n0\n0\n";
}

ProgramRun run(const std::string& input) {
  ProgramRunOptions options;
  options.input = input;
  options.timeLimit = std::chrono::milliseconds(60000);
  return runProgram(programUnderTest(), options);
}

TEST(LargeInput, ATenMegabyteNameIsKeptWhole) {
  const std::string first(std::size_t{10} << 20, 'x');
  const ProgramRun result = run(addAndFind(first, "Lee"));
  ASSERT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("\nName: " + first + " Lee\n"), std::string::npos);
  EXPECT_NE(result.output.find("\n" + first + " Lee | 0 | 0\n"), std::string::npos);
}

TEST(LargeInput, NamesAreKeptByteForByte) {
  const std::string first("A\0B\x01\x1b]0;title\x07\r\x7f\xc2\x9b",
                          18);  // as typed, off a terminal
  const std::string last = "\xff\xfe\xc3(\x80";
  const ProgramRun result = run(addAndFind(first, last));
  ASSERT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("\nName: " + first + " " + last + "\n"), std::string::npos);
  EXPECT_NE(result.output.find("\n" + first + " " + last + " | 0 | 0\n"), std::string::npos);
}

TEST(LargeInput, AHundredThousandChoicesOnOneLine) {
  std::string line = "2";
  for (int i = 0; i < 100000; ++i) line += " 9";
  const ProgramRun result = run(line + " 0 0\n");
  ASSERT_EQ(result.exitStatus, 0);
  std::size_t menus = 0;
  for (auto at = result.output.find("[0] Back to main menu\n"); at != std::string::npos;
       at = result.output.find("[0] Back to main menu\n", at + 1)) {
    ++menus;
  }
  EXPECT_EQ(menus, 100001U);
}

}  // namespace
