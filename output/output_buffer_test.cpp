// The program's output buffer: everything written between two flushes leaves in one write,
// however long; a failed write leaves the buffer failed for good, with its reason.
#include "output/output_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What the buffer wrote, write by write, and where each write's bytes were; each write takes
// the whole piece, but they fail from the `failFrom`-th on (0: never).
std::vector<std::string> writes;
std::vector<const void*> writtenFrom;
std::size_t failFrom = 0;

std::ptrdiff_t recordWrite(int /*descriptor*/, const void* bytes, std::size_t size) {
  writes.emplace_back(static_cast<const char*>(bytes), size);
  writtenFrom.push_back(bytes);
  if (failFrom == 0 || writes.size() < failFrom) return static_cast<std::ptrdiff_t>(size);
  errno = ENOSPC;
  return -1;
}

// The rest of a write that failed is its error.
int reportError(const char* /*bytes*/, std::size_t /*size*/, std::ptrdiff_t /*firstAnswer*/) {
  return errno;
}

class OutputBufferTest : public testing::Test {
 protected:
  OutputBufferTest() {
    writes.clear();
    writtenFrom.clear();
    failFrom = 0;
  }

  void put(const std::string& text) {
    ASSERT_EQ(buffer.sputn(text.data(), static_cast<std::streamsize>(text.size())),
              static_cast<std::streamsize>(text.size()));
  }

  OutputBuffer buffer{{recordWrite, 1, reportError}};
};

TEST_F(OutputBufferTest, SendsWhatEachFlushFindsInOneWriteHoweverLong) {
  const std::string longPiece(200000, 'x');  // past the buffer's first size
  put("prompt: ");
  put(longPiece);
  ASSERT_EQ(buffer.sputc('\n'), '\n');
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(buffer.pubsync(), 0);  // nothing pending: no write
  put("next\n");
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(writes, (std::vector<std::string>{"prompt: " + longPiece + "\n", "next\n"}));
}

// Each piece just fills the room there is, or overflows it by one byte, or comes as single
// characters across the end: no byte is lost, doubled or written past the room.
TEST_F(OutputBufferTest, KeepsEveryByteAcrossTheEndOfItsRoom) {
  const std::size_t room = 65536;
  std::string expected;
  for (const std::size_t size : {room, room + 1, room - 1}) {
    std::string piece(size, '\0');
    for (std::size_t i = 0; i < size; ++i) piece[i] = static_cast<char>('a' + (i * 7 + size) % 26);
    put(piece);
    ASSERT_EQ(buffer.sputc('!'), '!');
    ASSERT_EQ(buffer.sputc('\n'), '\n');
    ASSERT_EQ(buffer.pubsync(), 0);
    expected += piece + "!\n";
  }
  std::string single;
  for (std::size_t i = 0; i < room + 3; ++i) {
    const char c = static_cast<char>('A' + i % 26);
    ASSERT_EQ(buffer.sputc(c), c);
    single += c;
  }
  ASSERT_EQ(buffer.pubsync(), 0);
  std::string written;
  for (const std::string& write : writes) written += write;
  EXPECT_EQ(written, expected + single);
  EXPECT_EQ(writes.size(), 4U);
}

// A long line is given room of its own, which the flush after it gives back.
TEST_F(OutputBufferTest, GivesBackTheRoomOfALongLine) {
  const std::size_t usual = buffer.capacity();
  EXPECT_EQ(usual, 65536U);
  put(std::string(10 * usual, 'n'));
  ASSERT_EQ(buffer.sputc('\n'), '\n');  // the line's end finds room without growing again
  EXPECT_GE(buffer.capacity(), 10 * usual);
  EXPECT_LE(buffer.capacity(), 12 * usual);  // not the double of a buffer grown twice
  ASSERT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(buffer.capacity(), usual);
  put("short\n");
  ASSERT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(writes.back(), "short\n");
  // The same through the output layer's own calls.
  ASSERT_TRUE(buffer.append(std::string(3 * usual, 'm')));
  ASSERT_TRUE(buffer.endLine());
  EXPECT_EQ(buffer.capacity(), usual);
  EXPECT_EQ(writes.back(), std::string(3 * usual, 'm') + "\n");
}

// A line as long as the usual room, put a character at a time (the last one is given room
// of its own): it leaves with its end in one write, and the room is given back.
TEST_F(OutputBufferTest, ALineThatFillsTheRoomExactlyLeavesWithItsEnd) {
  const std::size_t room = buffer.capacity();
  std::string line;
  for (std::size_t i = 0; i < room; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    ASSERT_EQ(buffer.sputc(c), c);
    line += c;
  }
  EXPECT_TRUE(writes.empty());
  ASSERT_TRUE(buffer.endLine());
  EXPECT_EQ(writes, std::vector<std::string>{line + "\n"});
  EXPECT_EQ(buffer.capacity(), room);
  ASSERT_TRUE(buffer.append("next"));
  ASSERT_TRUE(buffer.endLine());
  EXPECT_EQ(writes.back(), "next\n");
}

