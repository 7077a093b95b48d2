/*
 * Keeps a grid of cells that write() fills from the editor's bytes: escape sequences go to
 * control(), CR, LF and BEL are handled in place, and code points go to put(). All of them share
 * the cursor and pendingWrap_, which says that the last column was filled and the wrap is still to
 * come. Rows are made when first touched and nothing scrolls, so row numbers grow as output goes
 * on.
 */
#include "editor/testing/terminal_screen.h"

#include <algorithm>

#include "output/unicode_table.h"
#include "output/utf8.h"

namespace {

// The second cell of a wide character.
constexpr char kWideRest = '\x01';

}  // namespace

void TerminalScreen::write(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1B) {
      at = control(bytes, at);
      continue;
    }
    if (byte == 0x07 || byte == '\r' || byte == '\n') {
      if (byte == 0x07) ++bells_;
      if (byte != 0x07) column_ = 0;  // LF is made CR LF
      if (byte == '\n') ++row_;
      // On a screen three wide, "abc" and LF go down one row, not two.
      if (byte != 0x07) pendingWrap_ = false;
      ++at;
      continue;
    }
    // A byte that begins no sequence counts as one, so the loop moves on.
    const std::size_t length = std::max<std::size_t>(utf8SequenceLength(bytes, at), 1);
    const std::size_t columns =
        length == 1 && byte >= 0x80 ? 1 : propertiesOf(utf8CodePoint(bytes, at, length)).columns;
    put(bytes.substr(at, length), columns);
    at += length;
  }
}

std::string TerminalScreen::row(std::size_t index) const {
  if (index >= rows_.size()) return "";
  std::string text;
  for (const std::string& cell : rows_[index]) {
    if (cell != std::string(1, kWideRest)) text += cell.empty() ? " " : cell;
  }
  // For a blank row the search gives npos, and npos + 1 is 0, so the text is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::size_t TerminalScreen::rowCount() const {
  std::size_t count = rows_.size();
  while (count > 0 && row(count - 1).empty()) --count;
  return count;
}

void TerminalScreen::setWidth(std::size_t width) {
  width_ = width;
  for (std::vector<std::string>& cells : rows_) cells.resize(width);
  // The width must be at least 1. From 20 columns to 7, a cursor at column 15 moves to 6.
  column_ = std::min(column_, width - 1);
}

TerminalScreen::Cell TerminalScreen::nextCell(std::size_t columns) const {
  // At column 0 a character stays even if it is too wide, since the next row has no more room.
  if (columns > 0 && (pendingWrap_ || (column_ > 0 && column_ + columns > width_))) {
    return {row_ + 1, 0};
  }
  return {row_, column_};
}

std::vector<std::string>& TerminalScreen::cells(std::size_t row) {
  if (rows_.size() <= row) rows_.resize(row + 1, std::vector<std::string>(width_));
  return rows_[row];
}

void TerminalScreen::put(const std::string& codePoint, std::size_t columns) {
  if (columns == 0) {
    // After "ab" and after "abc" on three columns column_ is 2 both times; pendingWrap_ tells
    // whether the mark joins the cell before or this one.
    cells(row_)[pendingWrap_ || column_ == 0 ? column_ : column_ - 1] += codePoint;
    return;
  }
  const Cell at = nextCell(columns);
  row_ = at.row;
  column_ = at.column;
  pendingWrap_ = false;
  cells(row_)[column_] = codePoint;
  // On a screen one column wide, a wide character takes the one.
  if (columns == 2 && width_ > 1) cells(row_)[column_ + 1].assign(1, kWideRest);
  column_ += std::min(columns, width_);
  if (column_ >= width_) {
    column_ = width_ - 1;
    pendingWrap_ = true;
  }
}

std::size_t TerminalScreen::control(const std::string& bytes, std::size_t at) {
  // Digits begin after ESC and [. A sequence must come whole in one write, as no part of it is
  // kept for the next.
  std::size_t end = at + 2;
  std::size_t count = 0;
  bool counted = false;
  while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') {
    count = count * 10 + static_cast<std::size_t>(bytes[end] - '0');
    counted = true;
    ++end;
  }
  // `counted` still tells ESC [ J from a J with a number.
  if (!counted) count = 1;
  pendingWrap_ = false;
  switch (end < bytes.size() && at + 1 < bytes.size() && bytes[at + 1] == '[' ? bytes[end] : 0) {
    case 'A':
      row_ -= std::min(row_, count);
      break;
    case 'B':
      row_ += count;
      break;
    case 'C':
      column_ = std::min(width_ - 1, column_ + count);
      break;
    case 'D':
      column_ -= std::min(column_, count);
      break;
    case 'H':  // home, as the clearing of the screen begins
      row_ = 0;
      column_ = 0;
      break;
    case 'J':
      if (counted && count >= 2) {  // the whole screen, and the scroll-back
        rows_.clear();
        break;
      }
      for (std::size_t c = column_; c < width_; ++c) cells(row_)[c].clear();
      // Rows below the cursor are dropped, those above stay.
      rows_.resize(std::min(rows_.size(), row_ + 1));
      break;
    default:
      if (unknown_.empty()) unknown_ = bytes.substr(at, end + 1 - at);
  }
  return end + 1;
}
