// The line editor on a terminal: the keys typed at a name's prompt and the name stored, read
// back from the report; recall; a paste of any length kept whole; the terminal's mode as it
// was after the run, however it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/testing/terminal_screen.h"
#include "tests/support/case_title.h"
#include "tests/support/program_under_test.h"
#include "tests/support/pty_session.h"

namespace {

const std::string kPrompt = "Enter the number of your choice: ";
const std::string kWait = "Press any key to continue . . .";
const std::string kFirstName = "Enter employee first name: ";

class LineEditorOnATerminal : public testing::Test {
 protected:
  explicit LineEditorOnATerminal(const PtyStart& start = PtyStart())
      : LineEditorOnATerminal(programUnderTest(), start) {}
  LineEditorOnATerminal(const std::string& program, const PtyStart& start)
      : session(program, start), ownMode(modeOf(session.startMode())) {}

  // At the Factory menu, adds an employee whose first name is typed as `keys`.
  void addWithFirstNameKeys(const std::string& keys) {
    session.type("1\r");
    ASSERT_TRUE(session.readUntil(kFirstName));
    session.type(keys + "\r");
    ASSERT_TRUE(session.readUntil("last name: "));
    session.type("Lee\r");
    ASSERT_TRUE(session.readUntil(kWait));
    session.type("k");
    ASSERT_TRUE(session.readUntil(kPrompt));
  }

  void openFactoryMenu() {
    ASSERT_TRUE(session.readUntil(kPrompt));
    session.type("2\r");
    ASSERT_TRUE(session.readUntil(kPrompt));
  }

  // The report's lines, from the Factory menu.
  std::string report() {
    const std::size_t before = session.screen().size();
    session.type("5\r");
    EXPECT_TRUE(session.readUntil(kWait));
    const std::string screen = session.screen().substr(before);
    const std::string heading = "<Employee name> | <Hours Worked> | <Total Pay>\r\n";
    const std::size_t from = screen.find(heading);
    if (from == std::string::npos) return "";
    const std::size_t start = from + heading.size();
    return screen.substr(start, screen.find(kWait, start) - start);
  }

