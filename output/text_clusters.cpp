#include "output/text_clusters.h"

#include <algorithm>
#include <array>

#include "output/unicode_table.h"
#include "output/utf8.h"
#include "output/visible_text.h"

namespace {

CodePointProperties lookUp(char32_t codePoint) {
  const UnicodeRange* const end = kUnicodeRanges + kUnicodeRangeCount;
  const UnicodeRange* const range = std::upper_bound(
      kUnicodeRanges, end, codePoint,
      [](char32_t point, const UnicodeRange& candidate) { return point < candidate.first; });
  if (range == kUnicodeRanges || (range - 1)->last < codePoint) {
    return {GraphemeBreak::other, false, 1, false};
  }
  const unsigned properties = (range - 1)->properties;
  return {static_cast<GraphemeBreak>(properties & 0x0FU), (properties & 0x10U) != 0,
          (properties >> 5U) & 0x03U, (properties & 0x80U) != 0};
}

}  // namespace

CodePointProperties propertiesOf(char32_t codePoint) {
  // ASCII, most of what is typed, without a search of the table.
  static const std::array<CodePointProperties, 0x80> ascii = [] {
    std::array<CodePointProperties, 0x80> properties{};
    for (char32_t point = 0; point < properties.size(); ++point) properties[point] = lookUp(point);
    return properties;
  }();
  return codePoint < ascii.size() ? ascii[codePoint] : lookUp(codePoint);
}

namespace {

constexpr std::string_view kDottedCircle = "\u25cc";

bool isHangulLeading(GraphemeBreak value) {
  return value == GraphemeBreak::l || value == GraphemeBreak::v || value == GraphemeBreak::lv ||
         value == GraphemeBreak::lvt;
}

// Where the code point that ends at `end` begins, in a character's valid UTF-8 from `begin`.
std::size_t codePointStartBefore(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t start = end - 1;
  while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0U) == 0x80U) --start;
  return start;
}

CodePointProperties propertiesBefore(std::string_view text, std::size_t begin, std::size_t end) {
  const std::size_t start = codePointStartBefore(text, begin, end);
  return propertiesOf(utf8CodePoint(text, start, end - start));
}

// Whether the character from `begin` up to `end` ends with an Extended_Pictographic, Extend*
// and ZWJ, the last of which is known (GB11). Only the marks between the two are read.
bool endsWithPictographicAndZwj(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t at = codePointStartBefore(text, begin, end);
  while (at > begin) {
    const std::size_t start = codePointStartBefore(text, begin, at);
    const CodePointProperties before = propertiesOf(utf8CodePoint(text, start, at - start));
    if (before.graphemeBreak != GraphemeBreak::extend) return before.extendedPictographic;
    at = start;
  }
  return false;
}

// The regional indicators in a row at the end of the character from `begin` up to `end`: at
// most two, as they pair up.
std::size_t regionalIndicatorsBefore(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t count = 0;
  while (end > begin &&
         propertiesBefore(text, begin, end).graphemeBreak == GraphemeBreak::regionalIndicator) {
    ++count;
    end = codePointStartBefore(text, begin, end);
  }
  return count;
}

// Whether the rules keep `next` in the character from `begin` up to `end`, whose last code
// point is `last` (GB3 to GB13; GB1, GB2 and GB999 are the caller's). The rules that look
// further back than one code point read the bytes before `end` only when `next` needs them, so
// that a character grown by one code point is extended in constant time.
bool joins(std::string_view text, std::size_t begin, std::size_t end,
           const CodePointProperties& last, const CodePointProperties& next) {
  using B = GraphemeBreak;
  const B before = last.graphemeBreak;
  const B after = next.graphemeBreak;
  if (before == B::cr && after == B::lf) return true;                                        // GB3
  if (before == B::control || before == B::cr || before == B::lf) return false;              // GB4
  if (after == B::control || after == B::cr || after == B::lf) return false;                 // GB5
  if (before == B::l && isHangulLeading(after)) return true;                                 // GB6
  if ((before == B::lv || before == B::v) && (after == B::v || after == B::t)) return true;  // GB7
  if ((before == B::lvt || before == B::t) && after == B::t) return true;                    // GB8
  if (after == B::extend || after == B::zwj || after == B::spacingMark) return true;  // GB9, 9a
  if (before == B::prepend) return true;                                              // GB9b
  if (before == B::zwj && next.extendedPictographic) {
    return endsWithPictographicAndZwj(text, begin, end);  // GB11
  }
  // GB12, GB13: regional indicators pair up.
  return before == B::regionalIndicator && after == B::regionalIndicator &&
         regionalIndicatorsBefore(text, begin, end) % 2 == 1;
}

}  // namespace

