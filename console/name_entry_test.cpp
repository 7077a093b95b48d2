/*
 * Runs trimSpaces over a table of texts and compares each result with the exact text expected.
 */
#include "console/name_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_title.h"

namespace {

struct TrimCase {
  const char* title;
  std::string text;
  std::string trimmed;
};

class TrimSpaces : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimSpaces, RemovesSpacesAtBothEndsOnly) {
  // trimSpaces edits its argument in place and GetParam() is const, so the case's text is copied
  // first.
  std::string text = GetParam().text;
  trimSpaces(text);
  EXPECT_EQ(text, GetParam().trimmed);
}

// In " \t\t " the last character that is not a space is the tab at index 2, so only the two outer
// spaces go.
INSTANTIATE_TEST_SUITE_P(Cases, TrimSpaces,
                         testing::Values(TrimCase{"Empty", "", ""},
                                         TrimCase{"SpacesOnly", "   ", ""},
                                         TrimCase{"BothEnds", "  Ann  ", "Ann"},
                                         TrimCase{"InnerSpacesStay", " Mary Ann ", "Mary Ann"},
                                         TrimCase{"TabsStay", "\tAnn ", "\tAnn"},
                                         TrimCase{"TabsOnlyStay", " \t\t ", "\t\t"},
                                         TrimCase{"NothingToTrim", "Lee", "Lee"}),
                         CaseTitle());

}  // namespace