  PtySession session;
  std::string ownMode;
};

struct KeysCase {
  std::string title;
  std::string keys;
  std::string stored;  // as the report shows it
};

class TypedName : public LineEditorOnATerminal, public testing::WithParamInterface<KeysCase> {};

TEST_P(TypedName, IsStoredAsEdited) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys(GetParam().keys));
  EXPECT_EQ(report(), GetParam().stored + " Lee | 0 | 0\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedName,
    testing::Values(KeysCase{"HomeDeleteEnd",
                             "Bnn\x1b[H\x1b[3~"
                             "A\x1b[F",
                             "Ann"},
                    KeysCase{"Ss3HomeAndEnd",
                             "nn\x1bOH"
                             "A\x1bOFe",
                             "Anne"},
                    KeysCase{"TildeHomeAndEnd",
                             "nn\x1b[1~"
                             "A\x1b[4~"
                             "e\x1b[7~"
                             "x\x1b[8~"
                             "y",
                             "xAnney"},
                    KeysCase{"LeftRightAndBackspace", "Anxn\x1b[D\x1b[D\x1b[C\x7f", "Ann"},
                    KeysCase{"EmacsKeys",
                             "nn\x01"
                             "A\x05"
                             "e\x02\x02\x06\x08",
                             "Ane"},
                    KeysCase{"KillToEndAndStart", "Xx Ann\x1b[D\x1b[D\x1b[D\x15\x1b[F\x0b", "Ann"},
                    KeysCase{"KillWord", "Ann Bob\x17", "Ann"},
                    KeysCase{"ControlDDeletes", "Annx\x1b[D\x04", "Ann"},
                    KeysCase{"UnknownKeysInsertNothing", "A\x1b[1;2Cn\x1bOPn\x1bx\x18\t", "Ann"},
                    KeysCase{"ControlLeftAndRight",
                             "nn-Lee\x1b[1;5D\x1b[1;5D"
                             "A\x1b[1;5C"
                             "e",
                             "Anne-Lee"},
                    KeysCase{"RxvtControlLeftAndAltWordKeys",
                             "nn-Lee\x1bOd\x1b"
                             "bA\x1b"
                             "fe",
                             "Anne-Lee"},
                    KeysCase{"AltDThenYank",
                             "Ann-Bob\x1b[H\x1b"
                             "d\x1b[F\x19",
                             "-BobAnn"},
                    KeysCase{"AltBackspaceThenYank", "Ann-Bob\x1b\x7f\x1b[H\x19", "BobAnn-"},
                    KeysCase{"KillsInARowYankedAsOne", "Ann Bob\x17\x17\x19", "Ann Bob"},
                    KeysCase{"ControlEndAndControlHome",
                             "xAnny\x1b[D\x1b[1;5F\x1b[H\x1b[C\x1b[1;5H", "Ann"},
                    KeysCase{"ControlT", "nAn\x1b[H\x1b[C\x14", "Ann"},
                    KeysCase{"Undo", "Ann\x1b[Dx\x1f", "Ann"},
                    KeysCase{"ControlXControlU",
                             "Ann\x17"
                             "Bob\x18\x15\x18\x15",
                             "Ann"},
                    KeysCase{"InsertOverwrites", "Bob\x1b[H\x1b[2~Ann", "Ann"},
                    KeysCase{"MarkBeforeItsLetter", "\xcc\x81\x1b[HA", "A\xcc\x81"},
                    KeysCase{"ManyMarksOnALetter", "Anne\xcc\x81\xcc\x81\xcc\x81",
                             "Anne\xcc\x81\xcc\x81\xcc\x81"},
                    KeysCase{"BackspaceOverAMarkedLetter",
                             "Ann\xc3\xa9"
                             "e\xcc\x81\x7f\x7f",
                             "Ann"},
                    KeysCase{"LeftOverAWideCharacter",
                             "\xe5\xb1\xb1\x1b[D"
                             "A",
                             "A\xe5\xb1\xb1"},
                    KeysCase{"ByteThatIsNotUtf8", "Ann\xff", "Ann<FF>"},
                    KeysCase{"Override", "Ann\xe2\x80\xae", "Ann<U+202E>"},
                    KeysCase{"ControlLRedraws", "An\x0cn", "Ann"},
                    // Ctrl-K at the end kills nothing, and so Ctrl-W's kill is one of its own.
                    KeysCase{"AKillOfNothingIsNoKill",
                             "xk\x15"
                             "a\x0b\x17\x19",
                             "a"},
                    // "xy" typed before a lone mark, which joins the x: undone, the line
                    // is the mark and "ab" again, not half of the mark.
                    KeysCase{"UndoOfARunThatJoinedAMark",
                             "\xcc\x81"
                             "ab\x01xy\x1f",
                             "\xcc\x81"
                             "ab"},
                    // Alt-D's undo leaves the cursor after the letter it puts back.
                    KeysCase{"TypedAfterAnUndoneKill",
                             "a\x1b[D\x1b"
                             "d\x1f"
                             "x",
                             "ax"}),
    CaseTitle());

// Tab at the name prompts completes from the category's register: its live names alone, without
// a trace of the tree; what is completed is searched, deleted and updated as if typed whole.
class NamesCompletedWithTab : public LineEditorOnATerminal {
 protected:
  explicit NamesCompletedWithTab(const PtyStart& start = PtyStart())
      : LineEditorOnATerminal(start) {}

  // At the Factory menu, chooses `option` and gives the names typed as `firstKeys` and
  // `lastKeys`, each ended by Enter; waits for what the option says.
  void answer(const std::string& option, const std::string& firstKeys, const std::string& lastKeys,
              const std::string& said) {
    session.type(option + "\r");
    ASSERT_TRUE(session.readUntil(kFirstName));
    session.type(firstKeys + "\r");
    ASSERT_TRUE(session.readUntil(kLastName));
    session.type(lastKeys + "\r");
    ASSERT_TRUE(session.readUntil(said));
  }

  void goOn() {
    ASSERT_TRUE(session.readUntil(kWait));
    session.type("k");
    ASSERT_TRUE(session.readUntil(kPrompt));
  }

  const std::string kLastName = "Enter employee last name: ";
};

