// The program's output buffer: everything written between two flushes leaves in one write,
// however long; a failed write leaves the buffer failed for good.
#include "console/output_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the buffer wrote, write by write; writes fail from the `failFrom`-th on (0: never).
std::vector<std::string> writes;
std::size_t failFrom = 0;

bool recordWrite(const char* bytes, std::size_t size) {
  writes.emplace_back(bytes, size);
  return failFrom == 0 || writes.size() < failFrom;
}

class OutputBufferTest : public testing::Test {
 protected:
  OutputBufferTest() {
    writes.clear();
    failFrom = 0;
  }

  void put(const std::string& text) {
    ASSERT_EQ(buffer.sputn(text.data(), static_cast<std::streamsize>(text.size())),
              static_cast<std::streamsize>(text.size()));
  }

  OutputBuffer buffer{recordWrite};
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

TEST_F(OutputBufferTest, TakesNothingMoreOnceAWriteHasFailed) {
  failFrom = 2;
  put("sent\n");
  EXPECT_EQ(buffer.pubsync(), 0);
  put("refused\n");
  EXPECT_EQ(buffer.pubsync(), -1);
  EXPECT_EQ(buffer.sputn("later", 5), 0);
  EXPECT_EQ(buffer.sputc('x'), OutputBuffer::traits_type::eof());
  EXPECT_EQ(buffer.pubsync(), -1);
  EXPECT_EQ(writes, (std::vector<std::string>{"sent\n", "refused\n"}));
}

}  // namespace