// Whatever the length of a line past the usual room, the flush after it gives the room back.
TEST_F(OutputBufferTest, GivesBackTheRoomOfALineOfAnyLengthPastTheUsual) {
  const std::size_t usual = 65536;
  for (const std::size_t length : {usual, usual + 1, 70 * std::size_t{1024}, 2 * usual - 1,
                                   2 * usual, 2 * usual + 1, 3 * usual}) {
    ASSERT_TRUE(buffer.append(std::string(length, 'w')));
    ASSERT_TRUE(buffer.endLine());
    EXPECT_EQ(buffer.capacity(), usual) << "after a line of " << length << " bytes";
    EXPECT_EQ(writes.back().size(), length + 1);
  }
}

// A whole line is written from where it is held while nothing is pending, and after what is
// pending, in the same write, otherwise: also when that fills the room and more.
TEST_F(OutputBufferTest, SendsAWholeLineFromWhereItIsOrAfterWhatIsPending) {
  const std::string_view line = "Went to the left.\n";
  ASSERT_TRUE(buffer.sendLine(line));
  ASSERT_TRUE(buffer.sendLine(line));
  ASSERT_TRUE(buffer.append("Enter: "));
  ASSERT_TRUE(buffer.sendLine(line));
  ASSERT_TRUE(buffer.sendLine(line));
  EXPECT_EQ(writes,
            (std::vector<std::string>{"Went to the left.\n", "Went to the left.\n",
                                      "Enter: Went to the left.\n", "Went to the left.\n"}));
  EXPECT_EQ(writtenFrom[0], line.data());
  EXPECT_EQ(writtenFrom[1], line.data());
  EXPECT_NE(writtenFrom[2], line.data());
  EXPECT_EQ(writtenFrom[3], line.data());

  const std::size_t room = buffer.capacity();
  for (const std::size_t left : {line.size() + 1, line.size(), std::size_t{1}}) {
    const std::string filler(room - left, 'f');
    ASSERT_TRUE(buffer.append(filler));
    ASSERT_TRUE(buffer.sendLine(line));
    EXPECT_EQ(writes.back(), filler + "Went to the left.\n") << left << " left";
    EXPECT_EQ(buffer.capacity(), room);
  }
}

TEST_F(OutputBufferTest, TakesNothingMoreOnceAWriteHasFailed) {
  failFrom = 2;
  put("sent\n");
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(buffer.error(), 0);
  put("refused\n");
  EXPECT_EQ(buffer.pubsync(), -1);
  EXPECT_EQ(buffer.error(), ENOSPC);
  EXPECT_EQ(buffer.sputn("later", 5), 0);
  EXPECT_EQ(buffer.sputc('x'), OutputBuffer::traits_type::eof());
  EXPECT_EQ(buffer.pubsync(), -1);
  EXPECT_FALSE(buffer.append("later"));
  EXPECT_FALSE(buffer.endLine());
  EXPECT_FALSE(buffer.sendLine("later\n"));
  EXPECT_EQ(writes, (std::vector<std::string>{"sent\n", "refused\n"}));
}

// A first write that takes less than the whole piece: the rest is written from its answer,
// and what the rest answers is the flush's outcome; a first write that takes it all is the
// only call. Every first write is for the writer's descriptor.
std::vector<std::string> firstWrites;
std::vector<int> descriptorsWritten;
std::ptrdiff_t firstAnswer = 0;
std::vector<std::pair<std::string, std::ptrdiff_t>> restWrites;
int restAnswer = 0;

std::ptrdiff_t answerFirst(int descriptor, const void* bytes, std::size_t size) {
  firstWrites.emplace_back(static_cast<const char*>(bytes), size);
  descriptorsWritten.push_back(descriptor);
  return firstAnswer < 0 ? firstAnswer : std::min(firstAnswer, static_cast<std::ptrdiff_t>(size));
}

int recordRest(const char* bytes, std::size_t size, std::ptrdiff_t answer) {
  restWrites.emplace_back(std::string(bytes, size), answer);
  return restAnswer;
}

TEST(OutputBufferWriter, WritesTheRestFromTheFirstWritesAnswer) {
  OutputBuffer buffer{{answerFirst, 7, recordRest}};
  firstAnswer = 1000;
  ASSERT_TRUE(buffer.append("whole"));
  ASSERT_TRUE(buffer.endLine());
  EXPECT_EQ(firstWrites, std::vector<std::string>{"whole\n"});
  EXPECT_TRUE(restWrites.empty());

  firstAnswer = 3;
  ASSERT_TRUE(buffer.append("cut short"));
  ASSERT_TRUE(buffer.endLine());
  EXPECT_EQ(restWrites, (std::vector<std::pair<std::string, std::ptrdiff_t>>{{"cut short\n", 3}}));

  // A whole line, nothing pending: the rest is written from the line itself.
  const std::string_view whole = "held\n";
  ASSERT_TRUE(buffer.sendLine(whole));
  EXPECT_EQ(restWrites.back(), (std::pair<std::string, std::ptrdiff_t>{"held\n", 3}));

  firstAnswer = -1;
  restAnswer = EPIPE;
  ASSERT_TRUE(buffer.append("refused"));
  EXPECT_FALSE(buffer.endLine());
  EXPECT_EQ(restWrites.back(), (std::pair<std::string, std::ptrdiff_t>{"refused\n", -1}));
  EXPECT_EQ(buffer.error(), EPIPE);
  EXPECT_EQ(firstWrites.size(), 4U);
  EXPECT_EQ(descriptorsWritten, (std::vector<int>{7, 7, 7, 7}));
}

}  // namespace
