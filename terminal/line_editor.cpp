/*
 * Keys and screen are kept apart: apply() changes only the line, the cursor and some flags, and
 * draw() later turns the difference into bytes, so several keys may share one draw. Text changes
 * go through replace(), which finds the characters again around the edit and lowers `dirty_` to
 * the first whose cells are no longer known. drawChanges() draws from there and fills in the
 * cells. Cursor moves are relative, so `shownPosition_` must match the real cursor after each
 * write. begin() has to come first, since it sets the history that apply() uses.
 */
#include "terminal/line_editor.h"

#include <algorithm>
#include <utility>

#include "terminal/text_clusters.h"

namespace {

// The largest index, so that std::min in replace() prefers any real character's index to it.
constexpr std::size_t kClean = ~std::size_t{0};

// Zero must write nothing, because a terminal takes a count of 0 as 1. A count of 1 is left out: 3
// forward is ESC [ 3 C, 1 forward is ESC [ C.
void appendMove(std::size_t count, char direction, std::string& out) {
  if (count == 0) return;
  out += "\x1b[";
  if (count > 1) out += std::to_string(count);
  out += direction;
}

}  // namespace

void LineEditor::begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates,
                       std::size_t rows) {
  prompt_.assign(prompt);
  promptEnd_ = columnsOf(prompt_);
  // moveTo() and the row-end tests divide by the width, so it must not be 0.
  width_ = std::max<std::size_t>(width, 1);
  line_.clear();
  clusters_.clear();
  cursor_ = 0;
  dirty_ = kClean;
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  entered_ = false;
  redrawWanted_ = false;
  // A prompt that fills its row leaves the cursor at that row's end, not at the next one's start.
  atRowEnd_ = promptEnd_ > 0 && promptEnd_ % width_ == 0;
  // The pointer stays valid when other prompts add their histories, as a std::map does not move
  // its elements.
  history_ = &histories_[prompt_];
  recalled_ = history_->size();
  typed_.clear();
  candidates_ = std::move(candidates);
  rows_ = std::max<std::size_t>(rows, 1);
  afterTab_ = false;
  bell_ = false;
  asking_ = false;
  answered_ = false;
  below_.clear();
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  const std::size_t here = byteAt(cursor_);
  if (asking_) {
    asking_ = false;
    answered_ = true;
    // The line feed ends the question's row. It is set for a refusal too, because a `below_` that
    // is not empty is what makes draw() show the prompt and line again.
    below_ = "\n";
    if (key.kind == KeyKind::text && answersYes(key.bytes)) {
      below_ += listCandidates(candidates_, std::string_view(line_).substr(0, here), width_);
    }
    return Outcome::editing;
  }
  const bool secondTab = afterTab_;
  afterTab_ = key.kind == KeyKind::complete;
  switch (key.kind) {
    case KeyKind::text:
      replace(here, here, key.bytes);
      break;
    case KeyKind::enter:
      entered_ = true;
      // This may drop or move history lines, so `recalled_` means nothing afterwards until begin()
      // sets it again.
      remember(line_);
      return Outcome::entered;
    case KeyKind::left:
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::right:
      if (cursor_ < clusters_.size()) ++cursor_;
      break;
    case KeyKind::home:
      cursor_ = 0;
      break;
    case KeyKind::end:
      cursor_ = clusters_.size();
      break;
    case KeyKind::deleteOrEnd:
      if (line_.empty()) return Outcome::endOfInput;
      [[fallthrough]];
    case KeyKind::deleteForward:
      if (cursor_ < clusters_.size()) replace(here, byteAt(cursor_ + 1), {});
      break;
    case KeyKind::backspace:
      if (cursor_ > 0) replace(byteAt(cursor_ - 1), here, {});
      break;
    case KeyKind::up:
      if (recalled_ > 0) {
        // Saved only on leaving the line being typed. Changes made to a recalled line are not
        // kept: the next Up or Down reads from the history again.
        if (recalled_ == history_->size()) typed_ = line_;
        recall(recalled_ - 1);
      }
      break;
    case KeyKind::down:
      if (recalled_ < history_->size()) recall(recalled_ + 1);
      break;
    case KeyKind::killToEnd:
      replace(here, line_.size(), {});
      break;
    case KeyKind::killToStart:
      replace(0, here, {});
      break;
    case KeyKind::killWordBefore: {
      // As readline's unix-word-rubout: the spaces before the cursor, then the word before them.
      std::size_t start = cursor_;
      while (start > 0 && line_[byteAt(start - 1)] == ' ') --start;
      while (start > 0 && line_[byteAt(start - 1)] != ' ') --start;
      replace(byteAt(start), here, {});
      break;
    }
    case KeyKind::redraw:
      redrawWanted_ = true;
      break;
    case KeyKind::complete:
      complete(secondTab);
      break;
    case KeyKind::unknown:
      break;
  }
  return Outcome::editing;
}

