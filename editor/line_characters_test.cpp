#include "editor/line_characters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// What the characters should say, kept plainly beside them.
struct Expected {
  std::size_t begin;
  Cells cells;
};

// Characters of `lengths` bytes and `columns` cells each, drawn from cell 3 on, a blank before
// each that `blanks` marks, across several strides, with lengths and cells too long for the
// two bytes a character keeps.
class KeptCharacters : public testing::Test {
 protected:
  void fill(std::size_t count) {
    std::size_t begin = 0;
    std::size_t cell = 3;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t length = i == 40 ? 300 : i == 70 ? 256 : 1 + i % 4;
      const std::size_t columns = i == 41 ? 200 : i == 70 ? 128 : i % 3;
      const bool blank = i % 7 == 5;
      characters.append(length);
      const Cells cells{cell + (blank ? 1 : 0), cell + (blank ? 1 : 0) + columns};
      characters.setCells(i, cell, cells);
      expected.push_back({begin, cells});
      begin += length;
      cell = cells.end;
    }
    end = begin;
  }

  void check() const {
    ASSERT_EQ(characters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(characters.begin(i), expected[i].begin) << "character " << i;
      EXPECT_EQ(characters.cells(i).start, expected[i].cells.start) << "character " << i;
      EXPECT_EQ(characters.cells(i).end, expected[i].cells.end) << "character " << i;
      EXPECT_EQ(characters.firstFrom(expected[i].begin), i);
      if (i > 0 && expected[i].begin > expected[i - 1].begin + 1) {
        EXPECT_EQ(characters.firstFrom(expected[i].begin - 1), i);  // inside the one before
      }
    }
    EXPECT_EQ(characters.begin(expected.size()), end);
    EXPECT_EQ(characters.firstFrom(end), expected.size());
  }

  LineCharacters characters;
  std::vector<Expected> expected;
  std::size_t end = 0;
};

TEST_F(KeptCharacters, KeepWhereEachBeginsAndItsCells) {
  fill(100);
  check();
}

// Truncated inside a stride, at one's start, past the long ones, and grown again: the same
// as made so.
TEST_F(KeptCharacters, TruncatedAndGrownAgainAreAsIfMadeSo) {
  fill(100);
  const std::vector<Expected> all = expected;
  for (const std::size_t count : {71U, 70U, 64U, 41U, 33U, 32U, 1U, 0U}) {
    characters.replace(count, characters.size() - count, LineCharacters());
    expected.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    end = all[count].begin;
    check();
    characters.release();
    expected.clear();
    fill(100);
  }
  // Grown again after a truncation: the new characters are where they should be.
  characters.replace(50, characters.size() - 50, LineCharacters());
  expected.resize(50);
  characters.append(2);
  characters.setCells(50, all[49].cells.end, {all[49].cells.end, all[49].cells.end + 2});
  expected.push_back({all[50].begin, {all[49].cells.end, all[49].cells.end + 2}});
  end = all[50].begin + 2;
  check();
}

TEST_F(KeptCharacters, ReleasedAreNone) {
  fill(40);
  characters.release();
  EXPECT_EQ(characters.size(), 0U);
  EXPECT_EQ(characters.begin(0), 0U);
  EXPECT_EQ(characters.firstFrom(5), 0U);
}

}  // namespace