TEST_F(NamesCompletedWithTab, FindsDeletesAndUpdatesTheRegistersLiveNames) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  for (const auto& [first, last] :
       std::vector<std::pair<std::string, std::string>>{{"Mary", "Smith"},
                                                        {"Bob", "Ray"},
                                                        {"Mary Ann", "Lee"},
                                                        {"Mark", "Ray"},
                                                        {"Zo\xc3\xab", "M\xc3\xbcller"}}) {
    ASSERT_NO_FATAL_FAILURE(answer("1", first, last, "successfully inserted."));
    ASSERT_NO_FATAL_FAILURE(goOn());
  }
  ASSERT_NO_FATAL_FAILURE(answer("2", "Mark", "Ray", "successfully deleted."));
  ASSERT_NO_FATAL_FAILURE(goOn());

  // Bo: Bob alone; then his one last name.
  const std::size_t beforeTheSearch = session.screen().size();
  ASSERT_NO_FATAL_FAILURE(answer("3", "Bo\t", "\t", "Name: Bob Ray\r\n"));
  const std::string search = session.screen().substr(beforeTheSearch);
  EXPECT_EQ(search.find("Went to the"), search.find("Went to the", search.find("Ray\r\n")))
      << "a trace before the search's own";
  ASSERT_NO_FATAL_FAILURE(goOn());

  // Ma: Mary, and not the deleted Mark; after Mary, a second Tab lists the two last names and
  // asks again.
  session.type("3\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type("Ma\t\r");
  ASSERT_TRUE(session.readUntil(kLastName));
  session.type("\t\t");
  ASSERT_TRUE(session.readUntil("\r\nAnn Lee  Smith\r\n" + kLastName));
  session.type("S\t\r");
  ASSERT_TRUE(session.readUntil("Name: Mary Smith\r\n"));
  ASSERT_NO_FATAL_FAILURE(goOn());

  ASSERT_NO_FATAL_FAILURE(answer("2", "Z\t", "\t", "successfully deleted."));
  ASSERT_NO_FATAL_FAILURE(goOn());
  session.type("4\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type("Mary A\t\r");  // up to the end of the word: Mary Ann
  ASSERT_TRUE(session.readUntil(kLastName));
  session.type("\t\r");
  ASSERT_TRUE(session.readUntil("new hours worked: "));
  session.type("40\r");
  ASSERT_TRUE(session.readUntil("successfully updated."));
  ASSERT_NO_FATAL_FAILURE(goOn());
  EXPECT_EQ(report(),  // pre-order, without the deleted Mark Ray and Zoë Müller
            "Mary Ann Lee | 40 | 200\r\nBob Ray | 0 | 0\r\nMary Smith | 0 | 0\r\n");
}

// The last names complete after the first name as it is stored, without the spaces around it;
// once the name is entered, no prompt after it completes its last names.
TEST_F(NamesCompletedWithTab, CompleteFromTheTrimmedFirstNameAndAtItsPromptAlone) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(answer("1", "Bob", "Ray", "successfully inserted."));
  ASSERT_NO_FATAL_FAILURE(goOn());
  ASSERT_NO_FATAL_FAILURE(answer("3", " Bob ", "\t", "Name: Bob Ray\r\n"));
  ASSERT_NO_FATAL_FAILURE(goOn());
  session.type("\t");  // at the menu's choice
  EXPECT_EQ(report(), "Bob Ray | 0 | 0\r\n");
}

// On a terminal 8 columns wide and 2 rows high, Mark and Mary do not fit the row below the
// prompt: Tab asks first. A resize draws the question again, and the next key still answers it.
class CompletionQuestion : public NamesCompletedWithTab {
 protected:
  CompletionQuestion() : NamesCompletedWithTab(smallTerminal()) {}
  static PtyStart smallTerminal() {
    PtyStart start;
    start.columns = 8;
    start.rows = 2;
    return start;
  }
};

TEST_F(CompletionQuestion, IsAskedAgainAfterAResizeAndAnswered) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(answer("1", "Mary", "Lee", "successfully inserted."));
  ASSERT_NO_FATAL_FAILURE(goOn());
  ASSERT_NO_FATAL_FAILURE(answer("1", "Mark", "Lee", "successfully inserted."));
  ASSERT_NO_FATAL_FAILURE(goOn());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type("Ma\t\t");
  const std::string question = "Display all 2 possibilities? (y or n)";
  ASSERT_TRUE(session.readUntil(question));
  session.resize(9);
  ASSERT_TRUE(session.readUntil(question));
  session.type("y");
  ASSERT_TRUE(session.readUntil("Mark\r\nMary\r\n"));
  session.type("x\r");
  ASSERT_TRUE(session.readUntil(kLastName));
  session.type("Lee\r");
  ASSERT_NO_FATAL_FAILURE(goOn());
  EXPECT_EQ(report(), "Marx Lee | 0 | 0\r\nMark Lee | 0 | 0\r\nMary Lee | 0 | 0\r\n");  // pre-order
}