// Text that can be added wins over a list. When nothing can be added and several candidates
// remain, the first Tab shows nothing and a second one in a row lists them; an empty result from
// listCandidatesThatFit() leads to the question instead.
void LineEditor::complete(bool listing) {
  if (!candidates_) return;
  const std::size_t here = byteAt(cursor_);
  const std::string typed = line_.substr(0, here);
  const TabCompletion tab = completeText(candidates_, typed, listing);
  if (tab.count == 0) {
    bell_ = true;
  } else if (!tab.added.empty()) {
    replace(here, here, tab.added);
  } else if (listing && tab.count > 1) {
    below_ = listCandidatesThatFit(candidates_, typed, tab.count, width_, rows_);
    if (below_.empty()) {
      asking_ = true;
      below_ = completionQuestion(tab.count);
    }
  }
}

void LineEditor::replace(std::size_t from, std::size_t to, std::string_view text) {
  // The characters that begin up to three bytes before `from` may take what now follows them:
  // a combining mark joins the letter before it, and the bytes of a UTF-8 character, typed
  // apart or brought together by a deletion, join into one. The characters are found again
  // from there on; those before `from` that come out as they were keep their cells.
  std::size_t restart = clusterAt(from > 3 ? from - 3 : 0);
  // clusterAt() gives the first character beginning at or after the byte, so the one that holds
  // the byte may be the one before.
  if (restart > 0) --restart;
  std::vector<Cluster> before;
  // Ends are derived from the next character's beginning, so they must be noted before the line
  // changes. They show a character that grew in place: a two-byte combining mark put after an "e"
  // at byte 0 moves its end from 1 to 3, and it is drawn again.
  std::vector<std::size_t> endsBefore;
  for (std::size_t i = restart; i < clusters_.size() && byteAt(i + 1) <= from; ++i) {
    before.push_back(clusters_[i]);
    endsBefore.push_back(byteAt(i + 1));
  }
  // Only an empty line has no character at `restart`, and there the search begins at byte 0.
  std::size_t at = restart < clusters_.size() ? clusters_[restart].begin : 0;
  line_.replace(from, to - from, text);
  clusters_.resize(restart);
  while (at < line_.size()) {
    clusters_.push_back({at, 0, 0});
    at = clusterEnd(line_, at);
  }
  std::size_t same = 0;
  while (same < before.size() && restart + same < clusters_.size() &&
         clusters_[restart + same].begin == before[same].begin &&
         byteAt(restart + same + 1) == endsBefore[same]) {
    clusters_[restart + same] = before[same];
    ++same;
  }
  // The minimum keeps an earlier edit that has not been drawn yet. From `dirty_` on, the cells are
  // not to be relied on until drawChanges() sets them.
  dirty_ = std::min(dirty_, restart + same);
  // If the inserted text joined with what follows it, the cursor goes after the joined character,
  // never inside it.
  cursor_ = clusterAt(from + text.size());
}

