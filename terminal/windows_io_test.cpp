// The Windows terminal layer's reads and writes through calls that cut them short, refuse and
// fail them: every byte written once and in order, the console's UTF-16 as the program's UTF-8
// both ways, and the line ends and end of input of a console, a pipe and a file.
#include "terminal/windows_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/case_title.h"
#include "tests/support/distinct_bytes.h"

namespace {

// The fake system: each write takes the next answer of `answers` (a count to allow, or
// -errno); when they are used up, writes take all they are given. Each read hands over as
// much of the next piece of `pieces` as it asks for, and keeps the rest of the piece for the
// next read; when they are used up, reads find the end of input.
std::vector<long> answers;
std::size_t nextAnswer = 0;
std::string writtenBytes;
std::u16string writtenUnits;
std::vector<std::string> bytePieces;
std::vector<std::u16string> unitPieces;
std::size_t nextPiece = 0;
std::size_t handedOfPiece = 0;

long allowed(unsigned long asked) {
  const long answer = nextAnswer < answers.size() ? answers[nextAnswer++] : LONG_MAX;
  if (answer < 0) errno = static_cast<int>(-answer);
  return answer < 0 ? -1 : std::min(answer, static_cast<long>(asked));
}

int writeFile(const char* bytes, unsigned size) {
  const long taken = allowed(size);
  if (taken > 0) writtenBytes.append(bytes, static_cast<std::size_t>(taken));
  return static_cast<int>(taken);
}

long writeConsole(const char16_t* units, unsigned long count) {
  const long taken = allowed(count);
  if (taken > 0) writtenUnits.append(units, static_cast<std::size_t>(taken));
  return taken;
}

// Copies at most `room` elements of the pieces' next ones to `to`: their count.
template <class Piece>
std::size_t handOver(const std::vector<Piece>& pieces, typename Piece::value_type* to,
                     std::size_t room) {
  if (nextPiece == pieces.size()) return 0;
  const Piece& piece = pieces[nextPiece];
  const std::size_t count = std::min(room, piece.size() - handedOfPiece);
  std::copy_n(piece.begin() + static_cast<std::ptrdiff_t>(handedOfPiece), count, to);
  handedOfPiece += count;
  if (handedOfPiece == piece.size()) {
    ++nextPiece;
    handedOfPiece = 0;
  }
  return count;
}

int readFile(char* bytes, unsigned size) {
  return static_cast<int>(handOver(bytePieces, bytes, size));
}

// The console's reads as the program asked for them: the initial characters it gave, and
// whether a Tab was to end the read.
struct ConsoleRead {
  std::u16string initial;
  bool wakeOnTab;
  bool operator==(const ConsoleRead& other) const {
    return initial == other.initial && wakeOnTab == other.wakeOnTab;
  }
};
std::vector<ConsoleRead> consoleReads;

// A read's initial characters stay as given, the piece handed over after them.
long readConsole(char16_t* units, unsigned long room, unsigned long initial, bool wakeOnTab) {
  consoleReads.push_back({std::u16string(units, initial), wakeOnTab});
  if (nextPiece == unitPieces.size()) return 0;
  return static_cast<long>(initial + handOver(unitPieces, units + initial, room - initial));
}

// The console's events, as the calls read them.
struct FakeEvent {
  ConsoleInputRecord record;
};
std::vector<FakeEvent> events;
std::size_t nextEvent = 0;

int readConsoleEvent(ConsoleInputRecord& event) {
  if (nextEvent == events.size()) return -1;
  event = events[nextEvent++].record;
  return 1;
}

// The console's window, unless it tells none.
ConsoleWindow window;
bool windowTold = true;

int consoleWindow(ConsoleWindow& told) {
  if (!windowTold) return -1;
  told = window;
  return 1;
}

const WindowsCalls kFakeCalls{readFile,     writeFile,        readConsole,
                              writeConsole, readConsoleEvent, consoleWindow};

class WindowsIoTest : public testing::Test {
 protected:
  WindowsIoTest() {
    answers.clear();
    nextAnswer = 0;
    writtenBytes.clear();
    writtenUnits.clear();
    bytePieces.clear();
    unitPieces.clear();
    nextPiece = 0;
    handedOfPiece = 0;
    events.clear();
    nextEvent = 0;
    consoleReads.clear();
    window = {0, 0, 79, 24};
    windowTold = true;
  }

