// The editor's drawing: what brings the screen up to the line, from the first character that
// changed on.
#include <algorithm>
#include <string>
#include <utility>

#include "editor/completion.h"
#include "editor/line_editor.h"
#include "output/text_clusters.h"

namespace {

constexpr std::size_t kClean = ~std::size_t{0};

void appendMove(std::size_t count, char direction, std::string& out) {
  if (count == 0) return;
  out += "\x1b[";
  if (count > 1) out += std::to_string(count);
  out += direction;
}

}  // namespace

void LineEditor::moveTo(std::size_t cell, std::string& out) {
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

void LineEditor::drawChanges(std::string& out) {
  if (dirty_ != kClean) {
    std::size_t from = dirty_ == 0 ? promptEnd_ : characters_.cells(dirty_ - 1).end;
    std::size_t cell = from;
    std::size_t next = dirty_;
    std::size_t begin = byteAt(dirty_);
    const std::string_view line = line_;
    // A character that only grew: what joined it is written after what the screen shows,
    // unless that ends a row, where the terminal would not take it as the same character's.
    const Cells shown = grownFrom_ != 0 ? characters_.cells(dirty_) : Cells{from, from};
    const bool drawnOn = grownFrom_ != 0 && shown.end % width_ != 0;
    moveTo(drawnOn ? shown.end : from, out);
    if (drawnOn) {
      const std::size_t end = byteAt(dirty_ + 1);
      const Cells cells =
          appendDrawnClusterRest(line.substr(begin, end - begin), grownFrom_, shown, width_, out);
      characters_.setCells(dirty_, from, cells);
      from = shown.end;
      cell = cells.end;
      begin = end;
      ++next;
    }
    for (std::size_t i = next; i < characters_.size(); ++i) {
      const std::size_t end = byteAt(i + 1);
      const Cells cells = appendDrawnCluster(line.substr(begin, end - begin), cell, width_, out);
      characters_.setCells(i, cell, cells);
      cell = cells.end;
      begin = end;
    }
    // A row filled to its end leaves the cursor there: it is taken to the next row's start.
    if (cell != from && cell % width_ == 0) out += '\n';
    shownPosition_ = cell;
    if (shownEnd_ > cell) out += "\x1b[J";
    shownEnd_ = cell;
    dirty_ = kClean;
    grownFrom_ = 0;
  }
  moveTo(cursorCell(), out);
}

void LineEditor::draw(std::string& out) {
  if (asking_ && below_.empty()) return;  // the question shows until it is answered
  if (!answered_) {
    leaveThePromptsRowEnd(out);
    if (redrawWanted_) {
      redrawWanted_ = false;
      resize(width_, out);
    }
    drawChanges(out);
  }
  if (bell_) {
    out += '\a';
    bell_ = false;
  }
  if (!below_.empty()) {
    if (!answered_) endRows(out);
    answered_ = false;
    out += below_;
    below_.clear();
    if (asking_) return;
    drawAgain(out);
  }
  if (entered_) {
    endRows(out);
    // What the line needed while it was edited is given back.
    characters_.release();
    undo_.release();
  }
}

void LineEditor::showPrompt(std::string prompt) {
  prompt_ = std::move(prompt);
  measurePrompt();
  redrawWanted_ = true;
}

void LineEditor::measurePrompt() {
  // The prompt is text to show as it is, code point by code point, as the terminal lays it out:
  // a wide one that would straddle a row's end begins the next row, after a blank cell.
  std::string drawn;
  promptEnd_ = appendDrawnClusterRest(prompt_, 0, Cells{0, 0}, width_, drawn).end;
}

void LineEditor::leaveTheQuestionsRow(std::string& out) {
  out += '\n';
  shownPosition_ = 0;
}

void LineEditor::leave(std::string& out) {
  if (asking_) {
    leaveTheQuestionsRow(out);
  } else {
    endRows(out);
  }
}

void LineEditor::leaveThePromptsRowEnd(std::string& out) {
  if (!atRowEnd_) return;
  out += '\n';
  atRowEnd_ = false;
}

void LineEditor::endRows(std::string& out) {
  leaveThePromptsRowEnd(out);
  moveTo(lineEnd(), out);
  // At a row's start after a full row, the cursor already stands below the line.
  if (lineEnd() % width_ != 0 || lineEnd() == 0) out += '\n';
  shownPosition_ = 0;
}

void LineEditor::drawAgain(std::string& out) {
  out += prompt_;
  if (promptEnd_ > 0 && promptEnd_ % width_ == 0) out += '\n';
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  dirty_ = 0;
  grownFrom_ = 0;
  drawChanges(out);
  // The question, still waiting for its answer, below the line again.
  if (asking_) {
    endRows(out);
    out += completionQuestion(candidateCount_);
  }
}

void LineEditor::resize(std::size_t width, std::string& out) {
  if (asking_) leaveTheQuestionsRow(out);
  leaveThePromptsRowEnd(out);
  moveTo(0, out);
  out += "\x1b[J";
  width_ = std::max<std::size_t>(width, 1);
  measurePrompt();
  shownPosition_ = 0;
  drawAgain(out);
}
