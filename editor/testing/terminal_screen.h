// Test support: a terminal's screen, as xterm keeps it, for what the line editor writes. Each
// code point takes the columns the Unicode table gives it: a wide one that would straddle a
// row's end wraps first, leaving the row's last cell blank; one of no columns joins the cell
// before the cursor (or, at a full row's end, the cell it stands on). A character written in
// the last column leaves the cursor there until the next one wraps. It knows the bytes the
// editor writes: LF (made CR LF, as the terminal's output processing does), CR, BEL, and
// ESC [ n A, B, C, D and J, and those of the program's clearing of the screen, ESC [ H, ESC [ 2 J
// and ESC [ 3 J; any other sequence is kept, the first of them, for the test to see.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TerminalScreen {
 public:
  explicit TerminalScreen(std::size_t width) : width_(width) {}

  void write(const std::string& bytes);

  // Row `index` as text, its trailing blanks left out; the rows up to the last that is not
  // blank.
  std::string row(std::size_t index) const;
  std::size_t rowCount() const;

  // The terminal made `width` columns wide, as xterm does it: the rows keep their cells, and
  // the cursor its row and column.
  void setWidth(std::size_t width);

  std::size_t cursorRow() const { return row_; }
  std::size_t cursorColumn() const { return column_; }
  int bells() const { return bells_; }
  // The first sequence written that the screen does not know; empty when there was none.
  const std::string& unknownSequence() const { return unknown_; }

  // Where the next code point of `columns` columns would be put: its row and column.
  struct Cell {
    std::size_t row;
    std::size_t column;
  };
  Cell nextCell(std::size_t columns) const;

 private:
  std::vector<std::string>& cells(std::size_t row);
  void put(const std::string& codePoint, std::size_t columns);
  std::size_t control(const std::string& bytes, std::size_t at);

  std::size_t width_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  bool pendingWrap_ = false;
  int bells_ = 0;
  std::string unknown_;
};
