#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/keys.h"
#include "editor/testing/terminal_screen.h"
#include "tests/support/case_title.h"

namespace {

using Screen = TerminalScreen;

const std::string kPrompt = "P> ";

// Types `keys` into `editor`, key by key, drawing after each as the terminal glue does after a
// read; what the last draw wrote goes into `lastDrawn`.
LineEditor::Outcome typeKeys(LineEditor& editor, Screen& screen, const std::string& keys,
                             std::string* lastDrawn = nullptr) {
  LineEditor::Outcome outcome = LineEditor::Outcome::editing;
  for (std::string_view rest = keys; !rest.empty() && outcome == LineEditor::Outcome::editing;) {
    Key key;
    const std::size_t length = decodeKey(rest, true, EditingCharacters{}, key);
    outcome = editor.apply(key);
    rest.remove_prefix(length);
    std::string drawn;
    editor.draw(drawn);
    screen.write(drawn);
    if (lastDrawn != nullptr) *lastDrawn = drawn;
  }
  EXPECT_EQ(screen.unknownSequence(), "");
  return outcome;
}

// An editor begun at kPrompt on a screen that shows the prompt, `width` columns wide.
struct PromptOnScreen {
  explicit PromptOnScreen(std::size_t columns) : width(columns), screen(columns) { nextPrompt(); }
  LineEditor::Outcome type(const std::string& keys, std::string* lastDrawn = nullptr) {
    return typeKeys(editor, screen, keys, lastDrawn);
  }
  // The prompt again, after a line was entered.
  void nextPrompt() {
    screen.write(kPrompt);
    editor.begin(kPrompt, width);
  }
  // Each of `lines` entered at a prompt of its own, and the prompt after them.
  void enter(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      type(line + "\r");
      nextPrompt();
    }
  }

  std::size_t width;
  Screen screen;
  LineEditor editor;
};

// A stop, and the continue from a shell, as the terminal glue draws them.
void stopAndContinue(PromptOnScreen& on) {
  std::string drawn;
  on.editor.leave(drawn);
  on.screen.write(drawn + "$ fg\n");
  drawn.clear();
  on.editor.drawAgain(drawn);
  on.screen.write(drawn);
}

struct EditCase {
  std::string title;
  std::size_t width;
  std::string keys;
  std::string line;
  std::vector<std::string> rows;  // the screen, the prompt's row first
  std::size_t cursorRow;
  std::size_t cursorColumn;
};

class Editing : public testing::TestWithParam<EditCase> {};

TEST_P(Editing, GivesTheLineAndTheScreenShowsIt) {
  const EditCase& edit = GetParam();
  PromptOnScreen on(edit.width);
  on.type(edit.keys);
  EXPECT_EQ(on.editor.line(), edit.line);
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < on.screen.rowCount(); ++row) rows.push_back(on.screen.row(row));
  EXPECT_EQ(rows, edit.rows);
  EXPECT_EQ(on.screen.cursorRow(), edit.cursorRow);
  EXPECT_EQ(on.screen.cursorColumn(), edit.cursorColumn);
  EXPECT_EQ(on.editor.cursorColumn(), edit.cursorColumn);
}

const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kDelete = "\x1b[3~";
const std::string kAcute = "\xcc\x81";
const std::string kMountain = "\xe5\xb1\xb1";  // U+5C71, two columns
const std::string kDottedCircle = "\xe2\x97\x8c";
const std::string kWordLeft = "\x1b[1;5D";
const std::string kWordRight = "\x1b[1;5C";
const std::string kAltB =
    "\x1b"
    "b";
const std::string kAltF =
    "\x1b"
    "f";
const std::string kAltD =
    "\x1b"
    "d";
const std::string kAltBackspace = "\x1b\x7f";
const std::string kControlHome = "\x1b[1;5H";
const std::string kControlEnd = "\x1b[1;5F";
const std::string kInsert = "\x1b[2~";
const std::string kYank = "\x19";
const std::string kTranspose = "\x14";
const std::string kUndo = "\x1f";

INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    testing::Values(
        EditCase{"Typed", 20, "Ann", "Ann", {"P> Ann"}, 0, 6},
        EditCase{
            "HomeDeleteThenEnd", 20, "Bnn" + kHome + kDelete + "A" + kEnd, "Ann", {"P> Ann"}, 0, 6},
        EditCase{"LeftAndInsert", 20, "An" + kLeft + "n", "Ann", {"P> Ann"}, 0, 5},
        EditCase{"RightStopsAtTheEnd",
                 20,
                 "Ab" + kLeft + kRight + kRight + "c",
                 "Abc",
                 {"P> Abc"},
                 0,
                 6},
        EditCase{"LeftStopsAtTheStart", 20, "b" + kLeft + kLeft + "a", "ab", {"P> ab"}, 0, 4},
        EditCase{"RightAtTheEndThenBackspace", 20, "Ab" + kRight + "\x7f", "A", {"P> A"}, 0, 4},
        EditCase{"ControlDAtTheStartOfALine", 20, "Ann" + kHome + "\x04", "nn", {"P> nn"}, 0, 3},
        EditCase{"KillWordOnTheFirstWord", 20, "Ann\x17", "", {"P>"}, 0, 3},
        EditCase{
            "DeletionEndingAtARowsEnd", 10, "abcdefgh\x7fx", "abcdefgx", {"P> abcdefg", "x"}, 1, 1},
        EditCase{"APromptAsWideAsTheTerminal", 3, "ab", "ab", {"P>", "ab"}, 1, 2},
        EditCase{"EmacsKeys",
                 20,
                 "nn\x01"
                 "A\x05"
                 "e\x02\x02\x06x",
                 "Annxe",
                 {"P> Annxe"},
                 0,
                 7},
        EditCase{"BackspaceInTheMiddle", 20, "Abxc" + kLeft + "\x7f", "Abc", {"P> Abc"}, 0, 5},
        EditCase{"ControlHAtTheStart", 20, "A" + kHome + "\x08", "A", {"P> A"}, 0, 3},
        EditCase{"DeleteAtTheEnd", 20, "A" + kDelete, "A", {"P> A"}, 0, 4},
        EditCase{"ControlDDeletes", 20, "Anx" + kLeft + "\x04", "An", {"P> An"}, 0, 5},
        EditCase{
            "KillToEnd", 20, "Ann Lee" + kLeft + kLeft + kLeft + "\x0b", "Ann ", {"P> Ann"}, 0, 7},
        EditCase{
            "KillToStart", 20, "Ann Lee" + kLeft + kLeft + kLeft + "\x15", "Lee", {"P> Lee"}, 0, 3},
        EditCase{"KillWord", 20, "Ann Lee  \x17", "Ann ", {"P> Ann"}, 0, 7},
        EditCase{"KillWordInTheMiddle",
                 20,
                 "Ann Lee" + kLeft + kLeft + "\x17",
                 "Ann ee",
                 {"P> Ann ee"},
                 0,
                 7},
        EditCase{"UnknownKeysInsertNothing",
                 20,
                 "A\x1b[1;2C\x1bOP\x1bx\x18\t\x1b[20~\x1b\x1b[Dn",
                 "nA",
                 {"P> nA"},
                 0,
                 4},
        EditCase{"BackspaceTakesAWholeCharacter", 20, "Ze" + kAcute + "\x7f", "Z", {"P> Z"}, 0, 4},
        EditCase{"MarkJoinsTheLetterBeforeTheCursor",
                 20,
                 "ae" + kLeft + kAcute,
                 "a" + kAcute + "e",
                 {"P> a" + kAcute + "e"},
                 0,
                 4},
        EditCase{"LeftOverAWideCharacter",
                 20,
                 "a" + kMountain + kLeft,
                 "a" + kMountain,
                 {"P> a" + kMountain},
                 0,
                 4},
        EditCase{"DeleteAWideCharacter",
                 20,
                 "a" + kMountain + "b" + kLeft + kLeft + kDelete,
                 "ab",
                 {"P> ab"},
                 0,
                 4},
        EditCase{"ByteThatIsNotUtf8", 20, "A\xff" + kLeft, "A\xff", {"P> A<FF>"}, 0, 4},
        EditCase{"OverrideShownAsItsCodePoint",
                 30,
                 "A\xe2\x80\xae"
                 "B",
                 "A\xe2\x80\xae"
                 "B",
                 {"P> A<U+202E>B"},
                 0,
                 13},
        // Ten cells wide: the prompt and seven letters fill the first row.
        EditCase{"Wraps", 10, "abcdefghij", "abcdefghij", {"P> abcdefg", "hij"}, 1, 3},
        EditCase{"FillsTheRowExactly", 10, "abcdefg", "abcdefg", {"P> abcdefg"}, 1, 0},
        EditCase{"HomeOnTheSecondRow",
                 10,
                 "abcdefghij" + kHome,
                 "abcdefghij",
                 {"P> abcdefg", "hij"},
                 0,
                 3},
        EditCase{"InsertReflowsTheRows",
                 10,
                 "abcdefghij" + kHome + "xy",
                 "xyabcdefghij",
                 {"P> xyabcde", "fghij"},
                 0,
                 5},
        EditCase{"DeleteReflowsAndErases",
                 10,
                 "abcdefghij" + kHome + kDelete + kDelete + kDelete + kDelete,
                 "efghij",
                 {"P> efghij"},
                 0,
                 3},
        EditCase{"KillEmptiesTheSecondRow", 10, "abcdefghijkl" + kHome + "\x0b", "", {"P>"}, 0, 3},
        EditCase{"WideCharacterBeginsTheNextRow",
                 10,
                 "abcdef" + kMountain,
                 "abcdef" + kMountain,
                 {"P> abcdef", kMountain},
                 1,
                 2},
        EditCase{"LeftToAWideCharacterOnTheNextRow",
                 10,
                 "abcdef" + kMountain + "x" + kLeft + kLeft,
                 "abcdef" + kMountain + "x",
                 {"P> abcdef", kMountain + "x"},
                 1,
                 0},
        EditCase{"EndAfterHomeOnThreeRows",
                 5,
                 "abcdefghi" + kHome + kEnd,
                 "abcdefghi",
                 {"P> ab", "cdefg", "hi"},
                 2,
                 2},
        EditCase{"WideCharacterAtWidthOneTakesItsRow",
                 1,
                 kMountain + "b",
                 kMountain + "b",
                 {"P", ">", "", kMountain, "b"},
                 5,
                 0},
        // A mark with no letter before it, at the line's start or after a byte shown in its
        // visible form, stands on a dotted circle, and goes with it.
        EditCase{"MarkAtTheStart", 20, kAcute, kAcute, {"P> " + kDottedCircle + kAcute}, 0, 4},
        EditCase{"MarkAtTheStartDeleted", 20, kAcute + "a", "a", {"P> a"}, 0, 3},
        EditCase{"MarkAfterAByteThatIsNotUtf8",
                 20,
                 "\xff" + kAcute,
                 "\xff" + kAcute,
                 {"P> <FF>" + kDottedCircle + kAcute},
                 0,
                 8},
        // The letter that the mark joins ends the row: the two are written again together.
        EditCase{"MarkJoiningTheLetterThatEndsARow",
                 10,
                 "abcdefg" + kAcute,
                 "abcdefg" + kAcute,
                 {"P> abcdefg" + kAcute},
                 1,
                 0},
        EditCase{"LetterTypedBeforeAMarkTakesIt",
                 20,
                 kAcute + kHome + "e",
                 "e" + kAcute,
                 {"P> e" + kAcute},
                 0,
                 4}),
    CaseTitle());

