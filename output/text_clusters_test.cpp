#include "output/text_clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/unicode_table.h"
#include "output/utf8.h"
#include "tests/support/case_title.h"

namespace {

struct ClusterCase {
  std::string title;
  std::string text;
  std::vector<std::size_t> lengths;  // of each character, in bytes
};

class Characters : public testing::TestWithParam<ClusterCase> {};

TEST_P(Characters, EndWhereTheOperatorSeesThemEnd) {
  const std::string& text = GetParam().text;
  std::vector<std::size_t> lengths;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = clusterEnd(text, at);
    ASSERT_GT(end, at);
    lengths.push_back(end - at);
    // Found again from any code point of it on, as when it grows, it ends at the same place.
    for (std::size_t from = at + 1; from <= end; ++from) {
      const bool codePointStart =
          from == end || (static_cast<unsigned char>(text[from]) & 0xC0U) != 0x80U;
      if (codePointStart && utf8SequenceLength(text, at) != 0) {
        EXPECT_EQ(clusterEnd(text, at, from), end) << "found again from byte " << from;
      }
    }
    at = end;
  }
  EXPECT_EQ(lengths, GetParam().lengths);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Characters,
    testing::Values(
        ClusterCase{"Ascii", "Ann", {1, 1, 1}},
        // e and a combining acute, then x; two marks on one letter.
        ClusterCase{"CombiningMarks", "e\xcc\x81x\xcc\x81\xcc\xa3", {3, 5}},
        ClusterCase{"MarkAtTheStart",
                    "\xcc\x81"
                    "a",
                    {2, 1}},
        // Three regional indicators: a flag, then one alone.
        ClusterCase{
            "RegionalIndicators", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7\xf0\x9f\x87\xaa", {8, 4}},
        // Man ZWJ woman ZWJ girl is one character; a ZWJ after a letter joins it, and the emoji
        // after that is one of its own.
        ClusterCase{"EmojiZwjSequence",
                    "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
                    {18}},
        ClusterCase{"ZwjAfterALetter", "a\xe2\x80\x8d\xf0\x9f\x91\xa7", {4, 4}},
        // Thumbs up with a skin tone (an Extend), then a letter.
        ClusterCase{"EmojiModifier",
                    "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
                    "a",
                    {8, 1}},
        // Hangul jamo L V T make a syllable; a precomposed syllable LV with a T.
        ClusterCase{
            "HangulJamo", "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8\xea\xb0\x80\xe1\x86\xa8", {9, 6}},
        // Devanagari ka with a spacing vowel sign (SpacingMark).
        ClusterCase{"SpacingMark", "\xe0\xa4\x95\xe0\xa4\xbe", {6}},
        // An Arabic number sign (Prepend) joins the digit after it.
        ClusterCase{"Prepend",
                    "\xd8\x80"
                    "1",
                    {3}},
        ClusterCase{"CrLfAndControls", "\r\n\r\x01\xcc\x81", {2, 1, 1, 2}},
        ClusterCase{"BytesThatAreNotUtf8", "\xff\xc3(\xe2\x82\xcc\x81", {1, 1, 1, 1, 1, 2}},
        ClusterCase{"BidiControlAlone", "a\xe2\x80\xae\xcc\x81", {1, 3, 2}},
        // Woman, a skin tone, ZWJ and a laptop: one technologist.
        ClusterCase{"SkinToneThenZwj",
                    "\xf0\x9f\x91\xa9\xf0\x9f\x8f\xbd\xe2\x80\x8d\xf0\x9f\x92\xbb",
                    {15}},
        // A Prepend joins what follows it, but not a control.
        ClusterCase{"PrependThenAControl", "\xd8\x80\x01", {2, 1}},
        // Jamo: a leading consonant joins a precomposed LVT syllable; two trailing ones join.
        ClusterCase{"JamoLThenLvt", "\xe1\x84\x80\xea\xb0\x81", {6}},
        ClusterCase{"JamoTThenT", "\xe1\x86\xa8\xe1\x86\xa8", {6}}),
    CaseTitle());

struct DrawnCase {
  std::string title;
  std::string cluster;
  std::size_t cell;
  std::size_t width;
  std::string drawn;
  Cells cells;
};

class DrawnCharacter : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnCharacter, TakesTheTerminalsCells) {
  std::string drawn = "<";
  const Cells cells =
      appendDrawnCluster(GetParam().cluster, GetParam().cell, GetParam().width, drawn);
  EXPECT_EQ(drawn, "<" + GetParam().drawn);
  EXPECT_EQ(cells.start, GetParam().cells.start);
  EXPECT_EQ(cells.end, GetParam().cells.end);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, DrawnCharacter,
    testing::Values(
        DrawnCase{"Letter", "a", 3, 10, "a", {3, 4}},
        // The ends of printable ASCII, and the controls beside them.
        DrawnCase{"Space", " ", 9, 10, " ", {9, 10}}, DrawnCase{"Tilde", "~", 0, 10, "~", {0, 1}},
        DrawnCase{"UnitSeparator", "\x1f", 0, 10, "^_", {0, 2}},
        DrawnCase{"Delete", "\x7f", 0, 10, "^?", {0, 2}},
        DrawnCase{"AccentedByAMark", "e\xcc\x81", 3, 10, "e\xcc\x81", {3, 4}},
        DrawnCase{"Wide", "\xe5\xb1\xb1", 3, 10, "\xe5\xb1\xb1", {3, 5}},
        DrawnCase{"WideAtTheLastColumn", "\xe5\xb1\xb1", 9, 10, " \xe5\xb1\xb1", {10, 12}},
        DrawnCase{"WideFillingTheRow", "\xe5\xb1\xb1", 8, 10, "\xe5\xb1\xb1", {8, 10}},
        DrawnCase{"SecondWideOfOneCharacter",
                  "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",
                  7,
                  10,
                  "\xf0\x9f\x91\x8d \xf0\x9f\x8f\xbd",
                  {7, 12}},
        DrawnCase{"Emoji", "\xf0\x9f\x98\x80", 0, 10, "\xf0\x9f\x98\x80", {0, 2}},
        DrawnCase{"ByteThatIsNotUtf8", "\xff", 9, 10, "<FF>", {9, 13}},
        DrawnCase{"Escape", "\x1b", 0, 10, "^[", {0, 2}},
        DrawnCase{"C1Control", "\xc2\x9b", 0, 10, "<9B>", {0, 4}},
        DrawnCase{"Override", "\xe2\x80\xae", 0, 10, "<U+202E>", {0, 8}},
        DrawnCase{"ByteOrderMark", "\xef\xbb\xbf", 0, 10, "<U+FEFF>", {0, 8}},
        DrawnCase{"LineSeparator", "\xe2\x80\xa8", 0, 10, "<U+2028>", {0, 8}},
        // No column can take it whole: no space before it either, and it takes its row alone,
        // as the terminal shows it.
        DrawnCase{"WideOnAOneColumnTerminal", "\xe5\xb1\xb1", 0, 1, "\xe5\xb1\xb1", {0, 1}},
        // A mark with no letter before it is drawn on a dotted circle of its own.
        DrawnCase{
            "MarkWithNoLetter", "\xcc\x81\xcc\xa3", 3, 10, "\xe2\x97\x8c\xcc\x81\xcc\xa3", {3, 4}},
        DrawnCase{"JoinerWithNoLetter", "\xe2\x80\x8d", 3, 10, "\xe2\x97\x8c\xe2\x80\x8d", {3, 4}},
        DrawnCase{
            "VowelJamoWithNoConsonant", "\xe1\x85\xa1", 3, 10, "\xe2\x97\x8c\xe1\x85\xa1", {3, 4}}),
    CaseTitle());