// At 20 columns Ctrl-R's prompt reaches the row's end where a wide character of its text
// begins the next row, after a blank cell: Ctrl-G draws the prompt back over all of it.
class NarrowTerminal : public LineEditorOnATerminal {
 protected:
  NarrowTerminal() : LineEditorOnATerminal(twentyColumns()) {}
  static PtyStart twentyColumns() {
    PtyStart start;
    start.columns = 20;
    return start;
  }
};

TEST_F(NarrowTerminal, DrawsTheLineBackOverASearchPromptWithAWideCharacterAtARowsEnd) {
  const std::string dragon = "\xe9\xbe\x99";  // U+9F99, two columns
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys(dragon));
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  // Each key drawn before the next is typed.
  session.type("\x12");
  ASSERT_TRUE(session.readUntil("(reverse-i-search)`': "));
  session.type(dragon);
  ASSERT_TRUE(session.readUntil(dragon + "': " + dragon));
  session.type("\x07Q");
  ASSERT_TRUE(session.readUntil("Q"));
  TerminalScreen screen(20);
  screen.write(session.screen());
  ASSERT_GE(screen.cursorRow(), 1U);
  EXPECT_EQ(screen.row(screen.cursorRow() - 1), "Enter employee first");
  EXPECT_EQ(screen.row(screen.cursorRow()), " name: Q");
  EXPECT_EQ(screen.rowCount(), screen.cursorRow() + 1);
  EXPECT_EQ(screen.cursorColumn(), 8U);
}

// Keys typed one at a time, each read on its own, as an operator types them.
TEST_F(LineEditorOnATerminal, TakesKeysTypedOneAtATime) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  for (const std::string key : {"B", "n", "\x1b[D", "\x7f", "A", "\x1b[F", "n"}) {
    session.type(key);
    ASSERT_TRUE(session.readMore());  // what the key drew: it has been read
  }
  session.type("\r");
  ASSERT_TRUE(session.readUntil("last name: "));
  session.type("L");
  ASSERT_TRUE(session.readMore());
  session.type("ee\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_EQ(report(), "Ann Lee | 0 | 0\r\n");
}

// The terminal's own editing characters, as stty sets them before the run, are the editor's too.
class LineEditorWithTheTerminalsOwnKeys : public LineEditorOnATerminal {
 protected:
  LineEditorWithTheTerminalsOwnKeys() : LineEditorOnATerminal(ownKeys()) {}

  static PtyStart ownKeys() {
    PtyStart start;
    start.changeMode = [](termios& mode) {
      mode.c_cc[VERASE] = 0x18;   // Ctrl-X
      mode.c_cc[VKILL] = 0x07;    // Ctrl-G
      mode.c_cc[VWERASE] = 0x14;  // Ctrl-T
    };
    return start;
  }
};

TEST_F(LineEditorWithTheTerminalsOwnKeys, TakesTheTerminalsEraseKillAndWordEraseCharacters) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(
      addWithFirstNameKeys("Xyz\x07"
                           "Bob Ann\x14"
                           "Annx\x18"));
  EXPECT_EQ(report(), "Bob Ann Lee | 0 | 0\r\n");
}

// Up walks the lines typed at the same prompt, latest first; the menus' choices are theirs.
TEST_F(LineEditorOnATerminal, RecallsTheLinesOfEachPrompt) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys("Ann"));
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys("Bob"));
  session.type("\x1b[A\r");  // the menu's last choice, 1: Add an Employee
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type("\x1b[A\x1b[A\r");  // Ann, not the last names' Lee
  ASSERT_TRUE(session.readUntil("last name: "));
  session.type("Cy\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_EQ(report(), "Ann Lee | 0 | 0\r\nAnn Cy | 0 | 0\r\nBob Lee | 0 | 0\r\n");  // pre-order
}