// The keys beyond moving and deleting one character: words, kills and yanks, transposing,
// undo and overwriting.
INSTANTIATE_TEST_SUITE_P(
    WordsKillsAndUndo, Editing,
    testing::Values(
        // Words are letters and digits: Ctrl-Left to the start of the word before, Alt-F to the
        // end of the word after.
        EditCase{"WordLeftThenRight",
                 30,
                 "Ann Lee-Ray" + kWordLeft + kWordLeft + "x" + kAltF + "y",
                 "Ann xLeey-Ray",
                 {"P> Ann xLeey-Ray"},
                 0,
                 12},
        EditCase{"WordRightToTheEnd",
                 30,
                 "Ann Lee" + kHome + kWordRight + kWordRight + "!",
                 "Ann Lee!",
                 {"P> Ann Lee!"},
                 0,
                 11},
        EditCase{
            "WordLeftAtTheStartStays", 30, "Ann" + kHome + kAltB + "x", "xAnn", {"P> xAnn"}, 0, 4},
        // Letters beyond ASCII and digits are a word's, a hyphen not; a mark goes with its letter.
        EditCase{"WordOfLettersBeyondAscii",
                 30,
                 "Jo-\xc3\xa9"
                 "2 x" +
                     kAltB + kAltB + "_",
                 "Jo-_\xc3\xa9"
                 "2 x",
                 {"P> Jo-_\xc3\xa9"
                  "2 x"},
                 0,
                 7},
        EditCase{"WordOfAMarkedLetter",
                 30,
                 "a e" + kAcute + "f" + kAltB + "_",
                 "a _e" + kAcute + "f",
                 {"P> a _e" + kAcute + "f"},
                 0,
                 6},
        // Kills in a row make one text to yank; backwards ones add before it.
        EditCase{"AltDTwiceThenYank",
                 30,
                 "Ann Lee" + kHome + kAltD + kAltD + kYank,
                 "Ann Lee",
                 {"P> Ann Lee"},
                 0,
                 10},
        EditCase{"AltDKillsTheWordAfter", 30, "Ann Lee" + kHome + kAltD, " Lee", {"P>  Lee"}, 0, 3},
        EditCase{"AltBackspaceTwiceThenYank",
                 30,
                 "Ann Lee" + kAltBackspace + kAltBackspace + kYank,
                 "Ann Lee",
                 {"P> Ann Lee"},
                 0,
                 10},
        EditCase{"AltBackspaceKillsTheWordBefore",
                 30,
                 "Ann Lee-" + kAltBackspace,
                 "Ann ",
                 {"P> Ann"},
                 0,
                 7},
        EditCase{"ControlWTwiceThenYank",
                 30,
                 "Ann Lee\x17\x17" + kYank,
                 "Ann Lee",
                 {"P> Ann Lee"},
                 0,
                 10},
        EditCase{"KillToStartThenToEndThenYank",
                 30,
                 "Ann Lee" + kLeft + kLeft + kLeft + "\x15\x0b" + kYank,
                 "Ann Lee",
                 {"P> Ann Lee"},
                 0,
                 10},
        EditCase{"AKillAfterAnotherKeyBeginsAnew",
                 30,
                 "Ann Lee" + kAltBackspace + "x" + kAltBackspace + kYank,
                 "Ann x",
                 {"P> Ann x"},
                 0,
                 8},
        EditCase{
            "YankTwice", 30, "Ann" + kHome + "\x0b" + kYank + kYank, "AnnAnn", {"P> AnnAnn"}, 0, 9},
        EditCase{"YankWithNothingKilled", 30, "Ann" + kYank, "Ann", {"P> Ann"}, 0, 6},
        // Ctrl-Home and Ctrl-End delete, as the Windows console's do, and kill nothing.
        EditCase{"ControlHomeDeletesToTheStart",
                 30,
                 "Ann Lee" + kLeft + kLeft + kLeft + kControlHome + kYank,
                 "Lee",
                 {"P> Lee"},
                 0,
                 3},
        EditCase{"ControlEndDeletesToTheEnd",
                 30,
                 "Ann Lee" + kHome + kRight + kControlEnd + kYank,
                 "A",
                 {"P> A"},
                 0,
                 4},
        // Ctrl-T: the character before the cursor and the one under it, or the two before the
        // line's end, change places.
        EditCase{"TransposeInTheMiddle", 30, "abc" + kLeft + kTranspose, "acb", {"P> acb"}, 0, 6},
        EditCase{"TransposeAfterTheFirst",
                 30,
                 "abc" + kHome + kRight + kTranspose,
                 "bac",
                 {"P> bac"},
                 0,
                 5},
        EditCase{"TransposeAtTheEnd", 30, "abc" + kTranspose, "acb", {"P> acb"}, 0, 6},
        EditCase{"TransposeAtTheStart", 30, "abc" + kHome + kTranspose, "abc", {"P> abc"}, 0, 3},
        EditCase{"TransposeOneCharacter", 30, "a" + kTranspose, "a", {"P> a"}, 0, 4},
        EditCase{"TransposeWholeCharacters",
                 30,
                 "e" + kAcute + kMountain + kTranspose,
                 kMountain + "e" + kAcute,
                 {"P> " + kMountain + "e" + kAcute},
                 0,
                 6},
        // Undo: change after change, back to the line as its prompt found it; a run of typed
        // characters at once; the cursor where it was.
        EditCase{"UndoTypedRun", 30, "Ann" + kUndo, "", {"P>"}, 0, 3},
        EditCase{"UndoChangeAfterChange",
                 30,
                 "Ann" + kLeft + "x\x7f" + kUndo,
                 "Anxn",
                 {"P> Anxn"},
                 0,
                 6},
        EditCase{
            "UndoTwoChanges", 30, "Ann" + kLeft + "x\x7f" + kUndo + kUndo, "Ann", {"P> Ann"}, 0, 5},
        EditCase{"UndoBackToTheStartAndNoFurther",
                 30,
                 "Ab" + kLeft + "c" + kUndo + kUndo + kUndo,
                 "",
                 {"P>"},
                 0,
                 3},
        // As readline's: the cursor after the text a deletion's undo puts back, forwards as
        // backwards.
        EditCase{"UndoAKillLeavesTheCursorAfterWhatItPutsBack",
                 30,
                 "Ann Lee" + kHome + "\x0b" + kUndo,
                 "Ann Lee",
                 {"P> Ann Lee"},
                 0,
                 10},
        EditCase{"TypedAfterTheUndoOfAWordKilledForwards",
                 30,
                 "a" + kLeft + kAltD + kUndo + "x",
                 "ax",
                 {"P> ax"},
                 0,
                 5},
        EditCase{"TypedAfterTheUndoOfADeletion",
                 30,
                 "ab" + kHome + kDelete + kUndo + "x",
                 "axb",
                 {"P> axb"},
                 0,
                 5},
        EditCase{
            "TypedAfterTheUndoOfABackspace", 30, "ab\x7f" + kUndo + "x", "abx", {"P> abx"}, 0, 6},
        EditCase{"UndoAYank", 30, "Ann\x15" + kYank + kYank + kUndo, "Ann", {"P> Ann"}, 0, 6},
        EditCase{"UndoATranspose", 30, "abc" + kTranspose + kUndo, "abc", {"P> abc"}, 0, 6},
        EditCase{"ControlXControlUUndoes", 30, "Ann\x18\x15", "", {"P>"}, 0, 3},
        // Insert overwrites, character by character, and inserts again at the second.
        EditCase{"InsertOverwrites", 30, "Ann" + kHome + kInsert + "Bo", "Bon", {"P> Bon"}, 0, 5},
        EditCase{"InsertTwiceInsertsAgain",
                 30,
                 "Ann" + kHome + kInsert + "B" + kInsert + "o",
                 "Bonn",
                 {"P> Bonn"},
                 0,
                 5},
        EditCase{
            "OverwritingAtTheEndAppends", 30, "Ab" + kInsert + "cd", "Abcd", {"P> Abcd"}, 0, 7},
        EditCase{"OverwritingAWideCharacter",
                 30,
                 "a" + kMountain + "b" + kHome + kRight + kInsert + "x",
                 "axb",
                 {"P> axb"},
                 0,
                 5},
        EditCase{"UndoOverwriting",
                 30,
                 "Ann" + kHome + kInsert + "Bo" + kUndo,
                 "Ann",
                 {"P> Ann"},
                 0,
                 3}),
    CaseTitle());

// The bytes of a UTF-8 character that come apart, as three keys (typed slowly, or a paste cut
// by a pause), or that a deletion brings together, are one character from then on.
TEST(Utf8Bytes, TypedApartAreOneCharacter) {
  PromptOnScreen on(20);
  for (const std::string byte : {"\xe2", "\x82", "\xac"}) on.type(byte);
  on.type(kLeft + "x");
  EXPECT_EQ(on.editor.line(), "x\xe2\x82\xac");
  EXPECT_EQ(on.screen.row(0), "P> x\xe2\x82\xac");
  EXPECT_EQ(on.screen.cursorColumn(), 4U);
}

TEST(Utf8Bytes, BroughtTogetherByADeletionAreOneCharacter) {
  PromptOnScreen on(20);
  on.type("\xe2");
  on.type("-");
  on.type("\x82");
  on.type("\xac");
  on.type(kLeft + kLeft + "\x7f");  // the "-" between the lead and the rest
  EXPECT_EQ(on.editor.line(), "\xe2\x82\xac");
  EXPECT_EQ(on.screen.row(0), "P> \xe2\x82\xac");
  on.type(kLeft + "a");
  EXPECT_EQ(on.editor.line(), "a\xe2\x82\xac");
}

// The lead byte and two more of a four-byte character, a letter, then the last byte: the
// letter deleted, the four bytes are one character.
TEST(Utf8Bytes, OfFourBroughtTogetherThreeBytesInAreOneCharacter) {
  PromptOnScreen on(20);
  for (const std::string byte : {"a", "b", "\xf0", "\x9f", "\x98", "x", "\x80"}) on.type(byte);
  on.type(kLeft + "\x7f");
  EXPECT_EQ(on.editor.line(), "ab\xf0\x9f\x98\x80");
  EXPECT_EQ(on.screen.row(0), "P> ab\xf0\x9f\x98\x80");
  on.type(kLeft + "c");
  EXPECT_EQ(on.editor.line(), "abc\xf0\x9f\x98\x80");
  EXPECT_EQ(on.screen.row(0), "P> abc\xf0\x9f\x98\x80");
}

