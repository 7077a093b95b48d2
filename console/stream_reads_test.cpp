// The number and line readers, the discards and the peek against the stream's own reads: the
// same result, the same state and the same characters left unread, for every input, however
// the buffer hands them over.
#include "console/stream_reads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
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
    if (next_ == text_.size()) return traits_type::eof();
    char* const character = &text_[next_++];
    setg(character, character, character + 1);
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
    return read == other.read && (!read || number == other.number) && state == other.state &&
           unread == other.unread;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << (outcome.read ? "read " : "not read ") << outcome.number << ", state "
             << outcome.state << ", unread \"" << outcome.unread << '"';
}

std::string unreadRest(std::istream& in) {
  in.clear();
  std::string unread;
  for (char c = 0; in.get(c);) unread += c;
  return unread;
}

// Runs `read` on a stream holding `text`: from a string buffer, or trickled.
template <class Read>
auto onText(const std::string& text, bool trickled, Read read) {
  if (!trickled) {
    std::istringstream in(text);
    return read(in);
  }
  TrickleBuffer buffer(text);
  std::istream in(&buffer);
  return read(in);
}

template <class ReadNumber>
Outcome numberOutcome(const std::string& text, bool trickled, ReadNumber readOne) {
  return onText(text, trickled, [&](std::istream& in) {
    std::int32_t number = -7;
    const bool wasRead = readOne(in, number);
    const std::ios::iostate state = in.rdstate();
    return Outcome{wasRead, number, state, unreadRest(in)};
  });
}

Outcome streamed(const std::string& text) {
  return numberOutcome(text, false, [](std::istream& in, std::int32_t& number) {
    return static_cast<bool>(in >> number);
  });
}

Outcome ours(const std::string& text, bool trickled = false) {
  return numberOutcome(text, trickled, readNumber);
}

// The stream stores 0 or a limit in the number when the read fails; ours leaves it as it was.
void expectAsStreamed(const std::string& text) {
  const Outcome expected = streamed(text);
  for (const bool trickled : {false, true}) {
    const Outcome outcome = ours(text, trickled);
    ASSERT_EQ(outcome, expected) << '"' << text << '"';
    if (!outcome.read) {
      ASSERT_EQ(outcome.number, -7) << '"' << text << '"';
    }
  }
}

// Every text of up to `longest` characters of `alphabet`, shortest first.
std::vector<std::string> everyText(const std::string& alphabet, std::size_t longest) {
  std::vector<std::string> texts{""};
  for (std::size_t first = 0; first < texts.size(); ++first) {
    if (texts[first].size() == longest) break;
    for (const char c : alphabet) texts.push_back(texts[first] + c);
  }
  return texts;
}

TEST(ReadNumber, ReadsAsTheStreamDoesAtTheEdgesOfTheRange) {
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
                                 "\2005",  // 0x80, then 5
                                 "5\xff",
                                 "\2405"}) {  // 0xa0, then 5
    expectAsStreamed(text);
  }
  EXPECT_EQ(ours("-2147483648\n"), (Outcome{true, -2147483647 - 1, std::ios::goodbit, "\n"}));
  EXPECT_EQ(ours(" +2147483647"), (Outcome{true, 2147483647, std::ios::eofbit, ""}));
  EXPECT_EQ(ours("2147483648 9"), (Outcome{false, -7, std::ios::failbit, " 9"}));
  EXPECT_EQ(ours("- 5"), (Outcome{false, -7, std::ios::failbit, " 5"}));
}

// Every text of up to five characters from the ones that matter to a number.
TEST(ReadNumber, ReadsEveryShortTextAsTheStreamDoes) {
  for (const std::string& text : everyText(" \t\n\v+-0192x.", 5)) expectAsStreamed(text);
}

TEST(ReadNumber, ReadsNothingFromAStreamThatIsNotGood) {
  for (const std::ios::iostate earlier : {std::ios::eofbit, std::ios::failbit}) {
    std::istringstream in("42");
    in.setstate(earlier);
    std::int32_t number = -7;
    EXPECT_FALSE(readNumber(in, number));
    EXPECT_EQ(number, -7);
    EXPECT_EQ(in.rdstate(), earlier | std::ios::failbit);
    in.clear();
    EXPECT_EQ(in.get(), '4');
  }
}

std::string stateOf(const std::istream& in) {
  return std::string(in.fail() ? ", failed" : "") + (in.eof() ? ", at the end" : "");
}