  // Everything the input hands over, read by reads of `size` bytes, until its end; a read
  // that writes past its buffer, onto the guard bytes after it, fails the test.
  template <class Input>
  static std::string readAll(Input& input, std::size_t size) {
    constexpr char kGuard = '#';
    std::string all;
    std::vector<char> buffer(size + 16, kGuard);
    for (int reads = 0; reads < 100; ++reads) {  // bounded, so that a stuck read cannot hang
      const std::size_t count = input.read(buffer.data(), size, kFakeCalls);
      EXPECT_LE(count, size);
      EXPECT_EQ(
          std::count(buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.end(), kGuard), 16)
          << "read " << reads << " wrote past its " << size << " bytes";
      if (count == 0) return all;
      all.append(buffer.data(), count);
    }
    ADD_FAILURE() << "the input never ended";
    return all;
  }
};

TEST_F(WindowsIoTest, AFileWriteCutShortGoesOnAndAFailedOrRefusedOneIsReported) {
  const std::string line = distinctBytes(300);
  answers = {100, 7, 50};
  EXPECT_EQ(writeToFile(line.data(), line.size(), kFakeCalls), 0);
  EXPECT_EQ(writtenBytes, line);

  writtenBytes.clear();
  answers = {120, -ENOSPC};
  nextAnswer = 0;
  EXPECT_EQ(writeToFile(line.data(), line.size(), kFakeCalls), ENOSPC);
  EXPECT_EQ(writtenBytes, line.substr(0, 120));

  answers = {0};
  nextAnswer = 0;
  EXPECT_EQ(writeToFile(line.data(), line.size(), kFakeCalls), EIO);  // not a loop forever
}

TEST_F(WindowsIoTest, TheConsoleIsWrittenInUtf16WithCrLfLineEnds) {
  // Zoë, Łukasiewicz, Даша, 日本, an emoji outside the Basic Multilingual Plane, then a byte
  // that is not UTF-8.
  const std::string text =
      "Zo\xc3\xab \xc5\x81ukasiewicz \xd0\x94\xd0\xb0\xd1\x88\xd0\xb0 \xe6\x97\xa5\xe6\x9c\xac "
      "\xf0\x9f\x98\x80\n\xff!\n";
  EXPECT_EQ(writeToConsole(text.data(), text.size(), kFakeCalls), 0);
  EXPECT_EQ(writtenUnits,
            u"Zo\u00eb \u0141ukasiewicz \u0414\u0430\u0448\u0430 \u65e5\u672c "
            u"\U0001F600\r\n\uFFFD!\r\n");
}

TEST_F(WindowsIoTest, AConsoleWriteCutShortGoesOnAndAFailedOrRefusedOneIsReported) {
  // Longer than the units converted at a time, with a surrogate pair at every place of a
  // chunk's end.
  std::string text;
  std::u16string expected;
  for (int i = 0; i < 3000; ++i) {
    text += static_cast<char>('a' + i % 26);
    text += "\xf0\x9f\x98\x80";
    expected += static_cast<char16_t>('a' + i % 26);
    expected += u"\U0001F600";
  }
  answers = {1000, 1, 3, 500, 2000};
  EXPECT_EQ(writeToConsole(text.data(), text.size(), kFakeCalls), 0);
  EXPECT_EQ(writtenUnits, expected);

  writtenUnits.clear();
  answers = {5, -EIO};
  nextAnswer = 0;
  EXPECT_EQ(writeToConsole("Ann Lee\n", 8, kFakeCalls), EIO);
  EXPECT_EQ(writtenUnits, u"Ann L");

  answers = {0};
  nextAnswer = 0;
  EXPECT_EQ(writeToConsole("Ann", 3, kFakeCalls), EIO);  // not a loop forever
}

// 0x1A is a byte like any other; CR LF is LF wherever the reads cut it; a lone CR, and one at
// the very end, stay.
TEST_F(WindowsIoTest, AFileIsReadInBinaryWithCrLfAsLf) {
  bytePieces = {"2\r\n1\r\nA\032B\r", "\nLee\r", "\r", "\n", "a\rb\r\n\r", "\r"};
  FileInput input;
  EXPECT_EQ(readAll(input, 64), "2\n1\nA\032B\nLee\r\na\rb\n\r\r");
}

TEST_F(WindowsIoTest, AFileReadHoldsItsBufferToItsSize) {
  bytePieces = {"ab", "\r", "\n", "c"};
  FileInput input;
  EXPECT_EQ(readAll(input, 2), "ab\nc");
  // After a CR held back, the read asks for the room the CR leaves.
  bytePieces = {"a\r", "xyz"};
  nextPiece = 0;
  FileInput second;
  EXPECT_EQ(readAll(second, 2), "a\rxyz");
}

struct ConsoleCase {
  std::string title;
  std::vector<std::u16string> reads;
  std::string handedOn;
};

class ConsoleReads : public WindowsIoTest, public testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleReads, HandOnUtf8) {
  unitPieces = GetParam().reads;
  ConsoleInput input;
  EXPECT_EQ(readAll(input, 64), GetParam().handedOn);
}