// A letter that grows past 255 bytes, mark by mark, is found again at each mark: the keys after
// it still land after it.
TEST(LongCharacter, GrownMarkByMarkKeepsItsLength) {
  PromptOnScreen on(20);
  on.type("a");
  for (int mark = 0; mark < 200; ++mark) on.type(kAcute);
  on.type("b" + kLeft + "c");
  std::string marks;
  for (int mark = 0; mark < 200; ++mark) marks += kAcute;
  EXPECT_EQ(on.editor.line(), "a" + marks + "cb");
  EXPECT_EQ(on.screen.row(0), "P> a" + marks + "cb");
}

// A key typed at the line's end writes its character and nothing else, however long the line:
// so a pasted line is drawn in time linear in its length.
TEST(Drawing, WritesOnlyWhatAKeyChanged) {
  PromptOnScreen on(10);
  std::string drawn;
  on.type(std::string(25, 'a') + "b", &drawn);
  EXPECT_EQ(drawn, "b");
  on.type(kLeft, &drawn);
  EXPECT_EQ(drawn, "\x1b[D");
  on.type(kHome, &drawn);
  EXPECT_EQ(drawn, "\x1b[2A\x1b[5D");  // from the fourth row's eighth cell to the prompt's end
}

TEST(Enter, EndsTheLineBelowItsLastRowAndKeepsTheLine) {
  PromptOnScreen on(10);
  EXPECT_EQ(on.type("abcdefghij" + kHome + "\r"), LineEditor::Outcome::entered);
  EXPECT_EQ(on.editor.line(), "abcdefghij");
  EXPECT_EQ(on.screen.cursorRow(), 2U);
  EXPECT_EQ(on.screen.cursorColumn(), 0U);
}

TEST(Enter, AfterAFullRowAddsNoEmptyRow) {
  PromptOnScreen on(10);
  on.type("abcdefg\n");
  EXPECT_EQ(on.screen.cursorRow(), 1U);
  EXPECT_EQ(on.screen.cursorColumn(), 0U);
}

// The prompt's columns, not its bytes, and none at all; a prompt that fills its row leaves the
// cursor there, to be taken to the next one once, at the first draw.
TEST(Prompt, OfLettersBeyondAsciiTakesItsColumns) {
  Screen screen(10);
  const std::string prompt = "\xc3\x89> ";  // É, one column
  screen.write(prompt);
  LineEditor editor;
  editor.begin(prompt, 10);
  typeKeys(editor, screen, "abcdefgh");
  EXPECT_EQ(screen.row(0), prompt + "abcdefg");
  EXPECT_EQ(screen.row(1), "h");
  EXPECT_EQ(editor.cursorColumn(), 1U);
}

TEST(Prompt, EmptyLetsTheLineBeginTheRow) {
  Screen screen(5);
  LineEditor editor;
  editor.begin("", 5);
  typeKeys(editor, screen, "abcdef");
  EXPECT_EQ(screen.row(0), "abcde");
  EXPECT_EQ(screen.row(1), "f");
  EXPECT_EQ(screen.cursorRow(), 1U);
}

TEST(Prompt, FillingItsRowEndsThatRowOnceAnEmptyLineIsEntered) {
  PromptOnScreen on(3);
  EXPECT_EQ(on.type("\r"), LineEditor::Outcome::entered);
  on.screen.write("\nX");  // a line of its own after the line entered
  EXPECT_EQ(on.screen.row(2), "X");
}

TEST(Prompt, FillingItsRowIsDrawnAgainAboveTheLineAfterAStop) {
  PromptOnScreen on(3);
  stopAndContinue(on);
  EXPECT_EQ(on.screen.row(1), "$ f");  // the shell's line, wrapped
  EXPECT_EQ(on.screen.row(2), "g");
  EXPECT_EQ(on.screen.row(3), "P>");
  EXPECT_EQ(on.type("\r"), LineEditor::Outcome::entered);
  on.screen.write("\nX");
  EXPECT_EQ(on.screen.row(5), "X");
}

// Stopped before any key, the prompt's row is ended: a shell that writes from its row's start
// writes below it.
TEST(Prompt, FillingItsRowIsEndedByAStopBeforeAnyKey) {
  PromptOnScreen on(3);
  std::string drawn;
  on.editor.leave(drawn);
  on.screen.write(drawn + "\r$");
  EXPECT_EQ(on.screen.row(0), "P>");
  EXPECT_EQ(on.screen.row(1), "$");
}

TEST(Prompt, FillingItsRowIsDrawnAgainInPlaceAfterAResizeBeforeAnyKey) {
  Screen screen(3);
  screen.write("X\n" + kPrompt);
  LineEditor editor;
  editor.begin(kPrompt, 3);
  std::string drawn;
  editor.resize(3, drawn);
  screen.write(drawn);
  typeKeys(editor, screen, "a");
  EXPECT_EQ(screen.row(0), "X");
  EXPECT_EQ(screen.row(1), "P>");
  EXPECT_EQ(screen.row(2), "a");
  EXPECT_EQ(screen.cursorRow(), 2U);
}

TEST(Width, OfNoColumnsIsOne) {
  PromptOnScreen on(1);
  on.editor.begin(kPrompt, 0);
  on.type("ab" + kLeft);
  EXPECT_EQ(on.editor.line(), "ab");
  EXPECT_EQ(on.editor.cursorColumn(), 0U);
  EXPECT_EQ(on.screen.row(3), "a");
  EXPECT_EQ(on.screen.row(4), "b");
}

// A resize to no columns is one to a single column, as a prompt begun at none.
TEST(Width, ResizedToNoColumnsIsOne) {
  PromptOnScreen on(4);
  on.type("ab");
  std::string drawn;
  on.editor.resize(0, drawn);
  Screen narrow(1);
  narrow.write(drawn);
  EXPECT_EQ(narrow.row(3), "a");
  EXPECT_EQ(narrow.row(4), "b");
  EXPECT_EQ(on.editor.cursorColumn(), 0U);
}

TEST(Enter, OnAnEmptyLineEntersIt) {
  PromptOnScreen on(20);
  EXPECT_EQ(on.type("\r"), LineEditor::Outcome::entered);
  EXPECT_EQ(on.editor.line(), "");
  EXPECT_EQ(on.screen.cursorRow(), 1U);
  EXPECT_EQ(on.screen.cursorColumn(), 0U);
  // After an empty prompt too, the cursor goes below the line.
  on.editor.begin("", 20);
  EXPECT_EQ(on.type("\r"), LineEditor::Outcome::entered);
  EXPECT_EQ(on.screen.cursorRow(), 2U);
}

TEST(ControlD, OnAnEmptyLineIsTheEndOfInput) {
  PromptOnScreen on(20);
  EXPECT_EQ(on.type("a\x7f\x04"), LineEditor::Outcome::endOfInput);
  EXPECT_EQ(on.editor.line(), "");
}

