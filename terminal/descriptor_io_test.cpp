// Reading and writing a descriptor through calls that cut writes short, answer "not ready"
// (EAGAIN) and are interrupted: every byte goes out once and in order, and each "not ready"
// is waited for with poll on the right event.
#include "terminal/descriptor_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/distinct_bytes.h"

namespace {

// The fake system: each call takes the next answer of `script` (a count to allow, or -errno);
// when the script is used up, calls take all they are given.
std::vector<int> script;
std::size_t nextAnswer = 0;
std::string written;
std::string toRead;
std::vector<short> polledEvents;
// The answers of poll in turn (0: ready, or -errno); when used up, poll finds it ready.
std::vector<int> pollScript;
std::size_t nextPollAnswer = 0;

int answer() { return nextAnswer < script.size() ? script[nextAnswer++] : INT32_MAX; }

ssize_t fakeWrite(int /*descriptor*/, const void* bytes, std::size_t size) {
  const int allowed = answer();
  if (allowed < 0) {
    errno = -allowed;
    return -1;
  }
  const std::size_t taken = std::min(size, static_cast<std::size_t>(allowed));
  written.append(static_cast<const char*>(bytes), taken);
  return static_cast<ssize_t>(taken);
}

ssize_t fakeRead(int /*descriptor*/, void* bytes, std::size_t size) {
  const int allowed = answer();
  if (allowed < 0) {
    errno = -allowed;
    return -1;
  }
  const std::size_t taken = std::min({size, static_cast<std::size_t>(allowed), toRead.size()});
  std::memcpy(bytes, toRead.data(), taken);
  toRead.erase(0, taken);
  return static_cast<ssize_t>(taken);
}

int fakePoll(pollfd* descriptors, nfds_t count, int /*milliseconds*/) {
  EXPECT_EQ(count, 1U);
  polledEvents.push_back(descriptors[0].events);
  const int answer = nextPollAnswer < pollScript.size() ? pollScript[nextPollAnswer++] : 0;
  if (answer < 0) {
    errno = -answer;
    return -1;
  }
  descriptors[0].revents = descriptors[0].events;
  return 1;
}

const DescriptorCalls kFakeCalls{fakeRead, fakeWrite, fakePoll};

class DescriptorIoTest : public testing::Test {
 protected:
  DescriptorIoTest() {
    script.clear();
    nextAnswer = 0;
    written.clear();
    toRead.clear();
    polledEvents.clear();
    pollScript.clear();
    nextPollAnswer = 0;
  }
};

TEST_F(DescriptorIoTest, WritesCutShortAndRefusedGoOnFromWhereTheyStopped) {
  const std::string line = distinctBytes(1000);
  for (int i = 0; i < 10; ++i) script.insert(script.end(), {-EAGAIN, 100, -EINTR});
  EXPECT_EQ(writeAll(1, line.data(), line.size(), kFakeCalls), 0);
  EXPECT_EQ(written, line);
  EXPECT_EQ(polledEvents, std::vector<short>(10, POLLOUT));
}

TEST_F(DescriptorIoTest, AWriteErrorIsReportedAfterWhatWasWritten) {
  const std::string line = distinctBytes(300);
  script = {100, -EPIPE};
  EXPECT_EQ(writeAll(1, line.data(), line.size(), kFakeCalls), EPIPE);
  EXPECT_EQ(written, line.substr(0, 100));
  script = {0};
  nextAnswer = 0;
  EXPECT_EQ(writeAll(1, line.data(), line.size(), kFakeCalls), EIO);  // not a loop forever
}

TEST_F(DescriptorIoTest, AReadThatIsNotReadyWaitsForInput) {
  toRead = "2\n";
  script = {-EAGAIN, -EINTR, -EWOULDBLOCK};
  char bytes[8] = {};
  EXPECT_EQ(readSome(0, bytes, sizeof bytes, kFakeCalls), 2);
  EXPECT_EQ(std::string(bytes, 2), "2\n");
  EXPECT_EQ(polledEvents, (std::vector<short>{POLLIN, POLLIN}));
  EXPECT_EQ(readSome(0, bytes, sizeof bytes, kFakeCalls), 0);  // end of input
  script = {-EIO};
  nextAnswer = 0;
  EXPECT_EQ(readSome(0, bytes, sizeof bytes, kFakeCalls), -1);
}

// Starts the fake system's answers afresh: those of the reads and writes, and those of poll.
void answerWith(std::vector<int> calls, std::vector<int> polls) {
  script = std::move(calls);
  nextAnswer = 0;
  pollScript = std::move(polls);
  nextPollAnswer = 0;
}

// A wait that a signal interrupts is made again; one that fails ends the write or read with
// the poll's error, and nothing more is written or read.
TEST_F(DescriptorIoTest, AnInterruptedWaitIsMadeAgainAndAFailedOneEndsTheCall) {
  const std::string line = distinctBytes(200);
  answerWith({50, -EAGAIN}, {-EINTR, -EINTR, 0});
  EXPECT_EQ(writeAll(1, line.data(), line.size(), kFakeCalls), 0);
  EXPECT_EQ(written, line);
  EXPECT_EQ(polledEvents.size(), 3U);

  written.clear();
  answerWith({50, -EAGAIN}, {-EBADF});
  EXPECT_EQ(writeAll(1, line.data(), line.size(), kFakeCalls), EBADF);
  EXPECT_EQ(written, line.substr(0, 50));

  char bytes[8] = {};
  toRead = "2\n";
  answerWith({-EAGAIN}, {-EINTR, 0});
  EXPECT_EQ(readSome(0, bytes, sizeof bytes, kFakeCalls), 2);
  EXPECT_EQ(std::string(bytes, 2), "2\n");

  toRead = "3\n";
  answerWith({-EAGAIN}, {-EBADF});
  EXPECT_EQ(readSome(0, bytes, sizeof bytes, kFakeCalls), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(toRead, "3\n");
}

}  // namespace