// Lines typed ahead are each taken at their own prompt and shown once, where they are read.
// Ctrl-R, Page Up and F8 find the names typed earlier at the same prompt.
TEST_F(LineEditorOnATerminal, SearchesTheLinesOfThePrompt) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys("Robert"));
  ASSERT_NO_FATAL_FAILURE(
      addWithFirstNameKeys("\x12ob\x05"
                           "a"));
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys("R\x1b[5~\x1b[F\x7fo"));
  ASSERT_NO_FATAL_FAILURE(addWithFirstNameKeys("Rob\x1b[19~\x1b[19~\x1b[F\x7fs"));
  // "Rz" fails and keeps the z, which Backspace takes back: "Ra" fails too, on Roberts.
  ASSERT_NO_FATAL_FAILURE(
      addWithFirstNameKeys("\x12Rz\x7f"
                           "a\x05x"));
  const std::string names = report();
  for (const std::string name : {"Robert", "Roberta", "Roberto", "Roberts", "Robertsx"}) {
    EXPECT_NE(names.find(name + " Lee | 0 | 0\r\n"), std::string::npos) << name << " in\n" << names;
  }
  EXPECT_EQ(names.find("reverse-i-search)"), std::string::npos);
}

TEST_F(LineEditorOnATerminal, TakesLinesTypedAheadEachAtItsPromptAndShowsThemOnce) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("2\r1\rZed\rQuill\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  const std::string& screen = session.screen();
  EXPECT_NE(screen.find(kFirstName + "Zed\r\n"), std::string::npos);
  EXPECT_NE(screen.find("last name: Quill\r\n"), std::string::npos);
  EXPECT_EQ(screen.find("Zed"), screen.rfind("Zed"));
  EXPECT_EQ(report(), "Zed Quill | 0 | 0\r\n");
}

// A name pasted whole, far longer than the terminal's own line buffer, is kept whole.
TEST_F(LineEditorOnATerminal, KeepsAPastedMebibyteNameWhole) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  const std::string name(std::size_t{1} << 20, 'a');
  const auto longer = std::chrono::minutes(2);  // for an emulator, or a sanitizer's build
  session.type(name + "\rLee\r");
  ASSERT_TRUE(session.readUntil(kWait, longer));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("5\r");
  EXPECT_TRUE(session.readUntil("\r\n" + name + " Lee | 0 | 0\r\n", longer));
}

// A field of /proc/PID/status, in KiB.
std::size_t statusKib(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
  }
  ADD_FAILURE() << "no " << field << " in the status of " << pid;
  return 0;
}

// A long name added, and the report shown: at the prompt after it, the program holds no more
// than the same session's peak through a pipe and the history's copy of the name. The rest of
// what the editor needed for it, and the program freed, is the system's again.
TEST_F(LineEditorOnATerminal, GivesBackWhatALongNameTookOnceTheReportIsShown) {
#if defined(CARROWICK_SANITIZE) || defined(CARROWICK_UNDER_EMULATOR)
  GTEST_SKIP() << "the sanitizers' memory, or an emulator's, is not the program's";
#endif
  constexpr std::size_t kNameKib = 4096;
  const std::string name(kNameKib * 1024, 'x');
  const std::string reported = "\r\n" + name + " Lee | 0 | 0\r\n";
  const auto longer = std::chrono::minutes(2);
  PtyStart throughAPipe;
  throughAPipe.inputThroughAPipe = true;
  PtySession piped(programUnderTest(), throughAPipe);
  piped.type("2\n1\n" + name + "\nLee\n5\n");
  ASSERT_TRUE(piped.readUntil(reported, longer));
  ASSERT_TRUE(piped.readUntil(kPrompt));
  const std::size_t pipesPeak = statusKib(piped.pid(), "VmHWM");

  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type(name + "\rLee\r");
  ASSERT_TRUE(session.readUntil(kWait, longer));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("5\r");
  ASSERT_TRUE(session.readUntil(reported, longer));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_LE(statusKib(session.pid(), "VmRSS"), pipesPeak + kNameKib + 1024)
      << "the pipe's peak: " << pipesPeak << " KiB";
}

// A terminal made narrower while a line is typed: the prompt and the line are drawn again, in
// the new width's rows: the cursor, back at the line's start, is then one row up from its end
// (at 80 columns, the two would share a row).
TEST_F(LineEditorOnATerminal, DrawsTheLineAgainWhenTheTerminalIsResized) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  const std::string line = "abcdefghijklmnopqrst";  // to cell 47, row 2 at 20 columns
  session.type(line + "\x1b[H");
  ASSERT_TRUE(session.readUntil(line));
  ASSERT_TRUE(session.readUntil("\x1b[20D"));  // Home, at 80 columns
  session.resize(20);                          // the kernel tells the program with SIGWINCH
  EXPECT_TRUE(session.readUntil("\x1b[J" + kFirstName + line + "\x1b[A"))
      << testing::PrintToString(session.screen());
}