std::size_t clusterEnd(std::string_view text, std::size_t at) {
  const std::size_t length = utf8SequenceLength(text, at);
  if (length == 0) return at + 1;
  return clusterEnd(text, at, at + length);
}

std::size_t clusterEnd(std::string_view text, std::size_t at, std::size_t from) {
  // Two ASCII code points, most of what is typed, join only as CR LF (GB3, GB4 after the LF).
  if (from < text.size() && static_cast<unsigned char>(text[from - 1]) < 0x80 &&
      static_cast<unsigned char>(text[from]) < 0x80) {
    return text[from - 1] == '\r' && text[from] == '\n' ? from + 1 : from;
  }
  CodePointProperties last = propertiesBefore(text, at, from);
  while (from < text.size()) {
    const std::size_t length = utf8SequenceLength(text, from);
    if (length == 0) break;
    const CodePointProperties next = propertiesOf(utf8CodePoint(text, from, length));
    if (!joins(text, at, from, last, next)) break;
    last = next;
    from += length;
  }
  return from;
}

Cells text_clusters_detail::appendDrawnOtherCluster(std::string_view cluster, std::size_t cell,
                                                    std::size_t width, std::string& drawn) {
  // A tab, the one other byte of plain text, is written as it is.
  if (cluster.size() == 1 && isPlainText(cluster)) {
    drawn += cluster[0];
    return {cell, cell + 1};
  }
  const std::size_t before = drawn.size();
  appendVisibleForm(cluster, drawn);
  if (drawn.compare(before, std::string::npos, cluster) != 0) {
    return {cell, cell + (drawn.size() - before)};  // a visible form is ASCII
  }
  drawn.resize(before);
  Cells cells{cell, cell};
  // A mark with no letter before it would fall on the cell before its own: it gets a base.
  if (propertiesOf(utf8CodePoint(cluster, 0, utf8SequenceLength(cluster, 0))).columns == 0) {
    drawn += kDottedCircle;
    ++cells.end;
  }
  return appendDrawnClusterRest(cluster, 0, cells, width, drawn);
}

Cells appendDrawnClusterRest(std::string_view cluster, std::size_t from, Cells cells,
                             std::size_t width, std::string& drawn) {
  for (std::size_t at = from; at < cluster.size();) {
    const std::size_t length = utf8SequenceLength(cluster, at);
    // At one column a row, a wide character takes its row alone, as the terminal shows it.
    const std::size_t columns =
        std::min(propertiesOf(utf8CodePoint(cluster, at, length)).columns, width);
    if (columns == 2 && cells.end % width == width - 1) {
      const bool first = cells.start == cells.end;
      drawn += ' ';
      ++cells.end;
      if (first) cells.start = cells.end;
    }
    drawn.append(cluster, at, length);
    cells.end += columns;
    at += length;
  }
  return cells;
}

namespace {

constexpr std::size_t kOneRow = ~std::size_t{0};

std::size_t appendDrawnOnOneRow(std::string_view text, std::string& drawn) {
  std::size_t cell = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = clusterEnd(text, at);
    cell = appendDrawnCluster(text.substr(at, end - at), cell, kOneRow, drawn).end;
    at = end;
  }
  return cell;
}

}  // namespace

std::string drawnOnOneRow(std::string_view text) {
  std::string drawn;
  appendDrawnOnOneRow(text, drawn);
  return drawn;
}

std::size_t columnsOf(std::string_view text) {
  std::string drawn;
  return appendDrawnOnOneRow(text, drawn);
}
