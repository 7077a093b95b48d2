// Input that stops anywhere: the program is run on every prefix of sessions that tour every
// option of every category, with errors and recoveries in them, cut at every byte. Each run
// must end by itself, at once, with status 0 and nothing on standard error.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"
#include "tests/support/read_file.h"

namespace {

std::string sessionInput(const std::string& name) {
  return readFile(std::string(CARROWICK_SESSIONS_DIR) + "/" + name + ".in");
}

class EveryPrefix : public testing::TestWithParam<std::string> {};

TEST_P(EveryPrefix, EndsCleanly) {
  const std::string input = sessionInput(GetParam());
  ASSERT_FALSE(input.empty());
  for (std::size_t length = 0; length <= input.size(); ++length) {
    ProgramRunOptions options;
    options.input = input.substr(0, length);
    options.timeLimit = std::chrono::milliseconds(5000);
    const ProgramRun run = runProgram(programUnderTest(), options);
    ASSERT_FALSE(run.overran) << "cut after " << length << " bytes";
    ASSERT_EQ(run.exitStatus, 0) << "cut after " << length << " bytes";
    ASSERT_EQ(run.errors, "") << "cut after " << length << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, EveryPrefix,
                         testing::Values("tour", "hours_rules", "invalid_choices",
                                         "incomplete_names", "name_rules"),
                         [](const testing::TestParamInfo<std::string>& session) {
                           return session.param;
                         });

}  // namespace
