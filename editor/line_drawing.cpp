#include "editor/line_drawing.h"

#include <algorithm>
#include <string>
#include <utility>

#include "output/text_clusters.h"

namespace {

void appendMove(std::size_t count, char direction, std::string& out) {
  if (count == 0) return;
  out += "\x1b[";
  if (count > 1) out += std::to_string(count);
  out += direction;
}

}  // namespace

void LineDrawing::moveTo(std::size_t cell, std::string& out) {
  const std::size_t row = cell / width_;
  const std::size_t shownRow = shownPosition_ / width_;
  const std::size_t column = cell % width_;
  const std::size_t shownColumn = shownPosition_ % width_;
  if (row < shownRow) appendMove(shownRow - row, 'A', out);
  if (row > shownRow) appendMove(row - shownRow, 'B', out);
  if (column < shownColumn) appendMove(shownColumn - column, 'D', out);
  if (column > shownColumn) appendMove(column - shownColumn, 'C', out);
  shownPosition_ = cell;
}

void LineDrawing::drawChanges(std::string& out) {
  const std::size_t dirty = line_.dirty();
  if (dirty != EditedLine::kClean) {
    LineCharacters& characters = line_.characters();
    std::size_t from = dirty == 0 ? promptEnd_ : characters.cells(dirty - 1).end;
    // Where the screen lays out the characters the changes kept as they were, if it still
    // shows them: once the changed ones end there again, they are drawn no further.
    const std::size_t unchanged = line_.unchangedFrom();
    const std::size_t unchangedStart =
        unchanged > 0 && unchanged < characters.size() ? characters.cells(unchanged - 1).end : 0;
    std::size_t cell = from;
    std::size_t next = dirty;
    std::size_t begin = line_.byteAt(dirty);
    const std::string_view line = line_.bytes();
    // A character that only grew: what joined it is written after what the screen shows,
    // unless that ends a row, where the terminal would not take it as the same character's.
    const std::size_t grownFrom = line_.grownFrom();
    const Cells shown = grownFrom != 0 ? characters.cells(dirty) : Cells{from, from};
    const bool drawnOn = grownFrom != 0 && shown.end % width_ != 0;
    moveTo(drawnOn ? shown.end : from, out);
    if (drawnOn) {
      const std::size_t end = line_.byteAt(dirty + 1);
      const Cells cells =
          appendDrawnClusterRest(line.substr(begin, end - begin), grownFrom, shown, width_, out);
      characters.setCells(dirty, from, cells);
      from = shown.end;
      cell = cells.end;
      begin = end;
      ++next;
    }
    std::size_t i = next;
    for (; i < characters.size(); ++i) {
      if (i == unchanged && cell == unchangedStart) break;
      const std::size_t end = line_.byteAt(i + 1);
      const Cells cells =
          appendDrawnCluster(std::string_view(line.data() + begin, end - begin), cell, width_, out);
      characters.setCells(i, cell, cells);
      cell = cells.end;
      begin = end;
    }
    // A row filled to its end leaves the cursor there: it is taken to the next row's start.
    if (cell != from && cell % width_ == 0) out += '\n';
    shownPosition_ = cell;
    if (i == characters.size()) {
      if (shownEnd_ > cell) out += "\x1b[J";
      shownEnd_ = cell;
    }
    line_.drawn();
  }
  moveTo(cursorCell(), out);
}

void LineDrawing::begin(std::string prompt, std::size_t width) {
  prompt_ = std::move(prompt);
  width_ = std::max<std::size_t>(width, 1);
  measurePrompt();
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  redrawWanted_ = false;
  // A prompt that fills its row leaves the cursor at that row's end, not at the next one's start.
  atRowEnd_ = promptEnd_ > 0 && promptEnd_ % width_ == 0;
}

void LineDrawing::update(std::string& out) {
  leaveThePromptsRowEnd(out);
  if (redrawWanted_) {
    redrawWanted_ = false;
    resize(width_, out);
  }
  drawChanges(out);
}

std::size_t LineDrawing::lineEnd() const {
  const LineCharacters& characters = line_.characters();
  return characters.empty() ? promptEnd_ : characters.cells(characters.size() - 1).end;
}

std::size_t LineDrawing::cursorCell() const {
  return line_.cursor() < line_.size() ? line_.characters().cells(line_.cursor()).start : lineEnd();
}

void LineDrawing::showPrompt(std::string prompt) {
  prompt_ = std::move(prompt);
  measurePrompt();
  redrawWanted_ = true;
}

void LineDrawing::measurePrompt() {
  // The prompt is text to show as it is, code point by code point, as the terminal lays it out:
  // a wide one that would straddle a row's end begins the next row, after a blank cell.
  std::string drawn;
  promptEnd_ = appendDrawnClusterRest(prompt_, 0, Cells{0, 0}, width_, drawn).end;
}

void LineDrawing::endTheRowBelow(std::string& out) {
  out += '\n';
  shownPosition_ = 0;
}

void LineDrawing::leaveThePromptsRowEnd(std::string& out) {
  if (!atRowEnd_) return;
  out += '\n';
  atRowEnd_ = false;
}

void LineDrawing::endRows(std::string& out) {
  leaveThePromptsRowEnd(out);
  moveTo(lineEnd(), out);
  // At a row's start after a full row, the cursor already stands below the line.
  if (lineEnd() % width_ != 0 || lineEnd() == 0) out += '\n';
  shownPosition_ = 0;
}

void LineDrawing::drawAgain(std::string& out) {
  out += prompt_;
  if (promptEnd_ > 0 && promptEnd_ % width_ == 0) out += '\n';
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  line_.undrawn();
  drawChanges(out);
}

void LineDrawing::resize(std::size_t width, std::string& out) {
  leaveThePromptsRowEnd(out);
  moveTo(0, out);
  out += "\x1b[J";
  width_ = std::max<std::size_t>(width, 1);
  measurePrompt();
  shownPosition_ = 0;
  drawAgain(out);
}