// Each prompt keeps the lines entered at it, each once; Up and Down walk them, latest first, and
// the line being typed comes back after the latest.
TEST(History, WalksTheLinesOfThePromptAndKeepsTheLineBeingTyped) {
  Screen screen(40);
  LineEditor editor;
  const auto enter = [&](const std::string& prompt, const std::string& keys) {
    editor.begin(prompt, 40);
    typeKeys(editor, screen, keys);
    return editor.line();
  };
  enter("first: ", "Ann\r");
  enter("last: ", "Lee\r");
  enter("first: ", "Bob\r");
  enter("first: ", "Bob\r");  // the same again is kept once
  enter("first: ", "\r");     // an empty line is not kept
  EXPECT_EQ(enter("first: ", "\x1b[A\r"), "Bob");
  EXPECT_EQ(enter("first: ", "\x1b[A\x1b[A\r"), "Ann");
  // Ann, entered again, is the latest now, and Bob the earliest: no further back.
  EXPECT_EQ(enter("first: ", "\x1b[A\x1b[A\x1b[A\r"), "Bob");
  EXPECT_EQ(enter("first: ", "Cy\x1b[A\x1b[A\x1b[B\x1b[B\r"), "Cy");
  EXPECT_EQ(enter("first: ", "Cy\x1b[B\r"), "Cy");  // nothing below
  // Ctrl-P, recalled and edited: the Bob entered by recall above is later than Ann.
  EXPECT_EQ(enter("first: ", "\x10\x10\x10x\r"), "Annx");
  EXPECT_EQ(enter("last: ", "\x1b[A\x1b[A\r"), "Lee");  // the other prompt's own
}

// A prompt keeps its last thousand distinct lines, so that a long run costs no more memory
// than they take.
TEST(History, KeepsTheLastThousandLines) {
  Screen screen(40);
  LineEditor editor;
  for (int i = 0; i <= 1000; ++i) {
    editor.begin("first: ", 40);
    typeKeys(editor, screen, "n" + std::to_string(i) + "\r");
  }
  editor.begin("first: ", 40);
  std::string upToTheEarliest;
  for (int i = 0; i < 1001; ++i) upToTheEarliest += "\x1b[A";
  typeKeys(editor, screen, upToTheEarliest);
  EXPECT_EQ(editor.line(), "n1");  // n0, the first, is gone
  typeKeys(editor, screen, "\x1b[B");
  EXPECT_EQ(editor.line(), "n2");
}

struct SearchCase {
  std::string title;
  std::string keys;
  std::string line;
  std::string row;  // the row the cursor stands in
  std::size_t cursorColumn;
  int bells;
};

// The searches through the prompt's history, after "été", "A<U+202E>B", "Ann Lee", "Bob Ray"
// and "Anna Kay" were entered at it: Ctrl-R's reverse-i-search, and Page Up, F8 and Page Down's
// lines that begin with the text before the cursor.
class Searching : public testing::TestWithParam<SearchCase> {};

const std::string kEte = "\xc3\xa9t\xc3\xa9";
const std::string kOverridden = std::string("A\xe2\x80\xae") + "B";  // A<U+202E>B

TEST_P(Searching, GivesTheLineAndTheScreenShowsIt) {
  PromptOnScreen on(40);
  on.enter({kEte, kOverridden, "Ann Lee", "Bob Ray", "Anna Kay"});
  const SearchCase& search = GetParam();
  on.type(search.keys);
  EXPECT_EQ(on.editor.line(), search.line);
  EXPECT_EQ(on.screen.row(on.screen.cursorRow()), search.row);
  EXPECT_EQ(on.screen.cursorColumn(), search.cursorColumn);
  EXPECT_EQ(on.screen.bells(), search.bells);
}

const std::string kSearch = "\x12";
const std::string kPageUp = "\x1b[5~";
const std::string kPageDown = "\x1b[6~";
const std::string kF8 = "\x1b[19~";
const std::string kSearching = "(reverse-i-search)`";
const std::string kFailed = "(failed reverse-i-search)`";

INSTANTIATE_TEST_SUITE_P(
    History, Searching,
    testing::Values(
        SearchCase{"ControlRShowsItsPrompt", kSearch, "", kSearching + "':", 22, 0},
        SearchCase{"FindsTheLatest", kSearch + "An", "Anna Kay", kSearching + "An': Anna Kay", 24,
                   0},
        SearchCase{"AgainFindsTheOneBefore", kSearch + "An" + kSearch, "Ann Lee",
                   kSearching + "An': Ann Lee", 24, 0},
        SearchCase{"StandsAtTheLastPlaceInTheLineFound", kSearch + "n", "Anna Kay",
                   kSearching + "n': Anna Kay", 25, 0},
        SearchCase{"StandsAtWhatItFound", kSearch + "Ray", "Bob Ray", kSearching + "Ray': Bob Ray",
                   29, 0},
        SearchCase{"TypingNarrows", kSearch + "Ann ", "Ann Lee", kSearching + "Ann ': Ann Lee", 26,
                   0},
        // As readline's: a text that nothing holds is kept, the search failed, with the line
        // found last.
        SearchCase{"NothingFoundRingsAndKeepsTheText", kSearch + "Bz", "Bob Ray",
                   kFailed + "Bz': Bob Ray", 31, 1},
        SearchCase{"FailedRingsAtEachKey", kSearch + "Bzz", "Bob Ray", kFailed + "Bzz': Bob Ray",
                   32, 2},
        SearchCase{"FailedThenBackspaceTakesTheKeyBack", kSearch + "Bz\x7f", "Bob Ray",
                   kSearching + "B': Bob Ray", 23, 1},
        SearchCase{"FailedFromTheStartKeepsTheLine", "Cy" + kSearch + "Q\x7f", "Cy",
                   kSearching + "': Cy", 24, 1},
        SearchCase{"FailedThenEnterTakesTheLineFound", kSearch + "Bz\r", "Bob Ray", "", 0, 1},
        SearchCase{"AgainWithNothingBeforeFails", kSearch + "Bo" + kSearch, "Bob Ray",
                   kFailed + "Bo': Bob Ray", 31, 1},
        SearchCase{"BackspaceWidensAgain", kSearch + "Ann \x7f", "Anna Kay",
                   kSearching + "Ann': Anna Kay", 25, 0},
        SearchCase{"BackspaceToNothingGivesTheLineBack", "Cy" + kSearch + "B\x7f", "Cy",
                   kSearching + "': Cy", 24, 0},
        SearchCase{"ControlGGivesTheLineBack", "Cy" + kLeft + kSearch + "Bo\x07", "Cy", "P> Cy", 4,
                   0},
        SearchCase{"ControlGThenUpRecallsTheLatest", "Cy" + kSearch + "Bo\x07\x1b[A", "Anna Kay",
                   "P> Anna Kay", 11, 0},
        SearchCase{"AnEditingKeyEndsItAndEdits", kSearch + "Bo\x05!", "Bob Ray!", "P> Bob Ray!", 11,
                   0},
        SearchCase{"UndoAfterItGivesTheLineBack", "Cy" + kSearch + "Bo" + kEnd + kUndo, "Cy",
                   "P> Cy", 5, 0},
        SearchCase{"WhatItSearchesForShownInItsVisibleForm", kSearch + "\xe2\x80\xae",
                   "A\xe2\x80\xae"
                   "B",
                   kSearching + "<U+202E>': A<U+202E>B", 31, 0},
        SearchCase{"PageUpRecallsTheLinesThatBeginWithTheText", "An" + kPageUp, "Anna Kay",
                   "P> Anna Kay", 5, 0},
        SearchCase{"PageUpTwice", "An" + kPageUp + kPageUp, "Ann Lee", "P> Ann Lee", 5, 0},
        SearchCase{"PageUpWithNoneFurtherRings", "An" + kPageUp + kPageUp + kPageUp, "Ann Lee",
                   "P> Ann Lee", 5, 1},
        SearchCase{"PageDownComesBack", "An" + kPageUp + kPageUp + kPageDown, "Anna Kay",
                   "P> Anna Kay", 5, 0},
        SearchCase{"PageDownBackToTheLineTyped", "An" + kPageUp + kPageDown, "An", "P> An", 5, 0},
        SearchCase{"PageDownOnTheLineTypedRings", "An" + kPageDown, "An", "P> An", 5, 1},
        SearchCase{"F8", "B" + kF8, "Bob Ray", "P> Bob Ray", 4, 0},
        SearchCase{"F8AtTheStartTakesAny", kF8, "Anna Kay", "P> Anna Kay", 3, 0},
        SearchCase{"PageUpReachesTheOldestLine", "\xc3\xa9" + kPageUp, kEte, "P> " + kEte, 4, 0},
        SearchCase{"PageDownPastTheLineTypedRings", "An" + kPageUp + kPageDown + kPageDown, "An",
                   "P> An", 5, 1},
        SearchCase{"ANewSearchAfterControlGBeginsWithNoText", kSearch + "Bo\x07" + kSearch + "An",
                   "Anna Kay", kSearching + "An': Anna Kay", 24, 0},
        SearchCase{"BackspaceWithNoTextRings", kSearch + "\x7f", "", kSearching + "':", 22, 1},
        SearchCase{"BackspaceTakesAWholeCharacterOffTheText", kSearch + "\xc3\xa9\x7f", "",
                   kSearching + "':", 22, 0},
        SearchCase{"ABellRingsOnce", "An" + kPageDown + "x", "Anx", "P> Anx", 6, 1},
        SearchCase{"UndoWithNothingLeftRings", "a" + kUndo + kUndo, "", "P>", 3, 1},
        // Ctrl-K ends the search and kills the line found: a kill of its own, not one that
        // goes on from the Ctrl-U before the search.
        SearchCase{"AKillThatEndsItBeginsAKilledText", "Cy\x15" + kSearch + "Bo\x0b" + kYank,
                   "Bob Ray", "P> Bob Ray", 10, 0},
        SearchCase{"AKillOfNothingKeepsTheKilledText", "Cy\x15x\x0b" + kYank, "xCy", "P> xCy", 6,
                   0}),
    CaseTitle());

