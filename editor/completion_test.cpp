#include "editor/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_title.h"

namespace {

CompletionCandidates candidatesFrom(std::vector<std::string> names) {
  return [names = std::move(names)](std::string_view typed,
                                    const std::function<bool(std::string_view)>& take) {
    for (const std::string& name : names) {
      if (name.compare(0, typed.size(), typed) == 0 && !take(name)) return;
    }
  };
}

struct ListCase {
  std::string title;
  std::vector<std::string> names;
  std::size_t width;
  std::size_t rows;    // the screen's, the prompt's row among them
  std::string listed;  // empty: asked about first
};

// Whether a list fits the rows below the prompt's, at each edge: it is listed when it takes
// them all, and asked about when it takes one more.
class ListThatFits : public testing::TestWithParam<ListCase> {};

TEST_P(ListThatFits, IsListedOrLeftToTheQuestion) {
  const ListCase& list = GetParam();
  EXPECT_EQ(listCandidatesThatFit(candidatesFrom(list.names), "", list.names.size(), list.width,
                                  list.rows),
            list.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ListThatFits,
    testing::Values(
        ListCase{"ARowAsWideAsTheScreenTakesOne", {"abcd", "abce"}, 10, 2, "abcd  abce\n"},
        ListCase{"ARowWiderThanTheScreenTakesTwo", {"abcdefghijkl"}, 10, 3, "abcdefghijkl\n"},
        ListCase{"ARowWiderThanTheScreenInOneFreeRow", {"abcdefghijkl"}, 10, 2, ""},
        ListCase{"OneColumnNamesThatFillTheFreeRows", {"a", "b", "c", "d"}, 4, 3, "a  b\nc  d\n"},
        ListCase{"OneColumnNamesOneMoreThanTheFreeRows", {"a", "b", "c", "d", "e"}, 4, 3, ""},
        ListCase{"AsHighAsTheFreeRows", {"ab", "ac", "ad"}, 4, 4, "ab\nac\nad\n"},
        ListCase{"ARowHigherThanTheFreeRows", {"ab", "ac", "ad"}, 4, 3, ""},
        ListCase{"NoFreeRow", {"a", "b"}, 80, 1, ""},
        ListCase{"NoColumnsAreOne", {"ab", "ac"}, 0, 24, "ab\nac\n"}),
    CaseTitle());

TEST(ListedWhateverItsRows, AtNoColumnsIsListedInOne) {
  EXPECT_EQ(listCandidates(candidatesFrom({"ab", "ac"}), "a", 0), "ab\nac\n");
}

}  // namespace