// A character drawn on from a part of it, as after it grew, is drawn as it is drawn whole.
TEST(DrawnCharacter, OnFromAPartAsWhole) {
  for (const std::string cluster :
       {"e\xcc\x81\xcc\xa3", "\xcc\x81\xcc\xa3", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"}) {
    std::string whole;
    const Cells cells = appendDrawnCluster(cluster, 7, 10, whole);
    const std::size_t part = cluster.size() - (cluster.back() == '\xa3' ? 2 : 4);
    std::string drawn;
    const Cells partCells = appendDrawnCluster(cluster.substr(0, part), 7, 10, drawn);
    const Cells grown = appendDrawnClusterRest(cluster, part, partCells, 10, drawn);
    EXPECT_EQ(drawn, whole) << testing::PrintToString(cluster);
    EXPECT_EQ(grown.start, cells.start);
    EXPECT_EQ(grown.end, cells.end);
  }
}

struct ColumnsCase {
  std::string title;
  char32_t codePoint;
  std::size_t columns;
};

class CodePointColumns : public testing::TestWithParam<ColumnsCase> {};

TEST_P(CodePointColumns, AreTheTerminals) {
  EXPECT_EQ(propertiesOf(GetParam().codePoint).columns, GetParam().columns);
}

// Each range's first and last code point, and those just outside.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, CodePointColumns,
    testing::Values(
        ColumnsCase{"LetterA", U'A', 1}, ColumnsCase{"CombiningGrave", 0x300, 0},
        ColumnsCase{"LastCombiningDiacritic", 0x36F, 0}, ColumnsCase{"GreekHeta", 0x370, 1},
        ColumnsCase{"HangulChoseongKiyeok", 0x1100, 2},
        ColumnsCase{"HangulJungseongFiller", 0x1160, 0},
        ColumnsCase{"LastHangulJongseong", 0x11FF, 0}, ColumnsCase{"BeforeCjk", 0x4DFF, 1},
        ColumnsCase{"CjkFirst", 0x4E00, 2}, ColumnsCase{"ZeroWidthJoiner", 0x200D, 0},
        ColumnsCase{"FullwidthA", 0xFF21, 2}, ColumnsCase{"HalfwidthKatakana", 0xFF61, 1},
        ColumnsCase{"GrinningFace", 0x1F600, 2}, ColumnsCase{"SupplementaryIdeograph", 0x20000, 2},
        ColumnsCase{"LastCodePoint", 0x10FFFF, 1}),
    CaseTitle());

TEST(PromptColumns, AreTheSumOfItsCharacters) {
  EXPECT_EQ(columnsOf("Enter employee first name: "), 27U);
  EXPECT_EQ(columnsOf("\xe5\xb1\xb1"
                      "a\xcc\x81"),
            3U);
  EXPECT_EQ(columnsOf(""), 0U);
}

}  // namespace