const std::vector<ConsoleCase> kConsoleCases{
    {"AccentedLatinAndPolish",
     {u"Zo\u00eb\r\n", u"M\u00fcller\r\n", u"\u00d8rjan \u0141ukasiewicz\r\n"},
     "Zo\xc3\xab\nM\xc3\xbcller\n\xc3\x98rjan \xc5\x81ukasiewicz\n"},
    {"CyrillicGreekAndCjk",
     {u"\u0414\u0430\u0448\u0430\r\n", u"\u0395\u03bb\u03ad\u03bd\u03b7\r\n", u"\u5c71\u7530\r\n"},
     "\xd0\x94\xd0\xb0\xd1\x88\xd0\xb0\n\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7\n"
     "\xe5\xb1\xb1\xe7\x94\xb0\n"},
    {"APairSplitAcrossReads", {u"a\xd83d", u"\xde00\r\n"}, "a\xf0\x9f\x98\x80\n"},
    {"APairAlone", {u"\xd83d", u"\xde00", u"\r\n"}, "\xf0\x9f\x98\x80\n"},
    {"LoneSurrogates",
     {u"\xde00x\xd83d", u"y\r\n", u"\xd83d"},
     "\xef\xbf\xbdx\xef\xbf\xbdy\n\xef\xbf\xbd"},
    {"CrLfSplitAcrossReads", {u"Ann\r", u"\nLee\r\n"}, "Ann\nLee\n"},
    {"CtrlZAtTheStartOfALineEndsTheInput", {u"2\r\n", u"\x1a\r\n", u"1\r\n"}, "2\n"},
    {"CtrlZAtTheVeryStart", {u"\x1a\r\n", u"1\r\n"}, ""},
    {"CtrlZWithinALineIsKept", {u"A\032B\r\n", u"\x1a"}, "A\032B\n"},
    {"CtrlZAfterACrIsNotAtALineStart", {u"A\r", u"\x1a\r\n"}, "A\r\x1a\n"},
    // The last code point of each UTF-8 length and the first of the next; the surrogates'
    // ranges at each end, paired and alone, and the units beside them.
    {"EachEndOfEachRange",
     {u"\u007f\u0080\u07ff\u0800\uffff\xd800\xdc00\xdbff\xdfff\ud7ff\ue000\xdc00\xdfff\xdbffx"},
     "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"
     "\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx"},
};

