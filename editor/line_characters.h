// The characters of the line being edited, each where it begins in the line's bytes and the
// cells it is drawn in, kept in a few bytes a character, so that a pasted line of millions of
// characters costs not many times its own bytes.
//
// A character keeps its length in bytes and its cells (the blank cell before it, where a wide
// character begins the next row, and the cells it takes) in two bytes; the rare one too long
// for them keeps them beside. Every kStride-th character also keeps where it begins and its
// first cell, so that any character is found from there in fewer than kStride steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/text_clusters.h"

class LineCharacters {
 public:
  static constexpr std::size_t kStride = 32;

  std::size_t size() const { return small_.size(); }
  bool empty() const { return small_.empty(); }

  // Where character `index` begins; for index == size(), where the last one ends.
  std::size_t begin(std::size_t index) const;
  // The first character that begins at `byte` or after it.
  std::size_t firstFrom(std::size_t byte) const;

  // The cells of character `index`, as setCells() last gave them.
  Cells cells(std::size_t index) const;
  // The cells of character `index`, drawn from cell `from`, where the one before it ends: a
  // blank cell before it when cells.start is after `from`. REQUIRES: the characters before
  // `index` have their cells, and cells.start is `from` or the cell after it.
  void setCells(std::size_t index, std::size_t from, Cells cells);

  // A character of `length` bytes after the last, its cells to be set.
  void append(std::size_t length);
  // Keeps the first `count` characters. REQUIRES: count <= size().
  void truncate(std::size_t count);
  // No character, and the memory of those there were given back.
  void release();

 private:
  static constexpr std::uint8_t kLong = 0;      // the length: the character is in long_
  static constexpr std::uint8_t kBlank = 0x80;  // a blank cell before the character
  static constexpr std::size_t kMostInline = 0x7F;

  struct Small {
    std::uint8_t length;  // bytes, or kLong
    std::uint8_t cells;   // kBlank, and the cells it takes unless it is long
  };
  struct Long {
    std::size_t index;
    std::size_t length;
    std::size_t columns;
  };
  struct Landmark {
    std::size_t begin;
    std::size_t start;  // the character's first cell
  };

  // Where character `index` is in long_, or would be.
  std::size_t longPlace(std::size_t index) const;
  std::size_t lengthOf(std::size_t index) const;
  std::size_t columnsOf(std::size_t index) const;

  std::vector<Small> small_;
  std::vector<Long> long_;  // in the order of their indexes
  std::vector<Landmark> landmarks_;
  std::size_t bytes_ = 0;  // where the last character ends
};