std::size_t LineEditor::clusterAt(std::size_t byte) const {
  const auto found =
      std::lower_bound(clusters_.begin(), clusters_.end(), byte,
                       [](const Cluster& cluster, std::size_t at) { return cluster.begin < at; });
  return static_cast<std::size_t>(found - clusters_.begin());
}

void LineEditor::remember(const std::string& line) {
  if (line.empty()) return;
  // Each line once, at its latest place; the oldest go once there are too many.
  const auto earlier = std::find(history_->begin(), history_->end(), line);
  if (earlier != history_->end()) history_->erase(earlier);
  // Lines are added one at a time, so testing for equality is enough to hold the limit.
  if (history_->size() == kHistoryLines) history_->erase(history_->begin());
  history_->push_back(line);
}

void LineEditor::recall(std::size_t index) {
  recalled_ = index;
  const std::string text = index == history_->size() ? typed_ : (*history_)[index];
  replace(0, line_.size(), text);
}

// Cells count on across rows. At width 80, going from cell 165 (row 2, column 5) to cell 78 (row
// 0, column 78) is 2 up and 73 forward.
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
    const std::size_t from = dirty_ == 0 ? promptEnd_ : clusters_[dirty_ - 1].end;
    moveTo(from, out);
    std::size_t cell = from;
    for (std::size_t i = dirty_; i < clusters_.size(); ++i) {
      const std::size_t begin = clusters_[i].begin;
      const Cells cells = appendDrawnCluster(
          std::string_view(line_).substr(begin, byteAt(i + 1) - begin), cell, width_, out);
      clusters_[i].start = cells.start;
      clusters_[i].end = cells.end;
      cell = cells.end;
    }
    // A row filled to its end leaves the cursor there: it is taken to the next row's start.
    if (cell != from && cell % width_ == 0) out += '\n';
    shownPosition_ = cell;
    // Erases what a longer line left behind: if the screen showed cells up to 12 and the line now
    // ends at 9, the rest is cleared from 9 on.
    if (shownEnd_ > cell) out += "\x1b[J";
    shownEnd_ = cell;
    dirty_ = kClean;
  }
  // Must follow the drawing, which sets the start of the character the cursor stands on.
  moveTo(cursorCell(), out);
}

void LineEditor::draw(std::string& out) {
  if (asking_ && below_.empty()) return;  // the question shows until it is answered
  // After an answer the cursor stands in the question's row, not among the line's cells, so
  // relative moves would go astray. Changes wait for drawAgain() below.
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
    // The cursor stays after the question; the line is drawn again once a key answers it.
    if (asking_) return;
    drawAgain(out);
  }
  if (entered_) endRows(out);
}

void LineEditor::dropQuestion(std::string& out) {
  asking_ = false;
  out += '\n';
  shownPosition_ = 0;
}

void LineEditor::leave(std::string& out) {
  if (asking_) {
    dropQuestion(out);
  } else {
    endRows(out);
  }
}

// `shownPosition_` needs no change, since it already counts the cursor in the next row: an
// 80-column prompt at width 80 gives cell 80, which is row 1, column 0.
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

// Erases nothing itself, so the rows below must already be clear, as resize() makes them.
void LineEditor::drawAgain(std::string& out) {
  out += prompt_;
  if (promptEnd_ > 0 && promptEnd_ % width_ == 0) out += '\n';
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  dirty_ = 0;
  drawChanges(out);
}

void LineEditor::resize(std::size_t width, std::string& out) {
  if (asking_) dropQuestion(out);
  leaveThePromptsRowEnd(out);
  // Uses the old width, in which `shownPosition_` was counted, so `width_` may change only after
  // this move.
  moveTo(0, out);
  out += "\x1b[J";
  width_ = std::max<std::size_t>(width, 1);
  shownPosition_ = 0;
  drawAgain(out);
}
