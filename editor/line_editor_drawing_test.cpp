// What the line editor writes for a change in the middle of a line: a change that moves no
// cell (Ctrl-T, a character typed over one as wide) writes its own cells and moves the cursor;
// one that moves cells writes from there to the line's end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/testing/prompt_on_screen.h"
#include "tests/support/case_title.h"

namespace {

const std::string kTranspose = "\x14";
const std::string kInsert = "\x1b[2~";

// 0123456789 as many times as `count` tens.
std::string digits(std::size_t count) {
  std::string line;
  for (std::size_t i = 0; i < count * 10; ++i) line += static_cast<char>('0' + i % 10);
  return line;
}

struct ChangeCase {
  std::string title;
  std::size_t width;
  std::string line;    // typed first
  std::string keys;    // then these, each drawn on its own
  std::string drawn;   // what the last key wrote
  std::string edited;  // the line then
};

class ChangeInTheMiddle : public testing::TestWithParam<ChangeCase> {};

// What the last key writes, and a screen that shows the line as it is, on a new screen drawn
// from the line alone.
TEST_P(ChangeInTheMiddle, WritesWhatItChanged) {
  const ChangeCase& change = GetParam();
  PromptOnScreen on(change.width);
  on.type(change.line);
  std::string drawn;
  on.type(change.keys, &drawn);
  EXPECT_EQ(drawn, change.drawn);
  EXPECT_EQ(on.editor.line(), change.edited);
  PromptOnScreen fresh(change.width);
  fresh.type(change.edited);
  for (std::size_t row = 0; row < fresh.screen.rowCount(); ++row) {
    EXPECT_EQ(on.screen.row(row), fresh.screen.row(row)) << "row " << row;
  }
}

const std::string kTens = digits(10);  // 100 characters over rows of 10 or 80

INSTANTIATE_TEST_SUITE_P(
    Keys, ChangeInTheMiddle,
    testing::Values(
        // The cursor after "...34|5...": Ctrl-T writes the two it swaps, and stands after them.
        ChangeCase{"TransposeWritesTheTwo", 80, kTens, kHome + std::string(45, '\x06') + kTranspose,
                   "\x1b[D54", kTens.substr(0, 44) + "54" + kTens.substr(46)},
        ChangeCase{"OverwriteWritesTheOne", 80, kTens,
                   kHome + std::string(45, '\x06') + kInsert + "x", "x",
                   kTens.substr(0, 45) + "x" + kTens.substr(46)},
        ChangeCase{"OverwriteTheFirstWritesIt", 10, kTens, kHome + kInsert + "x", "x",
                   "x" + kTens.substr(1)},
        // A swap that ends a row: the cursor is taken to the next row's start, where the rest
        // of the line goes on.
        ChangeCase{"TransposeAtARowsEnd", 10, kTens, kHome + std::string(6, '\x06') + kTranspose,
                   "\x1b[D65\n", kTens.substr(0, 5) + "65" + kTens.substr(7)},
        ChangeCase{"TransposeANarrowAndAWide", 80, "ab" + kMountain + "cd",
                   kHome + "\x06\x06" + kTranspose, "\x1b[D" + kMountain + "b",
                   "a" + kMountain + "bcd"},
        ChangeCase{"OverwriteAWideWithAWide", 80, "a" + kMountain + "b",
                   kHome + "\x06" + kInsert + "\xe6\xb0\xb4", "\xe6\xb0\xb4",
                   "a\xe6\xb0\xb4"
                   "b"},
        // Cells that move: the rest of the line is written again.
        ChangeCase{"OverwriteANarrowWithAWide", 80, "abcd", kHome + "\x06" + kInsert + kMountain,
                   kMountain + "cd\x1b[2D", "a" + kMountain + "cd"},
        ChangeCase{"InsertWritesTheRest", 80, "abcd", kHome + "\x06" + "x", "xbcd\x1b[3D",
                   "axbcd"}),
    CaseTitle());

// Keys typed ahead, all applied before one draw, as the terminal glue takes a read's keys.
std::string typeAhead(PromptOnScreen& on, std::string_view keys) {
  while (!keys.empty()) {
    Key key;
    keys.remove_prefix(decodeKey(keys, true, EditingCharacters{}, key));
    on.editor.apply(key);
  }
  std::string drawn;
  on.editor.draw(drawn);
  on.screen.write(drawn);
  return drawn;
}

struct AheadCase {
  std::string title;
  std::string keys;  // at the middle of kTens, overwriting
  std::string drawn;
  std::string edited;
};

class ChangesTypedAhead : public testing::TestWithParam<AheadCase> {};

// Changes that each move no cell, drawn together, write from the first to the last; after one
// that moves cells, the rest of the line.
TEST_P(ChangesTypedAhead, WriteFromTheFirstToTheLast) {
  const AheadCase& ahead = GetParam();
  PromptOnScreen on(10);
  on.type(kTens + kHome + std::string(45, '\x06') + kInsert);
  EXPECT_EQ(typeAhead(on, ahead.keys), ahead.drawn);
  EXPECT_EQ(on.editor.line(), ahead.edited);
  PromptOnScreen fresh(10);
  fresh.type(ahead.edited);
  for (std::size_t row = 0; row < fresh.screen.rowCount(); ++row) {
    EXPECT_EQ(on.screen.row(row), fresh.screen.row(row)) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChangesTypedAhead,
    testing::Values(
        // At width 10, "xy" ends the fifth row: the cursor is taken to the next one's start.
        AheadCase{"TwoInARow", "xy", "xy\n", kTens.substr(0, 45) + "xy" + kTens.substr(47)},
        // "x" over the 45th, "z" over the one before it, "y" over the one after.
        AheadCase{"BeforeAndAfterTheFirst", "x" + kLeft + kLeft + "z" + kRight + "y", "\x1b[Dzxy\n",
                  kTens.substr(0, 44) + "zxy" + kTens.substr(47)},
        // "x" over the 45th, then "z" over the one before: the two are written.
        AheadCase{"BeforeTheFirst", "x" + kLeft + kLeft + "z", "\x1b[Dzx\x1b[D",
                  kTens.substr(0, 44) + "zx" + kTens.substr(46)},
        // The one before deleted, then one typed over the next: all after them is written.
        AheadCase{"AfterADeletion", "\x7fy", "\x1b[Dy" + kTens.substr(46) + "\x1b[J\x1b[6A\x1b[6C",
                  kTens.substr(0, 44) + "y" + kTens.substr(46)},
        // A letter inserted, then one typed over the next: all after the first is written.
        AheadCase{"AfterOneThatMovesCells", kInsert + "x" + kInsert + "y",
                  "xy" + kTens.substr(46) + "\x1b[5A\x1b[4D",
                  kTens.substr(0, 45) + "xy" + kTens.substr(46)}),
    CaseTitle());

}  // namespace
