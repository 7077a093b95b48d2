// Tab at a prompt: completing, listing, and the question before a long list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/testing/prompt_on_screen.h"
#include "tests/support/case_title.h"

namespace {

// Candidates for Tab: those of `names` that begin with the text, in their order; `asked`
// counts the candidates taken.
CompletionCandidates candidatesFrom(std::vector<std::string> names, int* asked = nullptr) {
  // The closure owns the names, but `asked` stays a pointer to the caller's counter, which must
  // outlive the editor's use of the candidates.
  return [names = std::move(names), asked](std::string_view typed,
                                           const std::function<bool(std::string_view)>& take) {
    for (const std::string& name : names) {
      // A name shorter than the typed text compares unequal, and an empty text matches each name.
      if (name.compare(0, typed.size(), typed) != 0) continue;
      // Counted before `take` is called, so the candidate at which it says stop is included.
      if (asked != nullptr) ++*asked;
      if (!take(name)) return;
    }
  };
}

// The cases fill these fields by position, so a field added or moved here changes what each case
// means.
struct CompletionCase {
  std::string title;
  std::vector<std::string> candidates;
  std::size_t width;
  // The height decides whether a list is preceded by the question: the same two-row list of kMarys
  // at width 20 is shown at once with 24 rows and asked about with 2.
  std::size_t rows;
  std::string keys;
  std::string line;
  std::vector<std::string> screen;  // its rows, the prompt's first
  std::size_t cursorRow;
  // Counted from 0 and including the prompt's three columns, so the cursor after "P> Mary" is at
  // 7.
  std::size_t cursorColumn;
  // The total over all the keys: "Z" and two Tabs, with no candidate, ring twice.
  int bells;
};

// The plain tests below share this suite's name but take no parameter; the cases run under the
// prefix Tab.
class Completing : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completing, GivesTheLineAndTheScreenShowsIt) {
  const CompletionCase& completion = GetParam();
  Screen screen(completion.width);
  // begin() writes nothing and counts on the prompt being on the screen already, so the test puts
  // it there first.
  screen.write(kPrompt);
  LineEditor editor;
  editor.begin(kPrompt, completion.width, candidatesFrom(completion.candidates), completion.rows);
  typeKeys(editor, screen, completion.keys);
  EXPECT_EQ(editor.line(), completion.line);
  std::vector<std::string> rows;
  // All the rows are compared, so a stray row or leftover text fails a case even when the line
  // itself is right.
  for (std::size_t row = 0; row < screen.rowCount(); ++row) rows.push_back(screen.row(row));
  EXPECT_EQ(rows, completion.screen);
  EXPECT_EQ(screen.cursorRow(), completion.cursorRow);
  EXPECT_EQ(screen.cursorColumn(), completion.cursorColumn);
  EXPECT_EQ(screen.bells(), completion.bells);
}

// "Mary" is both a candidate and the common beginning, so "M" and a Tab give "Mary" and a second
// Tab still has three names to list. The longest names are 8 wide and columns are two spaces
// apart, so three columns need 10 + 10 + 8 = 28 cells: widths 28 and 30 list them in one row,
// width 20 in two.
const std::vector<std::string> kMarys{"Mary", "Mary Ann", "Maryanne"};

// The question is 37 characters long: at width 20 it fills one row and leaves 17 in the next,
// where the cursor waits. At width 1 each cell is a row: the prompt and "a" take rows 0 to 3, the
// two names 4 to 7, the prompt and line again 8 to 11, and the cursor goes on to row 12. The two
// accented names share the first byte of their last character, which is why the completion must
// stop at "Zo".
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
  // The last answer is the left arrow, three bytes that make one key: it counts as a no and does
  // not move the cursor.
  for (const auto& [answer, listed] :
       {std::pair{"y", true}, std::pair{"Y", true}, std::pair{" ", true}, std::pair{"n", false},
        std::pair{"x", false}, std::pair{"\x1b[D", false}}) {
    PromptOnScreen on(40);
    // At width 40 the question fits in row 1, so row 2 shows what the answer led to. A height of 1
    // makes even this one-row list ask.
    on.editor.begin(kPrompt, 40, candidatesFrom(kMarys), 1);
    on.type(std::string("Mary\t\t") + answer);
    // The same for each answer: a "y" or "x" that reached the edits would show up here.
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
  // The screen takes the new width before the bytes are written, since they are laid out for rows
  // of 30.
  on.screen.setWidth(30);
  on.screen.write(drawn);
  // The prompt's row is found from the cursor, as the old rows stay above it. At width 30 the
  // question's 37 characters take two rows, 30 and 7, and the cursor ends in the second, two below
  // the prompt.
  const std::size_t prompt = on.screen.cursorRow() - 2;
  EXPECT_EQ(on.screen.row(prompt), "P> Mary");
  EXPECT_EQ(on.screen.row(prompt + 1), "Display all 3 possibilities? (");
  EXPECT_EQ(on.screen.row(prompt + 2), "y or n)");
  on.type("y");
  EXPECT_EQ(on.editor.line(), "Mary");
  // The list follows the new width as well: one row of 28 cells, where width 20 would need two.
  EXPECT_EQ(on.screen.row(prompt + 3), "Mary      Mary Ann  Maryanne");
  EXPECT_EQ(on.screen.row(prompt + 4), "P> Mary");
}

// "Ann" is passed over, then "Bob" and "Bea" are taken. They share no more than the "B" already
// typed, so nothing can be added whatever follows, and "Bill" is never offered. This keeps Tab
// quick on a long list of candidates.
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
  // Rows 0 to 2 hold the first prompt and its question, so "$ fg" in row 3 shows that the stop
  // ended the question's row without overwriting it.
  EXPECT_EQ(on.screen.row(3), "$ fg");
  EXPECT_EQ(on.screen.row(4), "P> Mary");
  EXPECT_EQ(on.screen.row(5), "Display all 3 possib");
  EXPECT_EQ(on.screen.row(6), "ilities? (y or n)");
  // Answered after the continue, the question must still be waiting: an "n" taken as text would
  // make the line "Maryn".
  on.type("n");
  EXPECT_EQ(on.editor.line(), "Mary");
  EXPECT_EQ(on.screen.row(7), "P> Mary");
  // Eight rows in all, the prompt's in row 7 being the last: the no listed nothing and left
  // nothing below the line.
  EXPECT_EQ(on.screen.rowCount(), 8U);
}

}  // namespace