INSTANTIATE_TEST_SUITE_P(Units, ConsoleReads, testing::ValuesIn(kConsoleCases), CaseTitle());

// A read asks for no more units than the bytes they may give fit into.
TEST_F(WindowsIoTest, AConsoleReadHoldsItsBufferToItsSize) {
  unitPieces = {u"\u65e5", u"\xd83d", u"\xde00", u"\r", u"\n"};
  ConsoleInput input;
  EXPECT_EQ(readAll(input, 8), "\xe6\x97\xa5\xf0\x9f\x98\x80\n");
  // A high surrogate held back, then a unit that is not its pair: two code points of three
  // bytes for the one unit read.
  unitPieces = {u"\xd83d", u"\u65e5\u65e5\u65e5"};
  nextPiece = 0;
  ConsoleInput second;
  EXPECT_EQ(readAll(second, 8), "\xef\xbf\xbd\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5");
}

// The wait for a key: the events it reads, and those it leaves for the next read.
struct WaitCase {
  std::string title;
  std::vector<FakeEvent> events;
  std::size_t read;
  char32_t key;  // the character the wait tells
};

void PrintTo(const WaitCase& wait, std::ostream* out) { *out << wait.title; }

class KeyWaits : public WindowsIoTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(KeyWaits, EndAfterOneKey) {
  events = GetParam().events;
  EXPECT_EQ(waitForConsoleKey(kFakeCalls), GetParam().key);
  EXPECT_EQ(nextEvent, GetParam().read);
}

FakeEvent down(char16_t unit, std::uint16_t virtualKey = 0) {
  return {{0x0001, true, unit, virtualKey}};
}
FakeEvent up(char16_t unit, std::uint16_t virtualKey = 0) {
  return {{0x0001, false, unit, virtualKey}};
}
// An event of another type (Windows numbers them: 0x0002 MOUSE_EVENT, 0x0004
// WINDOW_BUFFER_SIZE_EVENT, 0x0008 MENU_EVENT, 0x0010 FOCUS_EVENT), with fields that a key
// down of "x" would hold.
FakeEvent ofType(std::uint16_t eventType) { return {{eventType, true, u'x', 0x58}}; }

