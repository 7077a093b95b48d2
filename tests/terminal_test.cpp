// The program on a terminal: the screen is cleared before every menu, every wait takes one key
// press in a mode without echo or line buffering, and the terminal gets its own mode back
// after the key, and when a signal ends or stops the program during a wait.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bitset>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/case_title.h"
#include "tests/support/own_temp_file.h"
#include "tests/support/program_run.h"
#include "tests/support/program_under_test.h"
#include "tests/support/pty_session.h"
#include "tests/support/read_file.h"

namespace {

const std::string kClear = "\x1b[H\x1b[2J\x1b[3J";
const std::string kPrompt = "Enter the number of your choice: ";
const std::string kWait = "Press any key to continue . . .";

// Whether the terminal has the very mode it had when the program started.
bool inOwnMode(const PtySession& session) {
  return modeOf(session.mode()) == modeOf(session.startMode());
}

bool inKeyMode(const termios& mode) {
  return (mode.c_lflag & ECHO) == 0 && (mode.c_lflag & ICANON) == 0;
}

// Whether the terminal enters the key-press mode, within the session's patience.
bool becomesKeyMode(const PtySession& session) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (inKeyMode(session.mode())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Whether the program wrote nothing after the last wait's prompt, as it must when a signal
// ends it there: only a stop ends the prompt's line. (An emulator may report the signal
// there, on standard error: that is not the program's.)
bool nothingAfterThePrompt(const std::string& screen) {
  const auto prompt = screen.rfind(kWait);
  if (prompt == std::string::npos) return false;
  const std::string after = screen.substr(prompt + kWait.size());
  return after.empty() || after.rfind("qemu: ", 0) == 0;
}

// Counts the places where `text` stands in `screen`.
int countOf(const std::string& screen, const std::string& text) {
  int count = 0;
  for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
    ++count;
  }
  return count;
}

// Opens the Factory menu and chooses an unknown option, which waits for a key.
void chooseAnUnknownFactoryOption(PtySession& session) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("2\r");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("9\r");
}

PtyStart startedAs(bool asShellJob, const std::vector<int>& ignoredSignals) {
  PtyStart start;
  start.asShellJob = asShellJob;
  start.ignoredSignals = ignoredSignals;
  return start;
}

// For the program built with wait pauses: started as `start` says, paused at `point`.
PtyStart pausedAt(const std::string& point, PtyStart start) {
  start.environment = {"CARROWICK_PAUSE_AT=" + point};
  return start;
}

class Terminal : public testing::Test {
 protected:
  // Up to the prompt of the wait after an unknown option of the Factory menu.
  void reachAWait() {
    ASSERT_NO_FATAL_FAILURE(chooseAnUnknownFactoryOption(session));
    ASSERT_TRUE(session.readUntil(kWait));
  }

  // Opens the Factory menu, chooses the option and gives the two names it asks for.
  void nameAnEmployeeFor(const std::string& option, const std::string& first,
                         const std::string& last) {
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type("2\r");
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type(option + "\r");
    ASSERT_TRUE(session.readUntil("first name: "));
    session.type(first + "\r");
    ASSERT_TRUE(session.readUntil("last name: "));
    session.type(last + "\r");
  }

  explicit Terminal(const PtyStart& start = PtyStart()) : session(programUnderTest(), start) {}
  Terminal(const std::string& program, const PtyStart& start) : session(program, start) {}

  PtySession session;
};

TEST_F(Terminal, ClearsBeforeEachScreenAndTakesOneKeyPerWait) {
  reachAWait();
  EXPECT_EQ(session.screen().rfind(kClear + "Carrowick v1.0\r\n", 0), 0U);
  EXPECT_NE(session.screen().find(kClear + "Manage Factory Workers\r\n"), std::string::npos)
      << testing::PrintToString(session.screen());
  EXPECT_TRUE(inKeyMode(session.mode()));

  session.type("\x1b[A");  // an arrow key: three bytes, one press
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_TRUE(inKeyMode(session.mode()));  // the line editor's, for the rest of the run
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("x");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("y");

  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.screen().find("Invalid choice"), std::string::npos);
  EXPECT_EQ(countOf(session.screen(), kClear), 4);
  EXPECT_EQ(countOf(session.screen(), kWait + "\r\n" + kClear), 2);
  EXPECT_EQ(countOf(session.screen(), kWait), 3);
  EXPECT_TRUE(inOwnMode(session));
}

