// The line editor's characters, drawing, prompts, widths and what it draws again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/testing/prompt_on_screen.h"
#include "tests/support/case_title.h"

namespace {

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

// The four bytes of a mark typed apart after a letter: the mark they make joins the letter.
TEST(Utf8Bytes, OfAMarkTypedApartJoinTheLetterBefore) {
  PromptOnScreen on(20);
  for (const std::string byte : {"a", "\xf0", "\x91", "\x87", "\x8b"}) on.type(byte);  // U+111CB
  EXPECT_EQ(on.editor.line(), "a\xf0\x91\x87\x8b");
  EXPECT_EQ(on.screen.row(0), "P> a\xf0\x91\x87\x8b");
  EXPECT_EQ(on.screen.cursorColumn(), 4U);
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

// After bytes that are not UTF-8, which a letter might have completed, the letter typed is
// written alone: the bytes before it are found again as they were.
TEST(Drawing, ALetterAfterBytesThatAreNotUtf8WritesItAlone) {
  PromptOnScreen on(20);
  std::string drawn;
  on.type("a\x80\x80\x80");
  on.type("x", &drawn);
  EXPECT_EQ(drawn, "x");
  EXPECT_EQ(on.screen.row(0), "P> a<80><80><80>x");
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

}  // namespace
