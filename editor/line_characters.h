// The characters of the line being edited, each where it begins in the line's bytes and the
// cells it is drawn in, kept in a few bytes a character, so that a pasted line of millions of
// characters costs not many times its own bytes.
//
// A character keeps its length in bytes and its cells (the blank cell before it, where a wide
// character begins the next row, and the cells it takes) in two bytes; the rare one too long
// for them keeps them beside. Every kStride-th character also keeps where it begins and its
// first cell. A lookup starts from the nearest of those, of the line's end and of the last
// character looked up or drawn, so that the editor, which works near where it worked last,
// finds a character in a step or two, and any character is found in fewer than kStride.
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
  std::size_t begin(std::size_t index) const {
    if (index == size()) return bytes_;
    if (index == lastBegin_.index) return lastBegin_.at;
    // The next one, as a drawing or a walk asks for, in a step.
    if (index == lastBegin_.index + 1 && small_[lastBegin_.index].length != kLong) {
      lastBegin_ = {index, lastBegin_.at + small_[lastBegin_.index].length};
      return lastBegin_.at;
    }
    return beginFromNearest(index);
  }
  // The first character that begins at `byte` or after it.
  std::size_t firstFrom(std::size_t byte) const;

  // The cells of character `index`, as setCells() last gave them.
  Cells cells(std::size_t index) const;
  // The cells of character `index`, drawn from cell `from`, where the one before it ends: a
  // blank cell before it when cells.start is after `from`. REQUIRES: the characters before
  // `index` have their cells, and cells.start is `from` or the cell after it.
  void setCells(std::size_t index, std::size_t from, Cells cells) {
    Small& small = small_[index];
    const std::size_t columns = cells.end - cells.start;
    if (index % kStride != 0 && small.length != kLong && columns <= kMostInline) {
      small.cells = static_cast<std::uint8_t>((cells.start != from ? kBlank : 0) | columns);
      lastStart_ = {index, cells.start};
    } else {
      setCellsApart(index, from, cells);
    }
  }

  // A character of `length` bytes after the last, its cells to be set.
  void append(std::size_t length);
  // The characters of `with` in place of the `count` from `first` on; those after them keep
  // their cells. When as many come in as go, each keeps the cells of the one it replaces,
  // where the screen still shows that one, until it is drawn; else the cells from `first` on
  // are to be set again. REQUIRES: first + count <= size().
  void replace(std::size_t first, std::size_t count, const LineCharacters& with);
  // No character, the memory of those there were kept for the next.
  void clear();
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
  // A character, and where it begins in the bytes or in the cells.
  struct Place {
    std::size_t index;
    std::size_t at;
  };

  std::size_t beginFromNearest(std::size_t index) const;
  void setCellsApart(std::size_t index, std::size_t from, Cells cells);
  // Keeps the first `count` characters.
  void truncate(std::size_t count);
  // Where character `index` is in long_, or would be.
  std::size_t longPlace(std::size_t index) const;
  std::size_t lengthOf(std::size_t index) const;
  std::size_t columnsOf(std::size_t index) const;
  bool blankBefore(std::size_t index) const { return (small_[index].cells & kBlank) != 0; }
  // Character `index` of `length` bytes and `columns` cells, a blank before it when `blank`.
  void put(std::size_t index, std::size_t length, std::size_t columns, bool blank);

  std::vector<Small> small_;
  std::vector<Long> long_;           // in the order of their indexes
  std::vector<Landmark> landmarks_;  // of every kStride-th character
  std::size_t bytes_ = 0;            // where the last character ends
  // The last character looked up: a cache that a lookup moves, which makes the next one near.
  mutable Place lastBegin_{0, 0};
  mutable Place lastStart_{0, 0};
};