// The menu's choices that lead to the menu under test.
struct MenuCase {
  std::string title;
  std::vector<std::string> choices;
};

class EveryMenu : public Terminal, public testing::WithParamInterface<MenuCase> {};

TEST_P(EveryMenu, WaitsForAKeyAfterAnInvalidChoice) {
  for (const std::string& choice : GetParam().choices) {
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type(choice + "\r");
  }
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("x\r");
  ASSERT_TRUE(session.readUntil("Error: Invalid choice, please enter a number.\r\n" + kWait));
  EXPECT_TRUE(becomesKeyMode(session));
}

INSTANTIATE_TEST_SUITE_P(Menus, EveryMenu,
                         testing::Values(MenuCase{"Main", {}}, MenuCase{"Category", {"2"}}),
                         CaseTitle());

// Keys typed before the wait begins, here together with the choice, are the wait's to take.
TEST_F(Terminal, AKeyTypedAheadOfTheWaitEndsIt) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("2\r");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("9\rk");
  ASSERT_TRUE(session.readUntil(kWait));
  EXPECT_TRUE(session.readUntil(kPrompt)) << testing::PrintToString(session.screen());
}

TEST_F(Terminal, OneEndOfInputAtTheHoursPromptIsInvalidDataAtOnce) {
  ASSERT_NO_FATAL_FAILURE(nameAnEmployeeFor("4", "Ann", "Lee"));
  ASSERT_TRUE(session.readUntil("new hours worked: "));
  session.type("\x04");  // Ctrl-D, once
  EXPECT_TRUE(session.readUntil("Error: Invalid data, Employee not updated.\r\n"));
}

