// The characters and their columns against the Unicode Character Database itself, read from its
// files where Debian's unicode-data installs them: every line of its own test of the grapheme
// clusters, and every code point's break value, Extended_Pictographic, columns and letter or
// digit as the rules of output/generate_unicode_table.py give them from the database's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "output/text_clusters.h"
#include "output/unicode_table.h"

namespace {

const std::string kDatabase = "/usr/share/unicode";
constexpr char32_t kLast = 0x10FFFF;

// The database's version as its file at `path` names it in its first line ("...-15.0.0.txt"),
// or "" when the file cannot be read.
std::string versionOf(const std::string& path) {
  std::ifstream file(path);
  std::string first;
  std::getline(file, first);
  std::smatch version;
  return std::regex_search(first, version, std::regex(R"(-(\d+\.\d+\.\d+)\.txt)"))
             ? version[1].str()
             : "";
}

// Why the database cannot be checked against here, or "" when it can: `files` must be
// installed, and the first of them, which names its version, of the table's version.
std::string whyLeftOut(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::string path = kDatabase + "/";
    path += file;
    if (!std::ifstream(path)) return path + " is not installed (Debian's unicode-data)";
  }
  const std::string version = versionOf(kDatabase + "/" + files[0]);
  if (version != kUnicodeVersion) {
    return "the installed database is Unicode " + version + ", the table's " + kUnicodeVersion;
  }
  return "";
}

void appendUtf8(char32_t point, std::string& text) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | point >> 6);
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    text += static_cast<char>(0xE0 | point >> 12);
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | point >> 18);
    text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
}

TEST(UnicodeDatabase, EveryLineOfItsGraphemeBreakTest) {
  const std::string file = "auxiliary/GraphemeBreakTest.txt";
  if (const std::string why = whyLeftOut({file}); !why.empty()) GTEST_SKIP() << "left out: " << why;
  std::ifstream lines(kDatabase + "/" + file);
  int tested = 0;
  for (std::string line; std::getline(lines, line);) {
    line.erase(std::min(line.find('#'), line.size()));
    std::istringstream tokens(line);
    std::string text;
    std::vector<std::size_t> expected;
    std::size_t clusterStart = 0;
    for (std::string token; tokens >> token;) {
      if (token == "\xc3\xb7") {  // ÷, a break
        if (text.size() > clusterStart) expected.push_back(text.size() - clusterStart);
        clusterStart = text.size();
      } else if (token != "\xc3\x97") {  // × joins; anything else is a code point
        appendUtf8(static_cast<char32_t>(std::stoul(token, nullptr, 16)), text);
      }
    }
    if (text.empty()) continue;
    std::vector<std::size_t> lengths;
    for (std::size_t at = 0; at < text.size(); at = clusterEnd(text, at)) {
      lengths.push_back(clusterEnd(text, at) - at);
    }
    EXPECT_EQ(lengths, expected) << line;
    ++tested;
  }
  EXPECT_GT(tested, 0);
}

// The (first, last, value) of each line of a property file of the database.
struct PropertyRange {
  char32_t first;
  char32_t last;
  std::string value;
};

std::vector<PropertyRange> propertyRanges(const std::string& file) {
  std::vector<PropertyRange> ranges;
  std::ifstream lines(kDatabase + "/" + file);
  const std::regex form(R"(^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*([A-Za-z_]+))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, form)) continue;
    const auto first = static_cast<char32_t>(std::stoul(match[1].str(), nullptr, 16));
    const char32_t last =
        match[2].matched ? static_cast<char32_t>(std::stoul(match[2].str(), nullptr, 16)) : first;
    ranges.push_back({first, last, match[3].str()});
  }
  return ranges;
}

