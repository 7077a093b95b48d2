// The output layer: numbers exactly as the stream's default format writes them, and a failed
// write that marks the output failed and lets nothing more through.
#include "output/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "output/output_buffer.h"

namespace {

constexpr std::int32_t kMostHours = std::numeric_limits<std::int32_t>::max();

template <class Number>
std::string streamed(Number number) {
  std::ostringstream text;
  text << number;
  return text.str();
}

template <class Number>
std::string formatted(Number number) {
  NumberText text;
  return std::string(formatNumber(number, text));
}

TEST(FormatNumber, WritesWholeNumbersAsTheStreamDoes) {
  for (const std::int32_t number :
       {std::numeric_limits<std::int32_t>::min(), -1, 0, 7, 10, 999999, kMostHours}) {
    EXPECT_EQ(formatted(number), streamed(number));
  }
}

// Every whole number up to past 10^6 either way, where the plain digits give way to the
// exponent form, and the signed zeros and fractions around them.
TEST(FormatNumber, WritesWholeFloatsAsTheStreamDoes) {
  std::ostringstream streamedNumber;
  NumberText ours;
  for (std::int32_t whole = -1100000; whole <= 1100000; ++whole) {
    const auto number = static_cast<float>(whole);
    streamedNumber.str("");
    streamedNumber << number;
    ASSERT_EQ(formatNumber(number, ours), streamedNumber.str()) << whole;
  }
  EXPECT_EQ(formatted(999999.0F), "999999");
  EXPECT_EQ(formatted(1000000.0F), "1e+06");
  EXPECT_EQ(formatted(-999999.0F), "-999999");
  EXPECT_EQ(formatted(-1000000.0F), "-1e+06");
  EXPECT_EQ(formatted(-0.0F), "-0");
  EXPECT_EQ(formatted(0.0F), "0");
  EXPECT_EQ(formatted(-2.5F), "-2.5");
  EXPECT_EQ(formatted(999999.5F), "1e+06");
  EXPECT_EQ(formatted(std::numeric_limits<float>::infinity()), "inf");
}

// Takes what it is given until told to fail, at taking or at flushing.
class FailingBuffer : public std::streambuf {
 public:
  std::string taken;
  bool failTaking = false;
  bool failFlushing = false;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (failTaking) return 0;
    taken.append(text, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override {
    if (failTaking) return traits_type::eof();
    taken.push_back(traits_type::to_char_type(c));
    return c;
  }
  int sync() override { return failFlushing ? -1 : 0; }
};

// Sends std::cout to the buffer, with a clean state, for the test's length.
class OutputThatFails : public testing::Test {
 protected:
  OutputThatFails() : saved_(std::cout.rdbuf(&buffer)) {}
  ~OutputThatFails() override {
    std::cout.rdbuf(saved_);
    std::cout.clear();
  }

  FailingBuffer buffer;