// On a terminal each line is a read of its own, so the last name's first byte, 0xFF, is the
// first byte the input buffer hands out after a refill.
TEST_F(Terminal, AByteFFThatStartsAReadIsKeptInTheName) {
  ASSERT_NO_FATAL_FAILURE(nameAnEmployeeFor("1", "Ann", "\xffLee"));
  ASSERT_TRUE(session.readUntil("successfully inserted.\r\n" + kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("5\r");
  EXPECT_TRUE(session.readUntil("Ann <FF>Lee | 0 | 0\r\n"));  // shown, as on a terminal
}

struct KeyCase {
  std::string title;
  std::string key;
};

// Each key is typed together with "2" in one write while the program waits: the wait takes
// the key, and the 2 is left for the menu, where Enter makes it the Delete option.
class OneKeyPress : public Terminal, public testing::WithParamInterface<KeyCase> {};

TEST_P(OneKeyPress, LeavesWhatFollowsForTheMenu) {
  reachAWait();
  session.type(GetParam().key + "2");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("\r");
  EXPECT_TRUE(session.readUntil("Enter employee first name: "))
      << testing::PrintToString(session.screen());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OneKeyPress,
    testing::Values(KeyCase{"Letter", "x"}, KeyCase{"Utf8TwoBytes", "\xc3\xa9"},
                    KeyCase{"Utf8ThreeBytes", "\xe2\x82\xac"},
                    KeyCase{"Utf8FourBytes", "\xf0\x9f\x99\x82"}, KeyCase{"Arrow", "\x1b[A"},
                    KeyCase{"ControlArrow", "\x1b[1;5C"}, KeyCase{"FunctionKey", "\x1bOP"},
                    KeyCase{"AltAndALetter", "\x1bx"}, KeyCase{"LowestFinalByte", "\x1b[@"},
                    KeyCase{"InsertKey", "\x1b[2~"}, KeyCase{"ByteF8", "\xf8"},
                    KeyCase{"ByteFF", "\xff"}, KeyCase{"LoneContinuation80", "\x80"},
                    KeyCase{"LoneContinuationBF", "\xbf"}),
    CaseTitle());

// The start of a key whose rest never comes is a press of its own once the gap has passed: it
// ends the wait, and nothing of it is left for the menu.
class KeyCutShort : public Terminal, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCutShort, EndsThePressAfterTheGap) {
  reachAWait();
  session.type(GetParam().key);
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("2\r");
  EXPECT_TRUE(session.readUntil("Enter employee first name: "))
      << testing::PrintToString(session.screen());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCutShort,
                         testing::Values(KeyCase{"Escape", "\x1b"},
                                         KeyCase{"EscapeAndBracket", "\x1b["},
                                         KeyCase{"Utf8LeadByte", "\xc3"}),
                         CaseTitle());

// A key whose bytes arrive in two pieces, the rest within the gap after the first is read, is
// still one press: nothing of it is left for the menu. The program built with wait pauses holds
// the gap open until the rest is typed (tests/support/wait_point_pauses.cpp).
struct PiecesCase {
  std::string title;
  std::string first;
  std::string rest;
};

class KeyInTwoPieces : public Terminal, public testing::WithParamInterface<PiecesCase> {
 protected:
  KeyInTwoPieces() : Terminal(CARROWICK_PROGRAM_WITH_WAIT_PAUSES, pausedAt("keyGap", PtyStart())) {}
};

TEST_P(KeyInTwoPieces, IsOnePress) {
  reachAWait();
  session.type(GetParam().first);
  ASSERT_TRUE(session.readUntil("[paused at keyGap]"));
  session.type(GetParam().rest);
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  EXPECT_EQ(session.screen().find("Invalid choice"), std::string::npos)
      << testing::PrintToString(session.screen());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyInTwoPieces,
                         testing::Values(PiecesCase{"ArrowAfterEscape", "\x1b", "[A"},
                                         PiecesCase{"FinalByteAfterBracket", "\x1b[", "A"},
                                         PiecesCase{"Utf8Continuation", "\xc3", "\xa9"}),
                         CaseTitle());

// A signal in the first wait, and in a later one, after a wait has given every action back.
class EndingSignal : public Terminal, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EndingSignal, DuringAWaitEndsTheProgramWithTheTerminalInItsOwnMode) {
  const auto [signalNumber, inALaterWait] = GetParam();
  reachAWait();
  if (inALaterWait) {
    session.type("k");
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type("9\r");
    ASSERT_TRUE(session.readUntil(kWait));
    ASSERT_TRUE(becomesKeyMode(session));
  }
  ASSERT_TRUE(inKeyMode(session.mode()));
  kill(session.pid(), signalNumber);
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signalNumber);
  EXPECT_TRUE(inOwnMode(session));
  EXPECT_TRUE(nothingAfterThePrompt(session.screen())) << testing::PrintToString(session.screen());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Combine(testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& signalCase) {
                           return std::string(sigabbrev_np(std::get<0>(signalCase.param))) +
                                  (std::get<1>(signalCase.param) ? "InALaterWait"
                                                                 : "InTheFirstWait");
                         });

TEST_F(Terminal, ControlCDuringAWaitEndsTheProgramWithTheTerminalInItsOwnMode) {
  reachAWait();
  session.type("\x03");
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(inOwnMode(session));
  EXPECT_TRUE(nothingAfterThePrompt(session.screen())) << testing::PrintToString(session.screen());
}

class TerminalJob : public Terminal {
 protected:
  explicit TerminalJob(const std::vector<int>& ignoredSignals = {})
      : Terminal(startedAs(true, ignoredSignals)) {}
};

// What the program has written after `from` up to the moment it stopped.
std::string writtenUntilTheStop(PtySession& session, std::size_t from) {
  const std::string mark = "[stopped]";
  session.writeMark(mark);
  EXPECT_TRUE(session.readUntil(mark));
  const std::string screen = session.screen();
  return screen.substr(from, screen.rfind(mark) - from);
}

