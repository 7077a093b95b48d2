// The characters of an edited line as its operator sees them, and as a terminal shows them.
//
// A character is an extended grapheme cluster (Unicode's UAX #29): a letter with its
// combining marks, an emoji sequence joined by ZWJ, a flag's two regional indicators, a Hangul
// syllable of jamo. A byte that is not part of valid UTF-8 is a character of its own. The
// columns are the terminal's: the sum of its code points' (a wide East Asian character takes
// two, a combining mark none), or, for a character shown in its visible form
// (output/visible_text.h: a control, a byte that is not UTF-8, a bidi control), that form's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where the character that begins at `at` ends. REQUIRES: at < text.size().
std::size_t clusterEnd(std::string_view text, std::size_t at);

// The same, when the bytes from `at` up to `from` are known to begin that character (as one
// found before, that more text now follows): the code points from `from` on are read, and of
// those before it only what the next one's joining needs, so that a character grown by a mark
// is found again in constant time. REQUIRES: at < from <= text.size(), and [at, from) one
// character's start of whole code points.
std::size_t clusterEnd(std::string_view text, std::size_t at, std::size_t from);

// The cells a character is drawn in, counted row after row: from `start` up to `end`.
struct Cells {
  std::size_t start;
  std::size_t end;
};

namespace text_clusters_detail {
Cells appendDrawnOtherCluster(std::string_view cluster, std::size_t cell, std::size_t width,
                              std::string& drawn);
}  // namespace text_clusters_detail

// Appends `cluster`, one character, as the line editor draws it from `cell` on, in rows
// `width` cells wide: a wide character that would straddle a row's end is drawn after a
// space, at the start of the next row, as terminals place it; at one column a row it takes
// one. A character that begins with a mark, as one at the line's start does, is drawn on a
// dotted circle (U+25CC) of its own, so that the mark cannot fall on the cell before it.
inline Cells appendDrawnCluster(std::string_view cluster, std::size_t cell, std::size_t width,
                                std::string& drawn) {
  // A printable ASCII character, most of what is drawn, in a few instructions.
  if (cluster.size() == 1 && cluster[0] >= ' ' && cluster[0] < '\x7f') {
    drawn += cluster[0];
    return {cell, cell + 1};
  }
  return text_clusters_detail::appendDrawnOtherCluster(cluster, cell, width, drawn);
}

// Appends what `cluster` has from byte `from` on, when its bytes before `from`, whole code
// points, are drawn at `cells`: the character, grown by the code points that joined it, as
// appendDrawnCluster() would draw it. Returns the cells of the whole.
Cells appendDrawnClusterRest(std::string_view cluster, std::size_t from, Cells cells,
                             std::size_t width, std::string& drawn);

// `text` as the line editor draws it, character by character, on one row.
std::string drawnOnOneRow(std::string_view text);

// The columns `text` takes when drawn so.
std::size_t columnsOf(std::string_view text);
