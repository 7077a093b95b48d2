// The prompts' histories: Up and Down, the searches of Page Up, F8 and Page Down, and Ctrl-R's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/testing/prompt_on_screen.h"
#include "tests/support/case_title.h"

namespace {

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

}  // namespace