// Each stop ends the prompt's line, and no more, and gives the shell its mode; each continue
// takes up the key-press mode again and writes the prompt anew.
TEST_F(TerminalJob, StopDuringAWaitGivesTheShellItsModeAndTheWaitGoesOnAfterwards) {
  reachAWait();
  for (int stop = 1; stop <= 2; ++stop) {
    const std::size_t afterThePrompt = session.screen().rfind(kWait) + kWait.size();
    session.type("\x1a");  // Ctrl-Z
    ASSERT_TRUE(session.waitForStop()) << stop;
    EXPECT_TRUE(inOwnMode(session)) << stop;
    EXPECT_EQ(writtenUntilTheStop(session, afterThePrompt), "\r\n") << stop;
    const std::size_t afterTheStop = session.screen().size();
    kill(session.pid(), SIGCONT);
    EXPECT_TRUE(becomesKeyMode(session)) << stop;
    EXPECT_TRUE(session.readUntil(kWait)) << stop;
    // The continue wrote the prompt anew, and that is all.
    EXPECT_EQ(session.screen().substr(afterTheStop), kWait) << stop;
  }
  session.type("k");
  EXPECT_TRUE(session.readUntil(kPrompt));
  EXPECT_TRUE(inKeyMode(session.mode()));  // the line editor's
}

#ifdef CARROWICK_UNDER_EMULATOR
constexpr bool kUnderAnEmulator = true;
#else
constexpr bool kUnderAnEmulator = false;
#endif

// The signals that the kernel lists under `field` ("SigIgn", "SigCgt") in the status of `pid`,
// the first signal at bit 0.
std::bitset<64> signalsOf(pid_t pid, const std::string& field) {
  const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
  const auto at = status.find("\n" + field + ":");
  if (at == std::string::npos) return {};
  return std::bitset<64>(std::stoull(status.substr(at + field.size() + 2), nullptr, 16));
}

// Started with the signal ignored, as under nohup or in a background job: the signal does
// nothing, in a wait or at a menu, and the program goes on to its normal end.
class IgnoredSignal : public TerminalJob, public testing::WithParamInterface<int> {
 protected:
  IgnoredSignal() : TerminalJob({GetParam()}) {}
};

TEST_P(IgnoredSignal, StaysIgnoredInAWaitAndAfterIt) {
  reachAWait();
  ASSERT_TRUE(inKeyMode(session.mode()));
  // With the mode on, the signal is still ignored, and no handler waits for it (an emulator's
  // own handlers are what the kernel shows of it).
  if (!kUnderAnEmulator) {
    EXPECT_TRUE(signalsOf(session.pid(), "SigIgn").test(static_cast<std::size_t>(GetParam() - 1)));
    EXPECT_FALSE(signalsOf(session.pid(), "SigCgt").test(static_cast<std::size_t>(GetParam() - 1)));
  }
  kill(session.pid(), GetParam());
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));

  kill(session.pid(), GetParam());
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP), SignalTitle());

// A hang-up closes the terminal for good: the kernel sends SIGHUP and every later read and
// write on it fails. Under nohup the signal is ignored, so what ends the program is its own
// reading of the failed read as end of input, after which no wait waits or writes its prompt.
// In a wait, the prompt's line end is still to be written, and is lost, hence status 1; at the
// main menu, whose prompt shows, the end of input is the choice to exit, and nothing is left to
// write: status 0, as at a pipe's end. (Once hung up, the terminal's mode can no longer be
// read: the ending signals' restore of the mode is checked above, with the terminal still
// there.)
enum class HangUpPlace { atAMenu, inAWait, inAnEscapeSequence };

// In an escape sequence, the program built with wait pauses holds the gap for the rest of the
// key open, so that the hang-up comes within it.
class HangUpUnderNohup : public Terminal, public testing::WithParamInterface<HangUpPlace> {
 protected:
  HangUpUnderNohup()
      : Terminal(CARROWICK_PROGRAM_WITH_WAIT_PAUSES,
                 pausedAt("keyGap", startedAs(false, {SIGHUP}))) {}
};