// The search's prompt takes the rows the terminal gives it: a wide character of the text that
// would straddle a row's end begins the next one, and the line given back after Ctrl-G is drawn
// over all of it.
TEST(Searching, APromptWithAWideCharacterAtARowsEndIsDrawnOverWhole) {
  const std::string mountains = kMountain + kMountain + kMountain;
  for (std::size_t width = 2; width <= 40; ++width) {
    PromptOnScreen on(width);
    on.enter({mountains + "x"});
    on.type(kSearch + mountains + "\x07");
    EXPECT_EQ(on.editor.line(), "") << width;
    std::string screen;
    for (std::size_t row = 0; row < on.screen.rowCount(); ++row) screen += on.screen.row(row) + "|";
    EXPECT_EQ(screen.find("search"), std::string::npos) << width << ": " << screen;
    EXPECT_EQ(screen.find('('), std::string::npos) << width << ": " << screen;
    EXPECT_LE(on.screen.rowCount(), on.screen.cursorRow() + 1) << width << ": " << screen;
    EXPECT_EQ(on.screen.cursorColumn(), 3 % width) << width;
  }
}

// Resized to a width where it straddles a row's end, it is measured again.
TEST(Searching, APromptWithAWideCharacterIsMeasuredAgainAtANewWidth) {
  PromptOnScreen on(40);
  on.enter({kMountain + "x"});
  on.type(kSearch + kMountain);
  std::string drawn;
  on.editor.resize(20, drawn);
  on.screen.setWidth(20);
  on.screen.write(drawn);
  on.type("\x07");
  std::string screen;
  for (std::size_t row = 0; row < on.screen.rowCount(); ++row) screen += on.screen.row(row) + "|";
  EXPECT_EQ(screen.find("search"), std::string::npos) << screen;
  EXPECT_EQ(on.screen.row(on.screen.cursorRow()), "P>") << screen;
}

// Ctrl-R a second time before anything is typed searches for what was searched for last.
TEST(Searching, AgainAtOnceSearchesForTheLastSearch) {
  PromptOnScreen on(40);
  on.enter({"Ann Lee", "Bob Ray", "Anna Kay", "Ann Lee"});
  on.type(kSearch + "Bo\r");
  on.nextPrompt();
  on.type(kSearch + kSearch);
  EXPECT_EQ(on.editor.line(), "Bob Ray");
}

// Insert's overwriting lasts until the prompt's line is entered.
TEST(Insert, OverwritesUntilTheNextPrompt) {
  PromptOnScreen on(20);
  on.type("Ann" + kHome + kInsert + "B\r");
  on.nextPrompt();
  on.type("Ann" + kHome + "B");
  EXPECT_EQ(on.editor.line(), "BAnn");
}

// A kill of nothing is no kill: the kill after it begins a killed text of its own, here
// after "xk" was killed at an earlier prompt.
TEST(Yank, AfterAKillOfNothingTakesTheNextKillAlone) {
  PromptOnScreen on(20);
  on.type("xk\x15\r");
  on.nextPrompt();
  on.type("a\x0b\x17" + kYank);
  EXPECT_EQ(on.editor.line(), "a");
}

// Typing in front of a character that what is typed joins (a lone mark, the second half of a
// flag, a joiner and what follows it): the run's undo gives back exactly the line before it.
TEST(Undo, OfARunThatJoinedTheCharacterAfterItGivesTheLineBack) {
  const std::string flagHalf = "\xf0\x9f\x87\xb5";  // U+1F1F5, a regional indicator
  const std::string joinerAndWoman = "\xe2\x80\x8d\xf0\x9f\x91\xa9";
  for (const std::string& before : {kAcute + "ab", flagHalf + "ab", joinerAndWoman + "a"}) {
    PromptOnScreen on(20);
    std::string keys = before;
    keys += kHome + flagHalf;
    keys += "xy" + kUndo;
    on.type(keys);
    EXPECT_EQ(on.editor.line(), before) << testing::PrintToString(before);
    on.type("z");
    EXPECT_EQ(on.editor.line(), "z" + before) << testing::PrintToString(before);
  }
}

// The killed text stays for the prompts after, as readline's does.
TEST(Yank, TakesWhatAnEarlierPromptKilled) {
  PromptOnScreen on(20);
  on.type("Ann\x15\r");
  on.nextPrompt();
  on.type(kYank);
  EXPECT_EQ(on.editor.line(), "Ann");
}

