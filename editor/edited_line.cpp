#include "editor/edited_line.h"

#include <algorithm>
#include <array>
#include <utility>

#include "output/text_clusters.h"
#include "output/unicode_table.h"
#include "output/utf8.h"

void EditedLine::begin() {
  std::string().swap(line_);
  characters_.release();
  found_.release();
  undo_.release();
  cursor_ = 0;
  overwriting_ = false;
  dirty_ = kClean;
  grownFrom_ = 0;
}

void EditedLine::release() {
  characters_.release();
  found_.release();
  undo_.release();
}

bool EditedLine::beginsAWord(std::size_t character) const {
  const std::size_t begin = byteAt(character);
  const std::size_t length = utf8SequenceLength(line_, begin);
  return length != 0 && propertiesOf(utf8CodePoint(line_, begin, length)).letterOrDigit;
}

std::size_t EditedLine::wordStartBefore(std::size_t character) const {
  while (character > 0 && !beginsAWord(character - 1)) --character;
  while (character > 0 && beginsAWord(character - 1)) --character;
  return character;
}

std::size_t EditedLine::wordEndAfter(std::size_t character) const {
  while (character < size() && !beginsAWord(character)) ++character;
  while (character < size() && beginsAWord(character)) ++character;
  return character;
}

std::size_t EditedLine::spacedWordStartBefore(std::size_t character) const {
  while (character > 0 && line_[byteAt(character - 1)] == ' ') --character;
  while (character > 0 && line_[byteAt(character - 1)] != ' ') --character;
  return character;
}

void EditedLine::type(std::string_view text) {
  const std::size_t here = cursorByte();
  const std::size_t to = overwriting_ && cursor_ < size() ? byteAt(cursor_ + 1) : here;
  undo_.recordTyped(line_, here, to - here, text.size(), here);
  replaceUnrecorded(here, to, text);
}

void EditedLine::replace(std::size_t from, std::size_t to, std::string_view text) {
  undo_.record(from, std::string_view(line_).substr(from, to - from), text.size(), cursorByte());
  replaceUnrecorded(from, to, text);
}

bool EditedLine::killTo(std::size_t character, bool inARow) {
  const std::size_t here = cursorByte();
  const std::size_t there = byteAt(character);
  const bool back = character < cursor_;
  const std::size_t from = back ? there : here;
  const std::size_t to = back ? here : there;
  if (from == to) return false;
  killed_.kill(std::string_view(line_).substr(from, to - from),
               back ? KilledText::Direction::backward : KilledText::Direction::forward, inARow);
  replace(from, to, {});
  return true;
}

void EditedLine::yank() {
  if (!killed_.text().empty()) replace(cursorByte(), cursorByte(), killed_.text());
}

bool EditedLine::transpose() {
  if (cursor_ == 0 || size() < 2) return false;
  const std::size_t second = cursor_ == size() ? size() - 1 : cursor_;
  const std::size_t start = byteAt(second - 1);
  const std::size_t middle = byteAt(second);
  const std::size_t end = byteAt(second + 1);
  replace(start, end, line_.substr(middle, end - middle) + line_.substr(start, middle - start));
  return true;
}

void EditedLine::undo(const UndoList::Change& change) {
  replaceUnrecorded(change.at, change.at + change.inserted, change.removed);
  const bool putBack = !change.typed && !change.removed.empty();
  moveToByte(putBack ? change.at + change.removed.size() : change.cursor);
}