TEST_P(HangUpUnderNohup, EndsTheProgramAsEndOfInput) {
  if (GetParam() == HangUpPlace::atAMenu) {
    ASSERT_TRUE(session.readUntil(kPrompt));
  } else {
    reachAWait();
  }
  if (GetParam() == HangUpPlace::inAnEscapeSequence) {
    session.type("\x1b[1");  // the start of a key, hung up within the gap for its rest
    ASSERT_TRUE(session.readUntil("[paused at keyGap]"));
  }
  session.hangUp();
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), GetParam() == HangUpPlace::atAMenu ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Places, HangUpUnderNohup,
                         testing::Values(HangUpPlace::atAMenu, HangUpPlace::inAWait,
                                         HangUpPlace::inAnEscapeSequence),
                         [](const testing::TestParamInfo<HangUpPlace>& place) {
                           switch (place.param) {
                             case HangUpPlace::atAMenu:
                               return "AtAMenu";
                             case HangUpPlace::inAWait:
                               return "InAWait";
                             case HangUpPlace::inAnEscapeSequence:
                               return "InAnEscapeSequence";
                           }
                           return "";
                         });

struct ShownName {
  std::string title;
  std::string typed;
  std::string shown;
};

// A name given with bytes that would steer the terminal, through a pipe (on the terminal the
// line editor takes such bytes as keys), with the output on the terminal. The terminal is raw,
// so that it shows exactly what the program writes.
class NameOnTheTerminal : public testing::TestWithParam<ShownName> {
 protected:
  NameOnTheTerminal() : session(programUnderTest(), pipedInputToARawTerminal()) {}

  static PtyStart pipedInputToARawTerminal() {
    PtyStart start;
    start.inputThroughAPipe = true;
    start.changeMode = [](termios& mode) { cfmakeraw(&mode); };
    return start;
  }

  PtySession session;
};

TEST_P(NameOnTheTerminal, IsShownNotObeyedInTheSearchAndTheReport) {
  const ShownName& name = GetParam();
  const std::string typedName = name.typed + "\nLee\n";
  session.type("2\n1\n" + typedName + "3\n" + typedName + "5\n0\n0\n");
  ASSERT_EQ(session.waitForEnd(), 0);

  std::string screen = session.screen();
  for (auto at = screen.find(kClear); at != std::string::npos; at = screen.find(kClear, at)) {
    screen.erase(at, kClear.size());
  }
  EXPECT_EQ(countOf(screen, "\nName: " + name.shown + " Lee\n"), 1);
  EXPECT_EQ(countOf(screen, "\n" + name.shown + " Lee | 0 | 0\n"), 1);
  if (name.typed != name.shown) {
    EXPECT_EQ(screen.find(name.typed), std::string::npos);
  }
  for (const char c : screen) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << "control byte " << int{byte};
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOnTheTerminal,
    testing::Values(ShownName{"OscTitle",
                              "\x1b]0;owned\x07"
                              "Ann",
                              "^[]0;owned^GAnn"},
                    ShownName{"ClearScreen", "Ann\x1b[2J", "Ann^[[2J"},
                    ShownName{"CarriageReturn", "Ann\rBob", "Ann^MBob"},
                    ShownName{"Delete", "Ann\x7f", "Ann^?"},
                    ShownName{"C1InUtf8",
                              "Ann\xc2\x9b"
                              "2J",
                              "Ann<9B>2J"},
                    ShownName{"LoneCsiByte",
                              "Ann\x9b"
                              "2J",
                              "Ann<9B>2J"},
                    ShownName{"InvalidLeadByte",
                              "\xff"
                              "Ann",
                              "<FF>Ann"},
                    ShownName{"Accents",
                              "Zo\xc3\xab Ren\xc3\xa9"
                              "e",
                              "Zo\xc3\xab Ren\xc3\xa9"
                              "e"},
                    // Would lay out the hours and pay after it reversed.
                    ShownName{"RightToLeftOverride", "Ann\xe2\x80\xae", "Ann<U+202E>"},
                    ShownName{"EmbeddingAndIsolate",
                              "\xe2\x80\xab"
                              "Ann\xe2\x81\xa9",
                              "<U+202B>Ann<U+2069>"},
                    ShownName{"ByteOrderMarkAndLineSeparator",
                              "\xef\xbb\xbf"
                              "Ann\xe2\x80\xa8",
                              "<U+FEFF>Ann<U+2028>"},
                    ShownName{"MarksAndJoinersStay", "Ann\xe2\x80\x8f\xe2\x80\x8d\xd8\x9c",
                              "Ann\xe2\x80\x8f\xe2\x80\x8d\xd8\x9c"}),
    CaseTitle());