// A mark that joins the character before it is written after that character alone: a letter
// with thousands of marks costs each of them no more than itself.
TEST(Drawing, WritesOnlyTheMarkThatJoinsACharacter) {
  PromptOnScreen on(20);
  on.type("ae" + kAcute);
  std::string drawn;
  on.type(kAcute, &drawn);
  EXPECT_EQ(drawn, kAcute);
  // In the line's middle, the mark that joins the letter before the cursor, then the rest.
  on.type(kLeft + kAcute, &drawn);
  EXPECT_EQ(drawn.substr(0, kAcute.size()), kAcute);
  EXPECT_EQ(on.editor.line(), "a" + kAcute + "e" + kAcute + kAcute);
  EXPECT_EQ(on.screen.row(0), "P> a" + kAcute + "e" + kAcute + kAcute);
}

// Marks pasted after a letter the screen shows, taken in one read, are written after it.
TEST(Drawing, WritesThePastedMarksAfterTheLetterShown) {
  PromptOnScreen on(20);
  on.type("e");
  Key mark;
  decodeKey(kAcute, true, EditingCharacters{}, mark);
  for (int i = 0; i < 3; ++i) on.editor.apply(mark);
  std::string drawn;
  on.editor.draw(drawn);
  on.screen.write(drawn);
  EXPECT_EQ(drawn, kAcute + kAcute + kAcute);
  EXPECT_EQ(on.screen.row(0), "P> e" + kAcute + kAcute + kAcute);
}

// Undo gives back each line the history's walk replaced, as it was shown: the line being typed
// at each time, a recalled line as edited.
TEST(History, UndoGivesBackEachLineTheWalkReplaced) {
  PromptOnScreen on(40);
  on.enter({"Ann", "Bob"});
  const std::string up = "\x1b[A";
  const std::string down = "\x1b[B";
  on.type("x" + up + "!" + up + down + down + "y" + up);
  EXPECT_EQ(on.editor.line(), "Bob");
  std::vector<std::string> lines;
  for (int undo = 0; undo < 8; ++undo) {
    on.type(kUndo);
    lines.push_back(on.editor.line());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"xy", "x", "Bob", "Ann", "Bob!", "Bob", "x", ""}));
  on.type(up + down);  // below the latest, the line being typed as undo gave it back
  EXPECT_EQ(on.editor.line(), "");
}

// An undo that takes the line being typed away keeps it, to come back below the latest.
TEST(History, AnUndoThatLeavesTheLineBeingTypedKeepsIt) {
  PromptOnScreen on(40);
  on.enter({"Ann", "Bob"});
  const std::string up = "\x1b[A";
  const std::string down = "\x1b[B";
  on.type("x" + up + down + "y" + up + up + kUndo + kUndo + kUndo);
  EXPECT_EQ(on.editor.line(), "x");
  on.type(kUndo + down);
  EXPECT_EQ(on.editor.line(), "x");
}

TEST(History, RecalledLineIsDrawnOverTheTypedOne) {
  PromptOnScreen on(20);
  on.type("Al\r");
  on.nextPrompt();
  on.type("Bobby" + kLeft + "\x1b[A");
  EXPECT_EQ(on.screen.row(1), "P> Al");
  EXPECT_EQ(on.screen.cursorColumn(), 5U);
}

// After a stop, the prompt and the line are drawn again on a fresh row with the cursor where
// it was; after a resize, in the new width's rows.
TEST(DrawnAgain, AfterAStopShowsThePromptTheLineAndTheCursor) {
  PromptOnScreen on(10);
  on.type("abcdefghij" + kLeft + kLeft);
  stopAndContinue(on);
  EXPECT_EQ(on.screen.row(2), "$ fg");
  EXPECT_EQ(on.screen.row(3), "P> abcdefg");
  EXPECT_EQ(on.screen.row(4), "hij");
  EXPECT_EQ(on.screen.cursorRow(), 4U);
  EXPECT_EQ(on.screen.cursorColumn(), 1U);
}

TEST(DrawnAgain, AfterAResizeFillsTheNewRows) {
  PromptOnScreen on(10);
  on.type("abcdefghij" + kHome + kRight);
  std::string drawn;
  on.editor.resize(20, drawn);
  Screen wider(20);
  wider.write(drawn);
  EXPECT_EQ(wider.row(0), "P> abcdefghij");
  EXPECT_EQ(wider.cursorColumn(), 4U);
}

TEST(DrawnAgain, AfterAResizeStartsFromThePromptsRowInTheOldRows) {
  PromptOnScreen on(10);
  on.type("abcdefghij");  // the cursor on the second row
  std::string drawn;
  on.editor.resize(20, drawn);
  on.screen.setWidth(20);
  on.screen.write(drawn);
  EXPECT_EQ(on.screen.row(0), "P> abcdefghij");
  EXPECT_EQ(on.screen.rowCount(), 1U);
  EXPECT_EQ(on.screen.cursorColumn(), 13U);
}

TEST(DrawnAgain, ControlLRedrawsInPlace) {
  PromptOnScreen on(10);
  std::string drawn;
  on.type("abcdefghij" + kLeft);
  on.type("\x0c", &drawn);
  EXPECT_EQ(drawn.find("\x1b[J" + kPrompt + "abcdefg"), drawn.find("\x1b[J")) << drawn;
  EXPECT_NE(drawn.find(kPrompt), std::string::npos) << drawn;
  EXPECT_EQ(on.screen.row(0), "P> abcdefg");
  EXPECT_EQ(on.screen.row(1), "hij");
  EXPECT_EQ(on.screen.cursorRow(), 1U);
  EXPECT_EQ(on.screen.cursorColumn(), 2U);
}

// Candidates for Tab: those of `names` that begin with the text, in their order; `asked`
// counts the candidates taken.
CompletionCandidates candidatesFrom(std::vector<std::string> names, int* asked = nullptr) {
  return [names = std::move(names), asked](std::string_view typed,
                                           const std::function<bool(std::string_view)>& take) {
    for (const std::string& name : names) {
      if (name.compare(0, typed.size(), typed) != 0) continue;
      if (asked != nullptr) ++*asked;
      if (!take(name)) return;
    }
  };
}

struct CompletionCase {
  std::string title;
  std::vector<std::string> candidates;
  std::size_t width;
  std::size_t rows;
  std::string keys;
  std::string line;
  std::vector<std::string> screen;  // its rows, the prompt's first
  std::size_t cursorRow;
  std::size_t cursorColumn;
  int bells;
};

class Completing : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completing, GivesTheLineAndTheScreenShowsIt) {
  const CompletionCase& completion = GetParam();
  Screen screen(completion.width);
  screen.write(kPrompt);
  LineEditor editor;
  editor.begin(kPrompt, completion.width, candidatesFrom(completion.candidates), completion.rows);
  typeKeys(editor, screen, completion.keys);
  EXPECT_EQ(editor.line(), completion.line);
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < screen.rowCount(); ++row) rows.push_back(screen.row(row));
  EXPECT_EQ(rows, completion.screen);
  EXPECT_EQ(screen.cursorRow(), completion.cursorRow);
  EXPECT_EQ(screen.cursorColumn(), completion.cursorColumn);
  EXPECT_EQ(screen.bells(), completion.bells);
}

const std::vector<std::string> kMarys{"Mary", "Mary Ann", "Maryanne"};

