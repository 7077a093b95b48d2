// The editor's keys that move and delete one character, on every kind of character and width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/testing/prompt_on_screen.h"
#include "tests/support/case_title.h"

namespace {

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

}  // namespace