 private:
  std::streambuf* saved_;
};

// A prompt, a composed line or a whole line refused: the stream is marked bad, and nothing
// more is handed to the buffer.
TEST_F(OutputThatFails, AtTakingAPromptOrALine) {
  enum class Refused { prompt, line, wholeLine };
  for (const Refused refused : {Refused::prompt, Refused::line, Refused::wholeLine}) {
    std::cout.clear();
    buffer.taken.clear();
    writeLine("before");
    buffer.failTaking = true;
    if (refused == Refused::prompt) writePrompt("prompt: ");
    if (refused == Refused::line) writeLine("refused");
    if (refused == Refused::wholeLine) writeWholeLine("refused\n");
    EXPECT_TRUE(std::cout.bad());
    buffer.failTaking = false;
    writePrompt("prompt: ");
    writeLine("after ", 1);
    writeWholeLine("after\n");
    EXPECT_EQ(buffer.taken, "before\n") << static_cast<int>(refused);
  }
}

TEST_F(OutputThatFails, AtFlushingALine) {
  for (const bool whole : {false, true}) {
    std::cout.clear();
    buffer.taken.clear();
    writeWholeLine("first\n");
    buffer.failFlushing = true;
    if (whole) {
      writeWholeLine("second\n");
    } else {
      writeLine("second");
    }
    EXPECT_TRUE(std::cout.bad());
    buffer.failFlushing = false;
    writeLine("third");
    writeWholeLine("fourth\n");
    EXPECT_EQ(buffer.taken, "first\nsecond\n") << whole;
  }
}

// A name is written as typed until names are shown visibly; then only a name with a byte that
// is not plain text changes, and the other pieces of its line never do.
TEST_F(OutputThatFails, WritesNamesVisiblyOnlyWhenAsked) {
  const std::string_view escape = "\x1b[2J";
  writeLine("Name: ", Name{escape}, " | ", 40);
  setNamesShownVisibly(true);
  writeLine("Name: ", Name{escape}, " | ", 40);
  writeLine("Name: ", Name{"Ann Lee"});
  writeLine("\x1b[H");
  setNamesShownVisibly(false);
  writeLine(Name{escape});
  EXPECT_EQ(buffer.taken, "Name: \x1b[2J | 40\nName: ^[[2J | 40\nName: Ann Lee\n\x1b[H\n\x1b[2J\n");
}

// With the program's own buffer behind std::cout, the pieces go to it directly: each line
// leaves in one write, with the prompt before it, and a failed write marks the stream bad,
// after which nothing more is written.
std::vector<std::string> programWrites;
int programWritesFailing = 0;

std::ptrdiff_t recordProgramWrite(int /*descriptor*/, const void* bytes, std::size_t size) {
  programWrites.emplace_back(static_cast<const char*>(bytes), size);
  if (programWritesFailing == 0) return static_cast<std::ptrdiff_t>(size);
  errno = programWritesFailing;
  return -1;
}

int reportProgramWriteError(const char* /*bytes*/, std::size_t /*size*/,
                            std::ptrdiff_t /*firstAnswer*/) {
  return errno;
}

class ProgramOutput : public testing::Test {
 protected:
  ProgramOutput() : saved_(std::cout.rdbuf(&buffer)) {
    programWrites.clear();
    programWritesFailing = 0;
  }
  ~ProgramOutput() override {
    std::cout.rdbuf(saved_);
    std::cout.clear();
  }

  OutputBuffer buffer{{recordProgramWrite, 1, reportProgramWriteError}};

 private:
  std::streambuf* saved_;
};

TEST_F(ProgramOutput, SendsEachLineWithThePromptBeforeItInOneWrite) {
  const std::string longName(100000, 'n');
  writePrompt("Enter: ");
  writeLine("Name: ", Name{longName}, " | ", 40, " | ", 320.0F);
  writeLine("next");
  writePrompt("Enter: ");
  writeWholeLine("whole\n");
  writeWholeLine("whole\n");
  EXPECT_EQ(programWrites, (std::vector<std::string>{"Enter: Name: " + longName + " | 40 | 320\n",
                                                     "next\n", "Enter: whole\n", "whole\n"}));
  EXPECT_TRUE(std::cout.good());
}

TEST_F(ProgramOutput, AFailedWriteMarksTheStreamBadAndEndsTheOutput) {
  for (const bool whole : {false, true}) {
    std::cout.clear();
    programWrites.clear();
    OutputBuffer fresh{{recordProgramWrite, 1, reportProgramWriteError}};
    std::cout.rdbuf(&fresh);
    writeLine("sent");
    programWritesFailing = ENOSPC;
    if (whole) {
      writeWholeLine("refused\n");
    } else {
      writeLine("refused");
    }
    EXPECT_TRUE(std::cout.bad());
    programWritesFailing = 0;
    writePrompt("prompt: ");
    writeLine("after ", 1);
    writeWholeLine("after\n");
    EXPECT_EQ(programWrites, (std::vector<std::string>{"sent\n", "refused\n"})) << whole;
    EXPECT_EQ(fresh.error(), ENOSPC);
    std::cout.rdbuf(&buffer);
  }
}

// Each line goes to the buffer std::cout has when it is written: one swapped in for a while,
// then the program's own again.
TEST_F(ProgramOutput, GoesToTheBufferSwappedIntoStdCout) {
  writeLine("own ", 1);
  std::ostringstream elsewhere;
  std::cout.rdbuf(elsewhere.rdbuf());
  writePrompt("Enter: ");
  writeLine("elsewhere ", 2);
  writeWholeLine("whole\n");
  std::cout.rdbuf(&buffer);
  writeLine("own ", 3);
  EXPECT_EQ(elsewhere.str(), "Enter: elsewhere 2\nwhole\n");
  EXPECT_EQ(programWrites, (std::vector<std::string>{"own 1\n", "own 3\n"}));
}

}  // namespace
