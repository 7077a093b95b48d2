// The program's output meeting the world around it: a reader that goes away, a disk that is
// full, pipes that a parent made non-blocking and a reader slower than the program. Lost
// output ends the session at once; output or input that is not ready is waited for.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"
#include "tests/support/read_file.h"

namespace {

// Input that would keep the program busy for long: the Factory menu's delete, asked again
// and again for names that are not there.
std::string endlessInput() {
  std::string input;
  while (input.size() < (std::size_t{20} << 20)) input += "2\n";
  return input;
}

// At most a megabyte of the twenty: what the pipe and the program's read-ahead hold.
constexpr std::size_t kReadAheadAtMost = std::size_t{1} << 20;

TEST(LostOutput, AClosedPipeWithTheSignalIgnoredEndsTheRunAtOnce) {
  ProgramRunOptions options;
  options.input = endlessInput();
  options.outputReadLimit = 100;
  options.pipeSignalIgnored = true;
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "carrowick: write error on standard output: Broken pipe\n");
  EXPECT_LT(run.inputTaken, kReadAheadAtMost);
}

TEST(LostOutput, AClosedPipeEndsTheRunSilentlyThroughItsSignal) {
  ProgramRunOptions options;
  options.input = endlessInput();
  options.outputReadLimit = 100;
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.endingSignal, SIGPIPE);
  EXPECT_EQ(run.errors, "");
}

// A read that finds no input yet flushes the prompt first; when that write fails, the run ends
// there, and the input that comes meanwhile stays unread.
TEST(LostOutput, APromptThatCannotBeWrittenEndsTheRunBeforeTheAnswerIsRead) {
  ProgramRunOptions options;
  options.input = "-2\n1\nAnn\nLee\n0\n0\n";  // its first byte ends the pause
  options.pipeSignalIgnored = true;
  options.closeOutputAtPause = "inputAwaited";
  const ProgramRun run = runProgram(CARROWICK_PROGRAM_WITH_WAIT_PAUSES, options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors,
            "[paused at inputAwaited]carrowick: write error on standard output: Broken pipe\n");
  EXPECT_EQ(run.inputUnread, "2\n1\nAnn\nLee\n0\n0\n");
}

TEST(LostOutput, AFullDiskEndsTheRunWithoutReadingOn) {
  ProgramRunOptions options;
  options.input = endlessInput();
  options.outputFile = "/dev/full";
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "carrowick: write error on standard output: No space left on device\n");
  EXPECT_LT(run.inputTaken, kReadAheadAtMost);
}

// Adds `count` employees to the Factory category, sets their hours, finds each and shows the
// report: megabytes of trace, far more than a pipe holds.
std::string longSession(int count) {
  std::string input = "2\n";
  const auto name = [](int i) {
    return "First" + std::to_string(i) + "\nLast" + std::to_string(i) + "\n";
  };
  for (int i = 0; i < count; ++i) input += "1\n" + name(i);
  for (int i = 0; i < count; ++i) input += "4\n" + name(i) + std::to_string(i % 80) + "\n";
  for (int i = 0; i < count; ++i) input += "3\n" + name(i);
  return input + "5\n0\n0\n";
}

TEST(PipesNotReady, ANonBlockingPipeToASlowReaderGetsEveryByte) {
  ProgramRunOptions options;
  options.input = longSession(10000);
  options.timeLimit = std::chrono::milliseconds(60000);
  const ProgramRun blocking = runProgram(programUnderTest(), options);
  ASSERT_EQ(blocking.exitStatus, 0);
  ASSERT_GT(blocking.output.size(), std::size_t{1} << 20);

  options.nonBlockingPipes = true;
  options.pauseBeforeEachRead = std::chrono::milliseconds(1);
  const ProgramRun nonBlocking = runProgram(programUnderTest(), options);
  EXPECT_FALSE(nonBlocking.overran);
  EXPECT_EQ(nonBlocking.exitStatus, 0);
  EXPECT_EQ(nonBlocking.errors, "");
  EXPECT_EQ(nonBlocking.output.size(), blocking.output.size());
  EXPECT_TRUE(nonBlocking.output == blocking.output);  // not printed: megabytes
}

TEST(PipesNotReady, ANonBlockingInputIsReadToItsEnd) {
  const std::string session = std::string(CARROWICK_SESSIONS_DIR) + "/tour";
  ProgramRunOptions options;
  options.input = readFile(session + ".in");
  options.nonBlockingPipes = true;
  options.inputPieceSize = 16;
  options.pauseBeforeEachWrite = std::chrono::milliseconds(2);
  const ProgramRun run = runProgram(programUnderTest(), options);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, readFile(session + ".out"));
}

}  // namespace