// Every line read in turn until a read fails: what each gave and the state it left, then the
// state and the rest.
template <class ReadLine>
std::vector<std::string> linesOutcome(const std::string& text, bool trickled, ReadLine readOne) {
  return onText(text, trickled, [&](std::istream& in) {
    std::vector<std::string> outcome;
    std::string line = "earlier";
    // Bounded, so that a read that takes nothing cannot keep the test from ending.
    for (int reads = 0; reads < 16 && readOne(in, line); ++reads) {
      outcome.push_back("line \"" + line + '"' + stateOf(in));
    }
    outcome.push_back("stopped with \"" + line + '"' + stateOf(in));
    outcome.push_back("unread \"" + unreadRest(in) + '"');
    return outcome;
  });
}

// Every text of up to six characters from a letter, a space, a carriage return and a line end,
// and a few longer ones: each line as std::getline gives it.
TEST(ReadLine, ReadsEveryLineAsTheStreamDoes) {
  std::vector<std::string> texts = everyText("a \r\n", 6);
  texts.insert(texts.end(), {std::string("Ann\0Lee\n", 8), "\xff\xfe\n\n", "Mary Ann\nLee"});
  for (const std::string& text : texts) {
    const std::vector<std::string> expected =
        linesOutcome(text, false, [](std::istream& in, std::string& line) {
          return static_cast<bool>(std::getline(in, line));
        });
    ASSERT_EQ(linesOutcome(text, false, readLine), expected) << '"' << text << '"';
    ASSERT_EQ(linesOutcome(text, true, readLine), expected) << '"' << text << '"';
  }
  EXPECT_EQ(linesOutcome("Ann\n\nLee", false, readLine),
            (std::vector<std::string>{"line \"Ann\"", "line \"\"", "line \"Lee\", at the end",
                                      "stopped with \"Lee\", failed, at the end", "unread \"\""}));
}

TEST(ReadLine, ReadsNothingFromAStreamThatIsNotGood) {
  std::istringstream in("Ann\n");
  in.setstate(std::ios::eofbit);
  std::string line = "earlier";
  EXPECT_FALSE(readLine(in, line));
  EXPECT_EQ(line, "earlier");
  EXPECT_EQ(in.rdstate(), std::ios::eofbit | std::ios::failbit);
  EXPECT_EQ(unreadRest(in), "Ann\n");
}

// The discards and the peek, on every short text and on a stream that is not good: the same
// answer, state and characters left unread as the stream's own ignore() and peek().
struct Call {
  std::string title;
  std::function<std::string(std::istream&)> ours;
  std::function<std::string(std::istream&)> streams;
};

std::string peeked(std::istream::int_type c) {
  return std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())
             ? "eof"
             : std::string(1, std::istream::traits_type::to_char_type(c));
}

const std::vector<Call> kCalls{
    {"DiscardLine",
     [](std::istream& in) {
       discardLine(in);
       return std::string();
     },
     [](std::istream& in) {
       in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
       return std::string();
     }},
    {"DiscardCharacter",
     [](std::istream& in) {
       discardCharacter(in);
       return std::string();
     },
     [](std::istream& in) {
       in.ignore();
       return std::string();
     }},
    {"PeekCharacter", [](std::istream& in) { return peeked(peekCharacter(in)); },
     [](std::istream& in) { return peeked(in.peek()); }},
};

void PrintTo(const Call& call, std::ostream* out) { *out << call.title; }

class Discards : public testing::TestWithParam<Call> {};

TEST_P(Discards, TakeAndLeaveWhatTheStreamsOwnDo) {
  const Call& call = GetParam();
  const auto outcome = [](const std::string& text, bool trickled, bool good,
                          const std::function<std::string(std::istream&)>& run) {
    return onText(text, trickled, [&](std::istream& in) {
      if (!good) in.setstate(std::ios::eofbit);
      const std::string answer = run(in);
      const std::string state = stateOf(in);
      return answer + state + ", unread \"" + unreadRest(in) + '"';
    });
  };
  std::vector<std::string> texts = everyText("a \n", 5);
  texts.push_back(std::string(100, 'x') + "\nrest");
  for (const std::string& text : texts) {
    for (const bool good : {true, false}) {
      const std::string expected = outcome(text, false, good, call.streams);
      ASSERT_EQ(outcome(text, false, good, call.ours), expected) << '"' << text << '"';
      ASSERT_EQ(outcome(text, true, good, call.ours), expected) << '"' << text << '"';
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, Discards, testing::ValuesIn(kCalls),
                         [](const testing::TestParamInfo<Call>& call) { return call.param.title; });

}  // namespace
