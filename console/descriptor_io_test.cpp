// Reading and writing a descriptor through calls that cut writes short, answer "not ready"
// (EAGAIN) and are interrupted: every byte goes out once and in order, and each "not ready"
// is waited for with poll on the right event.
#include "console/descriptor_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fake system: each call takes the next answer of `script` (a count to allow, or -errno);
// when the script is used up, calls take all they are given.
std::vector<int> script;
std::size_t nextAnswer = 0;
std::string written;
std::string toRead;
std::vector<short> polledEvents;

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
  }
};

// Bytes that differ all along, so that a piece sent twice or from the wrong place shows.
std::string distinctBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('!' + i % 89);
  return bytes;
}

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

}  // namespace