// A stop or a resize that comes once the editor has seen to the signals, and before it waits
// for the next key, is taken at once, not at the key after: the program built with wait pauses
// halts there until a byte is typed, which it takes (tests/support/wait_point_pauses.cpp).
class SignalBeforeTheWaitForAKey : public LineEditorOnATerminal {
 protected:
  SignalBeforeTheWaitForAKey()
      : LineEditorOnATerminal(CARROWICK_PROGRAM_WITH_WAIT_PAUSES, pausedJob()) {}

  static PtyStart pausedJob() {
    PtyStart start;
    start.asShellJob = true;
    start.environment = {"CARROWICK_PAUSE_AT=keyAwaited"};
    return start;
  }
};

TEST_F(SignalBeforeTheWaitForAKey, StopIsTakenAtOnce) {
  ASSERT_TRUE(session.readUntil(kPrompt + "[paused at keyAwaited]"));
  kill(session.pid(), SIGTSTP);
  session.type("x");  // ends the pause
  EXPECT_TRUE(session.waitForStop());
}

TEST_F(SignalBeforeTheWaitForAKey, ResizeIsTakenAtOnce) {
  ASSERT_TRUE(session.readUntil(kPrompt + "[paused at keyAwaited]"));
  session.resize(20);
  session.type("x");  // ends the pause
  EXPECT_TRUE(session.readUntil("\x1b[J" + kPrompt)) << testing::PrintToString(session.screen());
}

// Ctrl-D on an empty line ends the input, and the program leaves as at the end of a pipe's: no
// wait it passes on its way out waits for a key, nor asks for one.
TEST_F(LineEditorOnATerminal, AfterControlDNoWaitWaits) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  const std::size_t atTheEnd = session.screen().size();
  session.type("\x04");
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.screen().find(kWait, atTheEnd), std::string::npos)
      << testing::PrintToString(session.screen().substr(atTheEnd));
}

// However the run ends, the terminal has its own mode back.
TEST_F(LineEditorOnATerminal, GivesTheTerminalItsModeBackAtTheEnd) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_NE(modeOf(session.mode()), ownMode);
  session.type("0\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(modeOf(session.mode()), ownMode);
}

class EndingSignalAtAPrompt : public LineEditorOnATerminal,
                              public testing::WithParamInterface<int> {};

TEST_P(EndingSignalAtAPrompt, GivesTheTerminalItsModeBack) {
  ASSERT_TRUE(session.readUntil(kPrompt));
  session.type("Ann");
  ASSERT_TRUE(session.readUntil("Ann"));
  if (GetParam() == SIGINT) {
    session.type("\x03");  // Ctrl-C
  } else {
    kill(session.pid(), GetParam());
  }
  const int status = session.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_EQ(modeOf(session.mode()), ownMode);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalAtAPrompt,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT), SignalTitle());

// Stopped with Ctrl-Z in the middle of a line, the shell has the terminal in its own mode;
// continued, the prompt and the line are drawn again, and the line goes on being edited at
// the cursor.
class LineEditorInAJob : public LineEditorOnATerminal {
 protected:
  LineEditorInAJob() : LineEditorOnATerminal(asShellJob()) {}

  static PtyStart asShellJob() {
    PtyStart start;
    start.asShellJob = true;
    return start;
  }
};

TEST_F(LineEditorInAJob, AfterAStopDrawsThePromptAndTheLineAgain) {
  ASSERT_NO_FATAL_FAILURE(openFactoryMenu());
  session.type("1\r");
  ASSERT_TRUE(session.readUntil(kFirstName));
  session.type("Ann\x1b[D");
  ASSERT_TRUE(session.readUntil("\x1b[D"));
  session.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(session.waitForStop());
  EXPECT_EQ(modeOf(session.mode()), ownMode);
  kill(session.pid(), SIGCONT);
  EXPECT_TRUE(session.readUntil("\n" + kFirstName + "Ann\x1b[D"));
  session.type("e\r");
  ASSERT_TRUE(session.readUntil("last name: "));
  session.type("Lee\r");
  ASSERT_TRUE(session.readUntil(kWait));
  session.type("k");
  ASSERT_TRUE(session.readUntil(kPrompt));
  EXPECT_EQ(report(), "Anen Lee | 0 | 0\r\n");
}

}  // namespace
