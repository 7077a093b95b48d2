// The visible form of a name: controls, bytes outside valid UTF-8 and the controls that reorder
// a line shown, never passed on; other valid text kept as it is.
#include "output/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct VisibleCase {
  std::string title;
  std::string text;
  std::string shown;
};

class VisibleForm : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleForm, ShowsControlsAndInvalidBytesAndKeepsText) {
  const VisibleCase& visible = GetParam();
  std::string shown = "before|";  // appended to, not replaced
  appendVisibleForm(visible.text, shown);
  EXPECT_EQ(shown, "before|" + visible.shown);
  if (visible.shown != visible.text) {
    EXPECT_FALSE(isPlainText(visible.text));  // or it would be written as it is
  }
}

// The text is a view: what follows it in memory, here the rest of a valid sequence, is not
// read as part of it.
TEST(VisibleFormOfAView, EndsASequenceCutByTheEndOfTheText) {
  const std::string euro = "\xe2\x82\xac";
  std::string shown;
  appendVisibleForm(std::string_view(euro).substr(0, 2), shown);
  EXPECT_EQ(shown, "<E2><82>");
}

TEST(PlainText, IsPrintableAsciiAndTabAlone) {
  EXPECT_TRUE(isPlainText(" Ann\tLee ~"));
  EXPECT_TRUE(isPlainText(""));
  for (const std::string text : {"\x1f", "\x7f", "\xc3\xab", "\x80"}) {
    EXPECT_FALSE(isPlainText(text)) << text;
  }
}

const std::vector<VisibleCase> kCases{
    {"PlainAndTab", "Ann\tLee ~!", "Ann\tLee ~!"},
    {"OscTitle", "\x1b]0;owned\x07", "^[]0;owned^G"},
    {"ClearScreen", "\x1b[2J", "^[[2J"},
    {"NulCarriageReturnUnitSeparator", std::string("a\0b\rc\x1f", 6), "a^@b^Mc^_"},
    {"Delete", "x\x7fy", "x^?y"},
    {"C1InUtf8", "\xc2\x80\xc2\x9b\xc2\x9f", "<80><9B><9F>"},
    {"LoneCsiByte",
     "\x9b"
     "2J",
     "<9B>2J"},
    {"InvalidLeadBytes", "\xc0\xc1\xf5\xff", "<C0><C1><F5><FF>"},
    {"OverlongTwoBytes", "\xc0\xaf\xc1\xbf", "<C0><AF><C1><BF>"},
    {"LeadsPastF4", "\xf5\x80\x80\x80\xf7\xbf\xbf\xbf", "<F5><80><80><80><F7><BF><BF><BF>"},
    {"CutShortSequence", "\xe2\x82", "<E2><82>"},
    {"SequenceCutByAnAsciiByte",
     "\xe2"
     "A"
     "\xe2\x82"
     "B"
     "\xf0\x9f\x98"
     "C",
     "<E2>A<E2><82>B<F0><9F><98>C"},
    {"OverlongAndSurrogate", "\xe0\x80\xaf\xed\xa0\x80", "<E0><80><AF><ED><A0><80>"},
    {"OverlongFourBytes", "\xf0\x8f\xbf\xbf", "<F0><8F><BF><BF>"},
    {"PastTheLastCodePoint", "\xf4\x90\x80\x80", "<F4><90><80><80>"},
    {"AccentsAndEmoji", "Zo\xc3\xab M\xc3\xbcller \xf0\x9f\x98\x80 \xe2\x82\xac \xc2\xa0",
     "Zo\xc3\xab M\xc3\xbcller \xf0\x9f\x98\x80 \xe2\x82\xac \xc2\xa0"},
    {"EmbeddingsAndOverrides", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
     "<U+202A><U+202B><U+202C><U+202D><U+202E>"},
    {"Isolates", "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
     "<U+2066><U+2067><U+2068><U+2069>"},
    {"AnOverrideBeforeThePay", "Ann Lee\xe2\x80\xae | 40 | 320", "Ann Lee<U+202E> | 40 | 320"},
    {"SeparatorsAndInvisibles", "\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\x8b\xe2\x81\xa0\xef\xbb\xbf",
     "<U+2028><U+2029><U+200B><U+2060><U+FEFF>"},
    // Beside them: the dashes, the spaces and the marks, joiners and separators stay, as do
    // U+206A on and the code points next to U+200B, U+2028, U+2060 and U+FEFF.
    {"NeighboursAndMarksStay",
     "\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c\xe2\x80\x8c"
     "\xe2\x80\x8d\xe2\x80\x8a\xe2\x80\xa7\xe2\x81\x9f\xe2\x81\xa1\xef\xbb\xbe\xef\xbc\x80",
     "\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c\xe2\x80\x8c"
     "\xe2\x80\x8d\xe2\x80\x8a\xe2\x80\xa7\xe2\x81\x9f\xe2\x81\xa1\xef\xbb\xbe\xef\xbc\x80"},
    {"EdgesOfEachLength",
     "\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
     "\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
};

INSTANTIATE_TEST_SUITE_P(Names, VisibleForm, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<VisibleCase>& visible) {
                           return visible.param.title;
                         });

}  // namespace