// The general category of every code point, from UnicodeData.txt, its ranges included.
std::vector<std::string> generalCategories() {
  std::vector<std::string> categories(kLast + 1, "Cn");
  std::ifstream lines(kDatabase + "/UnicodeData.txt");
  char32_t rangeFirst = 0;
  for (std::string line; std::getline(lines, line);) {
    std::array<std::string, 3> fields;
    std::istringstream row(line);
    for (std::string& field : fields) std::getline(row, field, ';');
    const auto point = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
    if (fields[1].find(", First>") != std::string::npos) {
      rangeFirst = point;
      continue;
    }
    const char32_t first = fields[1].find(", Last>") != std::string::npos ? rangeFirst : point;
    for (char32_t each = first; each <= point; ++each) categories[each] = fields[2];
  }
  return categories;
}

TEST(UnicodeDatabase, GivesEveryCodePointItsBreakPictographAndColumns) {
  if (const std::string why =
          whyLeftOut({"auxiliary/GraphemeBreakProperty.txt", "emoji/emoji-data.txt",
                      "EastAsianWidth.txt", "UnicodeData.txt"});
      !why.empty()) {
    GTEST_SKIP() << "left out: " << why;
  }
  const std::vector<std::string> breakNames{
      "Other",   "CR",          "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
      "Prepend", "SpacingMark", "L",  "V",       "T",      "LV",  "LVT"};
  std::vector<std::size_t> breaks(kLast + 1, 0);
  for (const PropertyRange& range : propertyRanges("auxiliary/GraphemeBreakProperty.txt")) {
    const auto value = static_cast<std::size_t>(
        std::find(breakNames.begin(), breakNames.end(), range.value) - breakNames.begin());
    ASSERT_LT(value, breakNames.size()) << range.value;
    for (char32_t point = range.first; point <= range.last; ++point) breaks[point] = value;
  }
  std::vector<bool> pictographic(kLast + 1, false);
  for (const PropertyRange& range : propertyRanges("emoji/emoji-data.txt")) {
    if (range.value != "Extended_Pictographic") continue;
    for (char32_t point = range.first; point <= range.last; ++point) pictographic[point] = true;
  }
  // The terminals' wcwidth: 0 for the marks that combine with the character before them, the
  // format characters and the Hangul vowels and final consonants that join a syllable; 2 for
  // East Asian Wide and Fullwidth; 1 for the rest.
  std::vector<std::size_t> columns(kLast + 1, 1);
  for (const PropertyRange& range : propertyRanges("EastAsianWidth.txt")) {
    if (range.value != "W" && range.value != "F") continue;
    for (char32_t point = range.first; point <= range.last; ++point) columns[point] = 2;
  }
  const std::vector<std::string> categories = generalCategories();
  std::vector<bool> letterOrDigit(kLast + 1, false);
  for (char32_t point = 0; point <= kLast; ++point) {
    const std::string& category = categories[point];
    letterOrDigit[point] = category[0] == 'L' || category[0] == 'N';
    const bool joinsASyllable =
        (point >= 0x1160 && point < 0x1200) || (point >= 0xD7B0 && point < 0xD800);
    if (category == "Mn" || category == "Me" || category == "Cf" || joinsASyllable) {
      columns[point] = 0;
    }
  }
  int wrong = 0;
  for (char32_t point = 0; point <= kLast && wrong < 20; ++point) {
    const CodePointProperties properties = propertiesOf(point);
    const bool right = static_cast<std::size_t>(properties.graphemeBreak) == breaks[point] &&
                       properties.extendedPictographic == pictographic[point] &&
                       properties.columns == columns[point] &&
                       properties.letterOrDigit == letterOrDigit[point];
    if (!right) {
      ++wrong;
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned long>(point) << ": break "
                    << static_cast<int>(properties.graphemeBreak) << " pictographic "
                    << properties.extendedPictographic << " columns " << properties.columns
                    << " letter or digit " << properties.letterOrDigit << "; the database's "
                    << breaks[point] << " " << pictographic[point] << " " << columns[point] << " "
                    << letterOrDigit[point];
    }
  }
}

}  // namespace