INSTANTIATE_TEST_SUITE_P(
    Tab, Completing,
    testing::Values(
        CompletionCase{"OneCandidate", {"Bob", "Mary"}, 20, 24, "Bo\t", "Bob", {"P> Bob"}, 0, 6, 0},
        CompletionCase{"OneCandidateAfterTheCursor",
                       {"Bob Ray"},
                       20,
                       24,
                       "Box" + kLeft + "\t",
                       "Bob Rayx",
                       {"P> Bob Rayx"},
                       0,
                       10,
                       0},
        CompletionCase{
            "GrowsToTheCommonBeginning", kMarys, 20, 24, "M\t", "Mary", {"P> Mary"}, 0, 7, 0},
        CompletionCase{"ACommonBeginningCutToWholeCharacters",
                       {"Zo\xc3\xab", "Zo\xc3\xa9"},
                       20,
                       24,
                       "Z\t",
                       "Zo",
                       {"P> Zo"},
                       0,
                       5,
                       0},
        CompletionCase{"ASecondTabLists",
                       kMarys,
                       30,
                       24,
                       "M\t\t",
                       "Mary",
                       {"P> Mary", "Mary      Mary Ann  Maryanne", "P> Mary"},
                       2,
                       7,
                       0},
        CompletionCase{"AListInColumnsThatFit",
                       kMarys,
                       20,
                       24,
                       "Mary\t\t",
                       "Mary",
                       {"P> Mary", "Mary      Mary Ann", "Maryanne", "P> Mary"},
                       3,
                       7,
                       0},
        CompletionCase{"ALastColumnNeedsNoSpacesAfterIt",
                       kMarys,
                       28,
                       24,
                       "M\t\t",
                       "Mary",
                       {"P> Mary", "Mary      Mary Ann  Maryanne", "P> Mary"},
                       2,
                       7,
                       0},
        CompletionCase{"AListInOneColumnAtWidthOne",
                       {"ab", "ac"},
                       1,
                       24,
                       "a\t\t",
                       "a",
                       {"P", ">", "", "a", "a", "b", "a", "c", "P", ">", "", "a"},
                       12,
                       0,
                       0},
        CompletionCase{"NamesListedInTheirVisibleForm",
                       {"a\xe2\x80\xae", "ab"},
                       30,
                       24,
                       "a\t\t",
                       "a",
                       {"P> a", "a<U+202E>  ab", "P> a"},
                       2,
                       4,
                       0},
        CompletionCase{
            "TabsApartDoNotList", kMarys, 30, 24, "Mary\tx\x7f\t", "Mary", {"P> Mary"}, 0, 7, 0},
        CompletionCase{"MoreThanTheScreenAsksFirst",
                       kMarys,
                       20,
                       2,
                       "Mary\t\t",
                       "Mary",
                       {"P> Mary", "Display all 3 possib", "ilities? (y or n)"},
                       2,
                       17,
                       0},
        CompletionCase{"AskedAndAnsweredYes",
                       kMarys,
                       20,
                       2,
                       "Mary\t\ty",
                       "Mary",
                       {"P> Mary", "Display all 3 possib", "ilities? (y or n)",
                        "Mary      Mary Ann", "Maryanne", "P> Mary"},
                       5,
                       7,
                       0},
        CompletionCase{"AskedAndAnsweredNo",
                       kMarys,
                       20,
                       2,
                       "Mary\t\tnX",
                       "MaryX",
                       {"P> Mary", "Display all 3 possib", "ilities? (y or n)", "P> MaryX"},
                       3,
                       8,
                       0},
        CompletionCase{"NoCandidateRingsTheBell", kMarys, 20, 24, "Z\t\t", "Z", {"P> Z"}, 0, 4, 2},
        CompletionCase{
            "AnExactCandidateStays", {"Bob"}, 20, 24, "Bob\t\t", "Bob", {"P> Bob"}, 0, 6, 0},
        // The list is of the names that begin with the text before the cursor, not the line.
        CompletionCase{"AnsweredYesWithTextAfterTheCursor",
                       kMarys,
                       20,
                       2,
                       "Maryx" + kLeft + "\t\ty",
                       "Maryx",
                       {"P> Maryx", "Display all 3 possib", "ilities? (y or n)",
                        "Mary      Mary Ann", "Maryanne", "P> Maryx"},
                       5,
                       7,
                       0}),
    CaseTitle());

// The question is answered yes as readline's is: by y, Y or a space; any other key is a no, and
// is not typed.
TEST(Completing, TheQuestionsAnswers) {
  for (const auto& [answer, listed] :
       {std::pair{"y", true}, std::pair{"Y", true}, std::pair{" ", true}, std::pair{"n", false},
        std::pair{"x", false}, std::pair{"\x1b[D", false}}) {
    PromptOnScreen on(40);
    on.editor.begin(kPrompt, 40, candidatesFrom(kMarys), 1);
    on.type(std::string("Mary\t\t") + answer);
    EXPECT_EQ(on.editor.line(), "Mary") << answer;
    EXPECT_EQ(on.screen.row(2), listed ? "Mary      Mary Ann  Maryanne" : "P> Mary") << answer;
  }
}

// After a resize the question is drawn again below the line, and still waits for its answer.
TEST(Completing, AResizeWhileAskingAsksAgain) {
  PromptOnScreen on(20);
  on.editor.begin(kPrompt, 20, candidatesFrom(kMarys), 2);
  on.type("Mary\t\t");
  std::string drawn;
  on.editor.resize(30, drawn);
  on.screen.setWidth(30);
  on.screen.write(drawn);
  const std::size_t prompt = on.screen.cursorRow() - 2;
  EXPECT_EQ(on.screen.row(prompt), "P> Mary");
  EXPECT_EQ(on.screen.row(prompt + 1), "Display all 3 possibilities? (");
  EXPECT_EQ(on.screen.row(prompt + 2), "y or n)");
  on.type("y");
  EXPECT_EQ(on.editor.line(), "Mary");
  EXPECT_EQ(on.screen.row(prompt + 3), "Mary      Mary Ann  Maryanne");
  EXPECT_EQ(on.screen.row(prompt + 4), "P> Mary");
}

TEST(Completing, AnAmbiguousTextAsksForNoMoreThanTwoCandidates) {
  int asked = 0;
  PromptOnScreen on(20);
  on.editor.begin(kPrompt, 20, candidatesFrom({"Ann", "Bob", "Bea", "Bill"}, &asked));
  on.type("B\t");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(on.editor.line(), "B");
}

// A stop ends the question's row; after the continue the prompt, the line and the question are
// drawn again, and the next key answers it.
TEST(Completing, AStopWhileAskingAsksAgainAfterTheContinue) {
  PromptOnScreen on(20);
  on.editor.begin(kPrompt, 20, candidatesFrom(kMarys), 2);
  on.type("Mary\t\t");
  stopAndContinue(on);
  EXPECT_EQ(on.screen.row(3), "$ fg");
  EXPECT_EQ(on.screen.row(4), "P> Mary");
  EXPECT_EQ(on.screen.row(5), "Display all 3 possib");
  EXPECT_EQ(on.screen.row(6), "ilities? (y or n)");
  on.type("n");
  EXPECT_EQ(on.editor.line(), "Mary");
  EXPECT_EQ(on.screen.row(7), "P> Mary");
  EXPECT_EQ(on.screen.rowCount(), 8U);
}

}  // namespace
