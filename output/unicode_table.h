// The properties of a code point that the line editor needs, from the Unicode Character
// Database: where a user-perceived character ends (its Grapheme_Cluster_Break value and
// whether it is Extended_Pictographic), the columns a terminal gives it, and whether it is a
// letter or a digit (General_Category L* or N*), of which the words the editor moves over are.
//
// The table is output/unicode_table.cpp, written by output/generate_unicode_table.py,
// which names the database's version in it.
#pragma once

#include <cstddef>
#include <cstdint>

enum class GraphemeBreak : std::uint8_t {
  other,
  cr,
  lf,
  control,
  extend,
  zwj,
  regionalIndicator,
  prepend,
  spacingMark,
  l,
  v,
  t,
  lv,
  lvt,
};

struct CodePointProperties {
  GraphemeBreak graphemeBreak;
  bool extendedPictographic;
  std::size_t columns;  // 0, 1 or 2
  bool letterOrDigit;
};

// The properties of `codePoint`, which is at most U+10FFFF.
CodePointProperties propertiesOf(char32_t codePoint);

// The table: ranges in ascending order, none overlapping, each with its properties packed as
// the break value (bits 0-3), Extended_Pictographic (bit 4), the columns (bits 5-6) and
// letter or digit (bit 7). A code point in no range is GraphemeBreak::other, not pictographic,
// takes one column and is neither a letter nor a digit.
struct UnicodeRange {
  char32_t first;
  char32_t last;
  std::uint8_t properties;
};
extern const UnicodeRange kUnicodeRanges[];
extern const std::size_t kUnicodeRangeCount;

// The version of the database the table was written from, as "15.0.0".
extern const char kUnicodeVersion[];
