/*
 * Splits UTF-8 text into grapheme clusters and works out the terminal cells each one fills.
 * clusterEnd looks up each code point's properties, asks joins whether it stays in the cluster,
 * and folds it into a ClusterState with take. appendDrawnCluster expects one whole cluster from
 * such a split, and columnsOf chains the two, each cluster starting at the cell where the last
 * ended.
 */
#include "terminal/text_clusters.h"

#include <algorithm>

#include "output/utf8.h"
#include "output/visible_text.h"
#include "terminal/unicode_table.h"

CodePointProperties propertiesOf(char32_t codePoint) {
  const UnicodeRange* const end = kUnicodeRanges + kUnicodeRangeCount;
  // upper_bound finds the first range that begins after the code point, so only the range before
  // it can hold the point. This needs the table sorted and free of overlaps.
  const UnicodeRange* const range = std::upper_bound(
      kUnicodeRanges, end, codePoint,
      [](char32_t point, const UnicodeRange& candidate) { return point < candidate.first; });
  if (range == kUnicodeRanges || (range - 1)->last < codePoint) {
    return {GraphemeBreak::other, false, 1};
  }
  // A byte of 0x50 unpacks to other, pictographic and two columns; 0x04 to extend, not
  // pictographic and no columns.
  const unsigned properties = (range - 1)->properties;
  return {static_cast<GraphemeBreak>(properties & 0x0FU), (properties & 0x10U) != 0,
          (properties >> 5U) & 0x03U};
}

namespace {

// The values that may follow an L. T is not among them, so an L directly before a T is split from
// it.
bool isHangulLeading(GraphemeBreak value) {
  return value == GraphemeBreak::l || value == GraphemeBreak::v || value == GraphemeBreak::lv ||
         value == GraphemeBreak::lvt;
}

// What the rules that look further back than one code point know of the cluster so far.
struct ClusterState {
  GraphemeBreak previous = GraphemeBreak::other;
  std::size_t regionalIndicators = 0;    // in a row, just before
  bool pictographicThenExtends = false;  // an Extended_Pictographic, then Extend* only
  bool pictographicThenZwj = false;      // an Extended_Pictographic, Extend*, then ZWJ
};

// Whether the rules keep `next` in the cluster after what `state` describes (GB3 to GB13;
// GB1, GB2 and GB999 are the caller's).
bool joins(const ClusterState& state, const CodePointProperties& next) {
  using B = GraphemeBreak;
  const B before = state.previous;
  const B after = next.graphemeBreak;
  // Must come before GB4, which would split the CR from its LF.
  if (before == B::cr && after == B::lf) return true;                                        // GB3
  if (before == B::control || before == B::cr || before == B::lf) return false;              // GB4
  if (after == B::control || after == B::cr || after == B::lf) return false;                 // GB5
  if (before == B::l && isHangulLeading(after)) return true;                                 // GB6
  if ((before == B::lv || before == B::v) && (after == B::v || after == B::t)) return true;  // GB7
  if ((before == B::lvt || before == B::t) && after == B::t) return true;                    // GB8
  // Must come after GB4 and GB5, so that a combining mark after a control starts a character of
  // its own.
  if (after == B::extend || after == B::zwj || after == B::spacingMark) return true;  // GB9, 9a
  if (before == B::prepend) return true;                                              // GB9b
  if (state.pictographicThenZwj && next.extendedPictographic) return true;            // GB11
  // GB12, GB13: regional indicators pair up.
  return before == B::regionalIndicator && after == B::regionalIndicator &&
         state.regionalIndicators % 2 == 1;
}

void take(ClusterState& state, const CodePointProperties& next) {
  using B = GraphemeBreak;
  const bool pictographicRun = state.pictographicThenExtends;
  // A ZWJ ends the run and lets GB11 join only the very next code point: in man, ZWJ, woman, the
  // woman joins and starts a new run.
  state.pictographicThenZwj = pictographicRun && next.graphemeBreak == B::zwj;
  state.pictographicThenExtends =
      next.extendedPictographic || (pictographicRun && next.graphemeBreak == B::extend);
  state.regionalIndicators =
      next.graphemeBreak == B::regionalIndicator ? state.regionalIndicators + 1 : 0;
  state.previous = next.graphemeBreak;
}

}  // namespace

std::size_t clusterEnd(std::string_view text, std::size_t at) {
  std::size_t length = utf8SequenceLength(text, at);
  if (length == 0) return at + 1;
  ClusterState state;
  // The first code point is taken without asking joins, so a mark at the start of the text still
  // forms a character.
  take(state, propertiesOf(utf8CodePoint(text, at, length)));
  at += length;
  while (at < text.size()) {
    length = utf8SequenceLength(text, at);
    if (length == 0) break;
    const CodePointProperties next = propertiesOf(utf8CodePoint(text, at, length));
    if (!joins(state, next)) break;
    take(state, next);
    at += length;
  }
  return at;
}

Cells appendDrawnCluster(std::string_view cluster, std::size_t cell, std::size_t width,
                         std::string& drawn) {
  if (cluster.size() == 1 && isPlainText(cluster)) {
    drawn += cluster[0];
    return {cell, cell + 1};
  }
  const std::size_t before = drawn.size();
  appendVisibleForm(cluster, drawn);
  // A difference means that a visible form was written. It is kept as it is, without padding at a
  // row's end: "<FF>" from cell 9 ends at 13.
  if (drawn.compare(before, std::string::npos, cluster) != 0) {
    return {cell, cell + (drawn.size() - before)};  // a visible form is ASCII
  }
  // Taken back, because the loop below may have to put a space between the code points.
  drawn.resize(before);
  Cells cells{cell, cell};
  for (std::size_t at = 0; at < cluster.size();) {
    const std::size_t length = utf8SequenceLength(cluster, at);
    const std::size_t columns = propertiesOf(utf8CodePoint(cluster, at, length)).columns;
    // In rows of 10, a wide code point at cell 9 gets a space and fills cells 10 and 11. In rows
    // of one cell no space could help, so none is added.
    if (columns == 2 && width > 1 && cells.end % width == width - 1) {
      drawn += ' ';
      ++cells.end;
      if (at == 0) cells.start = cells.end;
    }
    drawn.append(cluster, at, length);
    cells.end += columns;
    at += length;
  }
  return cells;
}

std::size_t columnsOf(std::string_view text) {
  // So wide that no real text reaches a row's end, and no padding is counted.
  constexpr std::size_t kOneRow = ~std::size_t{0};
  std::string drawn;
  std::size_t cell = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = clusterEnd(text, at);
    cell = appendDrawnCluster(text.substr(at, end - at), cell, kOneRow, drawn).end;
    at = end;
  }
  return cell;
}