// Output lost at a wait's prompt, with the input still a terminal: the wait takes no key, the
// terminal has its own mode back, and the program ends at once with status 1 and the reason.
TEST(LostOutputOnATerminal, AFailedWaitPromptEndsTheRunInTheTerminalsOwnMode) {
  ProgramRunOptions piped;
  piped.input = "2\n";
  const std::string menus = runProgram(programUnderTest(), piped).output;
  // The main menu and the Factory menu, up to the prompt of the latter.
  const std::size_t beforeTheWait = menus.find(kPrompt, menus.find(kPrompt) + 1) + kPrompt.size();
  const std::string file = ownTempFile("lost_at_the_wait.out");
  PtyStart start;
  start.outputFile = file;
  start.outputFileSizeLimit = beforeTheWait;
  PtySession session(programUnderTest(), start);
  session.type("2\r9\r");  // an unknown option, which waits for a key
  EXPECT_TRUE(session.readUntil("carrowick: write error on standard output: File too large"));
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(inOwnMode(session));
  EXPECT_EQ(readFile(file), menus.substr(0, beforeTheWait));
}

// Polls `path` until `text` stands in it `count` times; false after the session's patience.
bool fileShows(const std::string& path, const std::string& text, int count) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (countOf(readFile(path), text) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Input on the terminal, output to a file: a stop and continue in a wait write nothing, for
// the line end and the prompt written anew are the terminal's alone.
TEST(StopWithOutputToAFile, WritesNothingToTheFile) {
  const std::string file = ownTempFile("stop_with_output_to_a_file.out");
  PtyStart start = startedAs(true, {});
  start.outputFile = file;
  PtySession session(programUnderTest(), start);
  ASSERT_TRUE(fileShows(file, kPrompt, 1));
  session.type("2\r");
  ASSERT_TRUE(fileShows(file, kPrompt, 2));
  session.type("9\r");
  ASSERT_TRUE(fileShows(file, kWait, 1));
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(session.waitForStop());
  kill(session.pid(), SIGCONT);
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("k");
  ASSERT_TRUE(fileShows(file, kPrompt, 3));
  session.type("0\r");  // back to the main menu, after a wait
  ASSERT_TRUE(fileShows(file, kWait, 2));
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("k");
  ASSERT_TRUE(fileShows(file, kPrompt, 4));
  session.type("0\r");  // the end, after a last wait
  ASSERT_TRUE(fileShows(file, kWait, 3));
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("k");
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(countOf(readFile(file), kWait), 3);
}

// Input on the terminal, output to a file: what is typed after a wait's key, in the same
// write, is the menu's.
TEST(KeysWithOutputToAFile, AfterAWaitsKeyAreTheMenus) {
  const std::string file = ownTempFile("keys_with_output_to_a_file.out");
  PtyStart start;
  start.outputFile = file;
  PtySession session(programUnderTest(), start);
  ASSERT_TRUE(fileShows(file, kPrompt, 1));
  session.type("2\r9\r");
  ASSERT_TRUE(fileShows(file, kWait, 1));
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("k9\r");  // the wait's key, then an unknown option that waits again
  EXPECT_TRUE(fileShows(file, kWait, 2));
}

// A stop that arrives in the middle of a wait, at a point where the program built with wait
// pauses halts until a byte is typed (tests/support/wait_point_pauses.cpp).
struct PausedWaitCase {
  std::string title;
  std::string point;
  bool inTheSecondWait;
};

class StopInAPausedWait : public testing::TestWithParam<PausedWaitCase> {
 protected:
  StopInAPausedWait()
      : session(CARROWICK_PROGRAM_WITH_WAIT_PAUSES,
                pausedAt(GetParam().point, startedAs(true, {}))) {}

  // Opens the Factory menu and chooses an unknown option, up to the pause in its wait; in the
  // second wait, after a first one gone through whole.
  void reachThePause() {
    const std::string pause = "[paused at " + GetParam().point + "]";
    ASSERT_NO_FATAL_FAILURE(chooseAnUnknownFactoryOption(session));
    ASSERT_TRUE(session.readUntil(pause));
    if (GetParam().inTheSecondWait) {
      session.type("g");
      ASSERT_TRUE(session.readUntil(kWait));
      session.type("k");
      ASSERT_TRUE(session.readUntil(kPrompt));
      session.type("9\r");
      ASSERT_TRUE(session.readUntil(pause));
    }
  }

  PtySession session;
};

// Before the prompt is written: the stop ends no line, and after the continue the prompt is
// written once, by the wait itself.
class StopBeforeThePrompt : public StopInAPausedWait {};

TEST_P(StopBeforeThePrompt, EndsNoLineAndThePromptShowsOnce) {
  ASSERT_NO_FATAL_FAILURE(reachThePause());
  const std::size_t atThePause = session.screen().size();
  kill(session.pid(), SIGTSTP);
  ASSERT_TRUE(session.waitForStop());
  EXPECT_EQ(writtenUntilTheStop(session, atThePause), "");
  const std::size_t afterTheStop = session.screen().size();
  kill(session.pid(), SIGCONT);
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("g");
  ASSERT_TRUE(session.readUntil(kWait));
  // Straight after the stop, the prompt, and no line end before it.
  EXPECT_EQ(session.screen().substr(afterTheStop, kWait.size()), kWait);
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_EQ(countOf(session.screen().substr(atThePause), kWait), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, StopBeforeThePrompt,
                         testing::Values(PausedWaitCase{"InTheFirstWait", "keyModeOn", false},
                                         PausedWaitCase{"InTheSecondWait", "keyModeOn", true}),
                         CaseTitle());

// While the prompt is being written the stop is held back; it takes effect once the prompt
// shows, so it ends the prompt's line, and the continue writes the prompt anew.
class StopWhileThePromptIsWritten : public StopInAPausedWait {};

TEST_P(StopWhileThePromptIsWritten, TakesEffectOnceItShows) {
  ASSERT_NO_FATAL_FAILURE(reachThePause());
  const std::size_t atThePause = session.screen().size();
  kill(session.pid(), SIGTSTP);
  session.type("g");
  ASSERT_TRUE(session.waitForStop());
  // The stop's line end straight after the pause, and no more until the continue.
  EXPECT_EQ(writtenUntilTheStop(session, atThePause), "\r\n");
  const std::size_t afterTheStop = session.screen().size();
  kill(session.pid(), SIGCONT);
  EXPECT_TRUE(session.readUntil(kWait));
  // Then the prompt anew, and that is all.
  EXPECT_EQ(session.screen().substr(afterTheStop), kWait)
      << testing::PrintToString(session.screen());
  ASSERT_TRUE(becomesKeyMode(session));
  session.type("k");
  EXPECT_TRUE(session.readUntil(kPrompt));
}

INSTANTIATE_TEST_SUITE_P(Waits, StopWhileThePromptIsWritten,
                         testing::Values(PausedWaitCase{"InTheFirstWait", "promptWritten", false}),
                         CaseTitle());

}  // namespace