const std::vector<WaitCase> kWaitCases{
    {"ALetterWithAGraveIsOneKey", {down(u'\u00e0', 0x30), down(u'5', 0x35)}, 1, U'\u00e0'},
    {"ACyrillicLetterIsOneKey", {down(u'\u0436', 0xBA), down(u'5', 0x35)}, 1, U'\u0436'},
    {"AnArrowIsOneKey", {down(0, 0x26), down(u'5', 0x35)}, 1, 0},
    {"ASurrogatePairIsOneKey",
     {down(0xD83D), up(0xD83D), down(0xDE00), down(u'5')},
     3,
     U'\U0001F600'},
    {"ReleasesAreNone", {up(u'\r', 0x0D), up(u'x', 0x58), down(u'y', 0x59)}, 3, U'y'},
    // Events of the other kinds, each with what a key's fields would hold (they hold nothing
    // of the kind).
    {"FocusMenuMouseAndBufferSizeEventsAreNone",
     {ofType(0x0010), ofType(0x0008), ofType(0x0002), ofType(0x0004), down(u'y', 0x59)},
     5,
     U'y'},
    {"AnEventOfATypeWindowsMayAddIsNone", {ofType(0x0020), down(u'y', 0x59)}, 2, U'y'},
    {"APairBrokenByAnotherKeyEndsAtThatKey", {down(0xD83D), down(u'x', 0x58)}, 2, U'x'},
    {"APairBrokenByASecondHighSurrogateEndsAtIt",
     {down(0xD83D), down(0xD83D), down(0xDE00)},
     2,
     0xD83D},
    // A key that gives no unit between the halves, as a modifier's or an arrow's, does not
    // break the pair.
    {"AKeyOfNoUnitBetweenAPairsHalvesIsNone",
     {down(0xD83D), down(0, 0x26), down(0xDE00), down(u'5')},
     3,
     U'\U0001F600'},
    {"ALowSurrogateAloneIsAKey", {down(0xDE00), down(u'x', 0x58)}, 1, 0xDE00},
    {"AnEventOfNoKeyIsNone", {down(0, 0), down(u'x', 0x58)}, 2, U'x'},
    {"ModifiersAndLocksAloneAreNone",
     {down(0, 0x10), down(0, 0xA0), down(0, 0xA1), down(0, 0x11), down(0, 0xA2), down(0, 0xA3),
      down(0, 0x12), down(0, 0xA4), down(0, 0xA5), down(0, 0x14), down(0, 0x5B), down(0, 0x5C),
      down(0, 0x90), down(0, 0x91), down(u'X', 0x58), down(u'5', 0x35)},
     15,
     U'X'},
    {"AnInputThatCannotBeReadEndsTheWait", {}, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Events, KeyWaits, testing::ValuesIn(kWaitCases), CaseTitle());

// The console's input has ended once Ctrl-Z at a line's start is read, and not before: from
// then on no wait waits.
TEST_F(WindowsIoTest, TheConsolesInputHasEndedOnlyAfterCtrlZ) {
  unitPieces = {u"2\r\n", u"\x1a\r\n"};
  ConsoleInput input;
  std::vector<char> buffer(64);
  EXPECT_EQ(input.read(buffer.data(), buffer.size(), kFakeCalls), 2U);
  EXPECT_FALSE(input.ended());
  EXPECT_EQ(input.read(buffer.data(), buffer.size(), kFakeCalls), 0U);
  EXPECT_TRUE(input.ended());
}

// Tab on the console, where a prompt completes: the reads the program asks for, what it writes
// on the console, and the line it hands on. Each piece is what the operator types up to the
// read's end, a Tab or Enter.
struct ConsoleTabCase {
  std::string title;
  std::vector<std::u16string> typed;
  std::vector<FakeEvent> events;  // the key that answers a question
  ConsoleWindow window;
  std::vector<ConsoleRead> reads;
  std::u16string written;
  std::string handedOn;
};

void PrintTo(const ConsoleTabCase& tab, std::ostream* out) { *out << tab.title; }

class TabOnTheConsole : public WindowsIoTest, public testing::WithParamInterface<ConsoleTabCase> {};

void namesOf(std::string_view text, const std::function<bool(std::string_view)>& take) {
  for (const char* name : {"Bob", "Kim Lee", "Kim Low", "Kimberly", "Mary", "Mary Ann", "Maryanne",
                           "Zo\xc3\xab", "\xf0\x9f\x98\x80 Joy"}) {
    const std::string_view candidate(name);
    if (candidate.substr(0, text.size()) == text && !take(candidate)) return;
  }
}
const CompletionCandidates kNames = namesOf;

TEST_P(TabOnTheConsole, CompletesTheLineAndReadsOn) {
  const ConsoleTabCase& tab = GetParam();
  unitPieces = tab.typed;
  events = tab.events;
  window = tab.window;
  ConsoleInput input;
  input.completeWith(kNames, "Name: ");
  std::vector<char> buffer(256);
  const std::size_t count = input.read(buffer.data(), buffer.size(), kFakeCalls);
  EXPECT_EQ(std::string(buffer.data(), count), tab.handedOn);
  EXPECT_EQ(consoleReads, tab.reads);
  EXPECT_EQ(writtenUnits, tab.written);
}

// Windows 30 columns wide, 25 rows high and one.
constexpr ConsoleWindow kWindow{0, 0, 29, 24};
constexpr ConsoleWindow kOneRow{0, 7, 29, 7};

const std::vector<ConsoleTabCase> kConsoleTabCases{
    {"OneCandidate", {u"Bo\t", u"\r\n"}, {}, kWindow, {{u"", true}, {u"Bob", true}}, u"b", "Bob\n"},
    {"BeyondTheBasicPlaneAndBack",
     {u"Z\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Zo\u00eb", true}},
     u"o\u00eb",
     "Zo\xc3\xab\n"},
    {"SeveralGrowToTheirCommonBeginning",
     {u"M\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Mary", true}},
     u"ary",
     "Mary\n"},
    {"ASecondTabListsThemAndTheLineAgain",
     {u"Mary\t", u"\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Mary", true}, {u"Mary", true}},
     u"\r\nMary      Mary Ann  Maryanne\r\nName: Mary",
     "Mary\n"},
    {"ATabThatCompletedThenListsThem",
     {u"Mar\t", u"\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Mary", true}, {u"Mary", true}},
     u"y\r\nMary      Mary Ann  Maryanne\r\nName: Mary",
     "Mary\n"},
    {"TypingBetweenTabsIsNoSecondTab",
     {u"K\t", u" L\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Kim", true}, {u"Kim L", true}},
     u"im",
     "Kim L\n"},
    {"ATextBeyondTheBasicPlane",
     {u"\xd83d\xde00\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"\xd83d\xde00 Joy", true}},
     u" Joy",
     "\xf0\x9f\x98\x80 Joy\n"},
    {"MoreThanTheWindowAsksAndYesLists",
     {u"Mary\t", u"\t", u"\r\n"},
     {down(u'y', 0x59)},
     kOneRow,
     {{u"", true}, {u"Mary", true}, {u"Mary", true}},
     u"\r\nDisplay all 3 possibilities? (y or n)\r\nMary      Mary Ann  Maryanne\r\nName: Mary",
     "Mary\n"},
    {"MoreThanTheWindowAsksAndNoListsNothing",
     {u"Mary\t", u"\t", u"\r\n"},
     {down(u'n', 0x4E)},
     kOneRow,
     {{u"", true}, {u"Mary", true}, {u"Mary", true}},
     u"\r\nDisplay all 3 possibilities? (y or n)\r\nName: Mary",
     "Mary\n"},
    {"NoCandidateRingsTheBell",
     {u"Q\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Q", true}},
     u"\a",
     "Q\n"},
    {"TheFirstTabOnAnEmptyLineListsNothing",
     {u"\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"", true}},
     u"",
     "\n"},
    {"ASecondTabAfterANameTypedWholeListsNothing",
     {u"Bob\t", u"\t", u"\r\n"},
     {},
     kWindow,
     {{u"", true}, {u"Bob", true}, {u"Bob", true}},
     u"",
     "Bob\n"},
    // 28 columns and 2 rows, away from the buffer's corner: the list's row fills the one free.
    {"AListThatFillsTheWindowsFreeRowIsNotAskedAbout",
     {u"Mary\t", u"\t", u"\r\n"},
     {},
     {3, 5, 30, 6},
     {{u"", true}, {u"Mary", true}, {u"Mary", true}},
     u"\r\nMary      Mary Ann  Maryanne\r\nName: Mary",
     "Mary\n"},
};

