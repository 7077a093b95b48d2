#include "editor/line_characters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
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

// Emptied and filled again, they say where the new ones are, not where the last looked up was.
TEST_F(KeptCharacters, EmptiedAndFilledAgainForgetTheOnesBefore) {
  for (const bool released : {false, true}) {
    fill(100);
    EXPECT_EQ(characters.begin(90), expected[90].begin);
    EXPECT_EQ(characters.cells(90).start, expected[90].cells.start);
    if (released) {
      characters.release();
    } else {
      characters.clear();
    }
    for (std::size_t i = 0; i < 100; ++i) {
      characters.append(7);
      characters.setCells(i, i, {i, i + 1});
    }
    EXPECT_EQ(characters.begin(90), 630U);
    EXPECT_EQ(characters.cells(90).start, 90U);
    EXPECT_EQ(characters.firstFrom(629), 90U);
    characters.release();
    expected.clear();
  }
}

TEST_F(KeptCharacters, ReleasedAreNone) {
  fill(40);
  characters.release();
  EXPECT_EQ(characters.size(), 0U);
  EXPECT_EQ(characters.begin(0), 0U);
  EXPECT_EQ(characters.firstFrom(5), 0U);
}

// A plain list of what each character should say, beside the characters under random changes
// and lookups in a random order, near where the last ones were and anywhere: each lookup may
// start from a landmark, the line's end or the last one looked up, in either direction.
class CharactersAgainstAList : public testing::Test {
 protected:
  struct Character {
    std::size_t length;
    Cells cells;
  };

  std::size_t random(std::size_t below) {
    return std::uniform_int_distribution<std::size_t>(0, below - 1)(generator);
  }
  std::size_t randomLength() { return random(16) == 0 ? 256 + random(100) : 1 + random(4); }

  // The cells of the characters from `first` on drawn again, one after another, as the
  // drawing does: now and then a blank before one, and now and then too many for two bytes.
  void draw(std::size_t first) {
    for (std::size_t i = first; i < list.size(); ++i) {
      const std::size_t from = i == 0 ? 3 : list[i - 1].cells.end;
      const std::size_t start = from + (random(8) == 0 ? 1 : 0);
      const std::size_t columns = random(20) == 0 ? 128 + random(100) : random(3);
      list[i].cells = {start, start + columns};
      characters.setCells(i, from, list[i].cells);
    }
  }

  // The characters of `count` random lengths in place of `removed` from `first` on.
  void replace(std::size_t first, std::size_t removed, std::size_t count) {
    LineCharacters with;
    std::vector<Character> added;
    for (std::size_t i = 0; i < count; ++i) {
      added.push_back({randomLength(), {0, 0}});
      with.append(added.back().length);
    }
    characters.replace(first, removed, with);
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(first);
    if (count == removed) {
      // Each keeps the cells of the one it replaced.
      for (std::size_t i = 0; i < count; ++i) list[first + i].length = added[i].length;
    } else {
      list.insert(list.erase(at, at + static_cast<std::ptrdiff_t>(removed)), added.begin(),
                  added.end());
      // The cells before them are as they were, found before the new ones are drawn.
      for (const std::size_t before : {first - 1, random(first + 1) - 1}) {
        if (before >= first) continue;
        ASSERT_EQ(characters.cells(before).end, list[before].cells.end) << "character " << before;
      }
      draw(first);
    }
  }

  std::size_t beginOf(std::size_t index) const {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) begin += list[i].length;
    return begin;
  }

  // Lookups near the last one and anywhere, each checked against the list.
  void lookUp(std::size_t count) {
    std::size_t last = random(list.size() + 1);
    for (std::size_t n = 0; n < count; ++n) {
      const std::size_t near = last + random(7);
      const std::size_t index = random(2) == 0 && near >= 3 && near - 3 <= list.size()
                                    ? near - 3
                                    : random(list.size() + 1);
      last = index;
      const std::size_t begin = beginOf(index);
      switch (random(3)) {
        case 0:
          ASSERT_EQ(characters.begin(index), begin) << "character " << index;
          break;
        case 1:
          if (index == list.size()) break;
          ASSERT_EQ(characters.cells(index).start, list[index].cells.start)
              << "character " << index;
          ASSERT_EQ(characters.cells(index).end, list[index].cells.end) << "character " << index;
          break;
        default: {
          // A byte inside the character before, or its first.
          const bool inside = index > 0 && list[index - 1].length > 1 && random(2) == 0;
          const std::size_t byte = inside ? begin - 1 - random(list[index - 1].length - 1) : begin;
          ASSERT_EQ(characters.firstFrom(byte), index) << "byte " << byte;
          if (index == list.size()) {
            ASSERT_EQ(characters.firstFrom(byte + 5), list.size());
          }
          break;
        }
      }
    }
  }

  std::mt19937 generator;
  LineCharacters characters;
  std::vector<Character> list;
};

TEST_F(CharactersAgainstAList, AgreeUnderRandomChangesAndLookups) {
  for (const unsigned seed : {1U, 2U, 3U, 4U}) {
    generator.seed(seed);
    for (int step = 0; step < 600; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
      const std::size_t size = list.size();
      const std::size_t first = random(size + 1);
      const std::size_t removed = random(std::min<std::size_t>(size - first, 70) + 1);
      switch (random(size > 400 ? 6 : 5)) {
        case 0:  // at the end, as typing is
          replace(size, 0, 1 + random(3));
          break;
        case 1:  // as many as it replaces, each keeping the cells of the one it replaced
          replace(first, removed, removed);
          break;
        case 2:  // anywhere
          replace(first, removed, random(70));
          break;
        case 3:  // drawn again from anywhere, as after a resize
          draw(first);
          break;
        case 4:
          for (std::size_t i = 0, count = 1 + random(40); i < count; ++i) {
            list.push_back({randomLength(), {0, 0}});
            characters.append(list.back().length);
          }
          draw(size);
          break;
        default:
          if (random(2) == 0) {
            characters.clear();
          } else {
            characters.release();
          }
          list.clear();
          break;
      }
      ASSERT_EQ(characters.size(), list.size());
      ASSERT_NO_FATAL_FAILURE(lookUp(40));
    }
  }
}

}  // namespace
