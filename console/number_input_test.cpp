// The number reader against the stream's own formatted read: the same result, the same state
// and the same characters left unread, for every input, however the buffer hands them over.
#include "console/number_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Hands its text over one character at a time, so that every character is a refill.
class TrickleBuffer : public std::streambuf {
 public:
  explicit TrickleBuffer(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    // At the end next_ stays put, so asking again gives eof again.
    if (next_ == text_.size()) return traits_type::eof();
    char* const character = &text_[next_++];
    // The get area is this single character; once it is taken, the next look at the buffer has to
    // come back here.
    setg(character, character, character + 1);
    // to_int_type turns the byte 0xff into 255, which stays distinct from eof.
    return traits_type::to_int_type(*character);
  }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

struct Outcome {
  bool read;
  std::int32_t number;
  std::ios::iostate state;
  std::string unread;

  bool operator==(const Outcome& other) const {
    // The numbers count only after a successful read: for "2147483648" the stream stores
    // 2147483647, while readNumber leaves the caller's value alone.
    return read == other.read && (!read || number == other.number) && state == other.state &&
           unread == other.unread;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << (outcome.read ? "read " : "not read ") << outcome.number << ", state "
             << outcome.state << ", unread \"" << outcome.unread << '"';
}

template <class Read>
Outcome outcomeOf(std::istream& in, Read read) {
  // A value the failing inputs would not produce, so an untouched number shows in the printed
  // outcome.
  std::int32_t number = -7;
  const bool wasRead = read(in, number);
  // The state is copied before clear() wipes it; without clear(), get() would fail at once after
  // an eofbit or failbit and the unread rest would look empty.
  const std::ios::iostate state = in.rdstate();
  in.clear();
  std::string unread;
  for (char c = 0; in.get(c);) unread += c;
  return {wasRead, number, state, unread};
}

Outcome streamed(const std::string& text) {
  std::istringstream in(text);
  return outcomeOf(in, [](std::istream& stream, std::int32_t& number) {
    return static_cast<bool>(stream >> number);
  });
}

Outcome ours(const std::string& text) {
  std::istringstream in(text);
  return outcomeOf(in, readNumber);
}

Outcome oursTrickled(const std::string& text) {
  // Declared before the stream, which only points to it, so that it is destroyed after the stream.
  TrickleBuffer buffer(text);
  std::istream in(&buffer);
  return outcomeOf(in, readNumber);
}

void expectAsStreamed(const std::string& text) {
  const Outcome expected = streamed(text);
  // A failed ASSERT leaves this helper only, so the calling loops go on to their next text.
  ASSERT_EQ(ours(text), expected) << '"' << text << '"';
  ASSERT_EQ(oursTrickled(text), expected) << '"' << text << '"';
}

TEST(ReadNumber, ReadsAsTheStreamDoesAtTheEdgesOfTheRange) {
  // The texts sit on both sides of the 32-bit and 64-bit limits, add leading zeros, stop at a
  // letter or a point, and include bytes above 0x7f. "\x80" and "5" are separate literals because
  // a hex escape would take the 5 as one more digit.
  for (const std::string text : {"2147483647",
                                 "2147483648",
                                 "-2147483648",
                                 "-2147483649",
                                 "+2147483647",
                                 "+2147483648",
                                 "4294967296",
                                 "-4294967296",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775809",
                                 "18446744073709551616",
                                 "99999999999999999999999 5",
                                 "000000000000000000000000042",
                                 "-000000000000000000002147483648",
                                 "-0",
                                 "+0",
                                 "0x1A",
                                 "12.5",
                                 "40h",
                                 "  \t\v\f\r\n 17\n",
                                 "\x80"
                                 "5",
                                 "5\xff",
                                 "\xa0"
                                 "5"}) {
    expectAsStreamed(text);
  }
  // The literal 2147483648 does not fit an int, so the smallest value is written as a subtraction.
  EXPECT_EQ(ours("-2147483648\n"), (Outcome{true, -2147483647 - 1, std::ios::goodbit, "\n"}));
  EXPECT_EQ(ours(" +2147483647"), (Outcome{true, 2147483647, std::ios::eofbit, ""}));
  // Digits past the limit are still taken, so only " 9" is left. The -7 here is not compared,
  // since nothing was read.
  EXPECT_EQ(ours("2147483648 9"), (Outcome{false, -7, std::ios::failbit, " 9"}));
  // The sign is taken before the missing digit is noticed, and it is not put back.
  EXPECT_EQ(ours("- 5"), (Outcome{false, -7, std::ios::failbit, " 5"}));
}

// Every text of up to five characters from the ones that matter to a number.
TEST(ReadNumber, ReadsEveryShortTextAsTheStreamDoes) {
  const std::string alphabet = " \t\n\v+-0192x.";
  std::vector<std::string> texts{""};
  for (std::size_t length = 1; length <= 5; ++length) {
    // Kept apart from texts, because appending to texts while looping over it would invalidate the
    // loop's iterators.
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      // Only the texts of the previous length are extended; extending shorter ones again would
      // repeat texts already tried. With 12 characters, length 2 gives 144 texts and length 5
      // gives 248832.
      if (text.size() + 1 != length) continue;
      for (const char c : alphabet) longer.push_back(text + c);
    }
    for (const std::string& text : longer) expectAsStreamed(text);
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
}

TEST(ReadNumber, ReadsNothingFromAStreamThatIsNotGood) {
  // eofbit alone makes a stream not good although fail() is still false, so both states are tried.
  for (const std::ios::iostate earlier : {std::ios::eofbit, std::ios::failbit}) {
    std::istringstream in("42");
    in.setstate(earlier);
    std::int32_t number = -7;
    EXPECT_FALSE(readNumber(in, number));
    EXPECT_EQ(number, -7);
    EXPECT_EQ(in.rdstate(), earlier | std::ios::failbit);
    in.clear();
    // The first character is still there, so the refused read took nothing from the buffer.
    EXPECT_EQ(in.get(), '4');
  }
}

}  // namespace
