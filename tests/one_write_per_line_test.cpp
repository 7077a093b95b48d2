// Every line leaves in one write of its own, however long, together with the prompts written
// before it: the fewest writes that still show each line as soon as it is complete. The input
// comes from a file, which always has the next answer ready: from a pipe, a prompt would be
// flushed on its own whenever the program had to wait for the answer, as it should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"
#include "tests/support/read_file.h"

namespace {

ProgramRun runCollectingWrites(const std::string& inputFile) {
  ProgramRunOptions options;
  options.inputFile = inputFile;
  options.collectWrites = true;
  return runProgram(programUnderTest(), options);
}

// Each write but the last holds exactly one line end, at its end; the last is the main menu's
// prompt, which the program's final flush writes.
void expectOneWritePerLine(const ProgramRun& run) {
  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_FALSE(run.writes.empty());
  for (std::size_t i = 0; i + 1 < run.writes.size(); ++i) {
    const std::string& written = run.writes[i];
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << "write " << i;
    EXPECT_EQ(written.back(), '\n') << "write " << i;
  }
  EXPECT_EQ(run.writes.back(), "Enter the number of your choice: ");
}

TEST(OneWritePerLine, InTheTour) {
  const std::filesystem::path tour = std::filesystem::path(CARROWICK_SESSIONS_DIR) / "tour";
  const ProgramRun run = runCollectingWrites(tour.string() + ".in");
  expectOneWritePerLine(run);
  EXPECT_EQ(run.output, readFile(tour.string() + ".out"));
}

// Pieces of 1 KiB and more are where a stream may write its buffer and the piece apart.
TEST(OneWritePerLine, ForAnEmployeeWithALongName) {
  const std::string name = std::string(1023, 'f') + "\n" + std::string(1500, 'l') + "\n";
  const std::string input = (std::filesystem::path(testing::TempDir()) /
                             ("long_name_" + std::to_string(getpid()) + ".in"))
                                .string();
  std::ofstream(input) << "3\n1\n" << name << "4\n" << name << "40\n3\n" << name << "5\n0\n0\n";
  const ProgramRun run = runCollectingWrites(input);
  std::filesystem::remove(input);
  expectOneWritePerLine(run);
  const std::string fullName = std::string(1023, 'f') + " " + std::string(1500, 'l');
  EXPECT_NE(run.output.find("\nName: " + fullName + "\n"), std::string::npos);
  EXPECT_NE(run.output.find("\n" + fullName + " | 40 | 240\n"), std::string::npos);
}

}  // namespace
