// Whole sessions of the program driven through pipes: each tests/sessions/NAME.in is typed in,
// and the program must write exactly tests/sessions/NAME.out, exit 0 and say nothing on
// standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/case_title.h"
#include "tests/support/own_temp_file.h"
#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sessionNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(CARROWICK_SESSIONS_DIR)) {
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Session : public testing::TestWithParam<std::string> {};

TEST_P(Session, WritesTheExpectedDialogue) {
  const fs::path base = fs::path(CARROWICK_SESSIONS_DIR) / GetParam();
  ProgramRunOptions options;
  options.input = readFile(base.string() + ".in");
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, readFile(base.string() + ".out"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, Session, testing::ValuesIn(sessionNames()),
                         [](const testing::TestParamInfo<std::string>& session) {
                           return session.param;
                         });

TEST(WriteError, LostOutputEndsWithStatusOneAndAMessage) {
  ProgramRunOptions options;
  options.input = "2\n1\nAnn\nLee\n0\n0\n";
  options.outputFile = "/dev/full";
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "carrowick: write error on standard output: No space left on device\n");
}

// The last piece of output, the main menu's prompt, is written by the final flush alone.
TEST(WriteError, AFailedFinalFlushEndsWithStatusOneAndAMessage) {
  const fs::path base = fs::path(CARROWICK_SESSIONS_DIR) / "tour";
  const std::string expected = readFile(base.string() + ".out");
  const fs::path outputFile = fs::path(ownTempFile("final_flush_fails.out"));
  ProgramRunOptions options;
  options.input = readFile(base.string() + ".in");
  options.outputFile = outputFile.string();
  options.outputFileSizeLimit = expected.size() - 1;
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "carrowick: write error on standard output: File too large\n");
  EXPECT_EQ(readFile(outputFile.string()), expected.substr(0, expected.size() - 1));
}

// A read error, here the one of reading a directory, is end of input.
TEST(ReadError, IsEndOfInput) {
  ProgramRunOptions options;
  options.inputFile = "/";
  options.timeLimit = std::chrono::milliseconds(5000);
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, readFile(fs::path(CARROWICK_SESSIONS_DIR) / "end_of_input_at_once.out"));
}

// Out of memory for a name too long to fit, or for a new chunk of entries: the program says
// so and exits with status 1.
struct OutOfMemoryCase {
  std::string title;
  std::string input;
};

class OutOfMemory : public testing::TestWithParam<OutOfMemoryCase> {};

TEST_P(OutOfMemory, EndsWithStatusOneAndAMessage) {
#ifdef CARROWICK_SANITIZE
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit a small address space";
#endif
  ProgramRunOptions options;
  options.input = GetParam().input;
  options.outputFile = "/dev/null";
  options.addressSpaceLimit = std::size_t{12} << 20;
  options.timeLimit = std::chrono::milliseconds(30000);
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "carrowick: out of memory\n");
}

// Employees with short names, which need no memory of their own, until the entries of the
// next one no longer fit.
std::string manyShortNames() {
  std::string input = "2\n";
  for (int i = 0; i < 400000; ++i) input += "1\nE" + std::to_string(i) + "\nLee\n";
  return input + "0\n0\n";
}

INSTANTIATE_TEST_SUITE_P(
    Allocations, OutOfMemory,
    testing::Values(OutOfMemoryCase{"ALongName", "2\n1\n" +
                                                     std::string(std::size_t{48} << 20, 'a') +
                                                     "\nLee\n0\n0\n"},
                    OutOfMemoryCase{"AChunkOfEntries", manyShortNames()}),
    CaseTitle());

}  // namespace