INSTANTIATE_TEST_SUITE_P(Tabs, TabOnTheConsole, testing::ValuesIn(kConsoleTabCases), CaseTitle());

// A completion takes the read's room but for its last unit, which the rest of the line needs:
// here "Bo" Tab, completed to "Bob" in a read of 4 units, not in one of 3.
TEST_F(WindowsIoTest, ACompletionLeavesTheReadALastUnit) {
  for (const auto& [bufferSize, initial] :
       {std::pair{std::size_t{15}, u"Bob"}, std::pair{std::size_t{12}, u"Bo"}}) {
    unitPieces = {u"Bo\t", u"\r\n"};
    nextPiece = 0;
    handedOfPiece = 0;
    consoleReads.clear();
    ConsoleInput input;
    input.completeWith(kNames, "Name: ");
    std::vector<char> buffer(bufferSize);
    input.read(buffer.data(), buffer.size(), kFakeCalls);
    ASSERT_GE(consoleReads.size(), 2U) << bufferSize;
    EXPECT_EQ(consoleReads[1].initial, initial) << bufferSize;
  }
}

struct SizeCase {
  std::string title;
  bool told;
  ConsoleWindow window;
  std::size_t columns;
  std::size_t rows;
};

class WindowSizes : public WindowsIoTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizes, CountTheLastColumnAndRow) {
  windowTold = GetParam().told;
  window = GetParam().window;
  const ConsoleSize size = consoleSize(kFakeCalls);
  EXPECT_EQ(size.columns, GetParam().columns);
  EXPECT_EQ(size.rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizes,
                         testing::Values(SizeCase{"AtTheCorner", true, {0, 0, 119, 29}, 120, 30},
                                         SizeCase{"ScrolledDown", true, {2, 300, 41, 309}, 40, 10},
                                         SizeCase{"OneCell", true, {5, 7, 5, 7}, 1, 1},
                                         SizeCase{"NoneIsOne", true, {5, 7, 4, 6}, 1, 1},
                                         SizeCase{"NotTold", false, {0, 0, 9, 9}, 80, 25}),
                         CaseTitle());

// The wait shows its prompt and takes one key, until Ctrl-Z has ended the input: from then on
// it neither shows the prompt nor reads an event.
TEST_F(WindowsIoTest, TheWaitForAKeyEndsWithTheInput) {
  unitPieces = {u"2\r\n", u"\x1a\r\n"};
  events = {down(u'k', 0x4B), down(u'k', 0x4B)};
  int prompts = 0;
  const auto showPrompt = [&] {
    ++prompts;
    return true;
  };
  ConsoleInput input;
  std::vector<char> buffer(64);
  input.read(buffer.data(), buffer.size(), kFakeCalls);
  EXPECT_TRUE(input.waitForKey(showPrompt, kFakeCalls));
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(nextEvent, 1U);
  input.read(buffer.data(), buffer.size(), kFakeCalls);
  EXPECT_FALSE(input.waitForKey(showPrompt, kFakeCalls));
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(nextEvent, 1U);
}

// A prompt that could not be shown is not waited at.
TEST_F(WindowsIoTest, TheWaitForAKeyAfterAPromptThatFailedReadsNoKey) {
  events = {down(u'k', 0x4B)};
  const ConsoleInput input;
  EXPECT_FALSE(input.waitForKey([] { return false; }, kFakeCalls));
  EXPECT_EQ(nextEvent, 0U);
}

// A read that goes on with a line a read before it began knows no text before the cursor: the
// Tab is a character of the line, as where no prompt completes.
TEST_F(WindowsIoTest, TabOnlyWakesAReadThatBeginsALine) {
  unitPieces = {u"Bo", u"b\t", u"\r\n", u"x\r\n"};
  ConsoleInput input;
  std::vector<char> buffer(9);  // a read of 2 units at most
  std::string handedOn;
  input.completeWith([](std::string_view, const std::function<bool(std::string_view)>&) {}, "");
  for (std::size_t count; (count = input.read(buffer.data(), buffer.size(), kFakeCalls)) > 0;) {
    handedOn.append(buffer.data(), count);
  }
  EXPECT_EQ(handedOn, "Bob\t\nx\n");
  ASSERT_GE(consoleReads.size(), 4U);
  EXPECT_TRUE(consoleReads[0].wakeOnTab);
  EXPECT_FALSE(consoleReads[1].wakeOnTab);
  EXPECT_TRUE(consoleReads[3].wakeOnTab);
}

}  // namespace