void EditedLine::replaceUnrecorded(std::size_t from, std::size_t to, std::string_view text) {
  // A change may join what follows it to the character before `from`: a combining mark joins
  // the letter before it, and the bytes of a UTF-8 character typed apart, or brought together
  // by a deletion, join into one, which may begin up to three bytes before `from`. The
  // characters are found again from there on, until one begins where one began before the
  // change: from there on they are as they were. Those before `from` that come out as they
  // were keep their cells, and one that only grew is drawn on from what the screen shows of it.
  const bool wasClean = dirty_ == kClean;
  // The character before `from`; when that is a byte that is not UTF-8, the one before those
  // that begin three bytes before `from` or after it, for the code point they may complete (a
  // mark) joins that one.
  std::size_t restart = characters_.firstFrom(from);
  if (restart > 0 && utf8SequenceLength(line_, byteAt(restart - 1)) == 0) {
    restart = characters_.firstFrom(from > 3 ? from - 3 : 0);
  }
  if (restart > 0) --restart;
  struct Kept {
    std::size_t begin;
    std::size_t end;
    Cells cells;
    bool whole;  // of whole code points, not a byte that is not UTF-8
  };
  // At most the character before and the three bytes' before `from`.
  std::array<Kept, 4> kept{};
  std::size_t keptCount = 0;
  const std::size_t shown = grownFrom_ != 0 ? dirty_ + 1 : dirty_;
  for (std::size_t i = restart;
       i < characters_.size() && i < shown && keptCount < kept.size() && byteAt(i + 1) <= from;
       ++i) {
    kept[keptCount++] = {byteAt(i), byteAt(i + 1), characters_.cells(i),
                         utf8SequenceLength(line_, byteAt(i)) != 0};
  }
  const std::size_t restartBegin = byteAt(restart);
  const std::size_t restartEnd = restart < characters_.size() ? byteAt(restart + 1) : 0;
  // A character of whole code points before `from` is found again from its end on, so that a
  // mark that joins a long one costs no more than itself.
  const bool resumable = restart < characters_.size() && restartEnd <= from &&
                         utf8SequenceLength(line_, restartBegin) != 0;
  // The characters after the change, as they were, to find where the new ones meet them.
  std::size_t after = characters_.firstFrom(to);
  std::size_t afterBegin = byteAt(after);
  const std::size_t changeEnd = from + text.size();
  line_.replace(from, to - from, text);
  found_.clear();
  std::size_t at = restartBegin;
  if (resumable) {
    const std::size_t end = clusterEnd(line_, restartBegin, restartEnd);
    found_.append(end - at);
    at = end;
  }
  while (at < line_.size()) {
    if (at >= changeEnd) {
      const std::size_t before = at - changeEnd + to;
      while (afterBegin < before) afterBegin = byteAt(++after);
      if (afterBegin == before) break;
    }
    const std::size_t end = clusterEnd(line_, at);
    found_.append(end - at);
    at = end;
  }
  if (at == line_.size()) after = characters_.size();
  const std::size_t replaced = after - restart;
  characters_.replace(restart, replaced, found_);
  const std::size_t firstAsBefore = restart + found_.size();
  if (found_.size() != replaced) {
    unchangedFrom_ = kClean;
  } else {
    unchangedFrom_ = wasClean ? firstAsBefore : std::max(unchangedFrom_, firstAsBefore);
  }
  std::size_t same = 0;
  // The first character keeps its own first cell, whatever comes before it.
  std::size_t previousEnd = restart == 0 ? 0 : characters_.cells(restart - 1).end;
  while (same < keptCount && restart + same < characters_.size() &&
         byteAt(restart + same + 1) == kept[same].end &&
         (restart + same != dirty_ || grownFrom_ == 0)) {
    characters_.setCells(restart + same, previousEnd, kept[same].cells);
    previousEnd = kept[same].cells.end;
    ++same;
  }
  // The first character that changed: one that grew now, or that had grown before and is as
  // it was, is drawn on from what the screen shows of it.
  const std::size_t changed = restart + same;
  const bool grown = same < keptCount && kept[same].whole && changed < characters_.size() &&
                     (byteAt(changed + 1) > kept[same].end ||
                      (changed == dirty_ && byteAt(changed + 1) == kept[same].end));
  if (grown && changed <= dirty_) {
    characters_.setCells(changed, previousEnd, kept[same].cells);
    if (changed < dirty_) grownFrom_ = kept[same].end - kept[same].begin;
    dirty_ = changed;
  } else if (changed <= dirty_) {
    dirty_ = changed;
    grownFrom_ = 0;
  }
  cursor_ = characters_.firstFrom(from + text.size());
}
