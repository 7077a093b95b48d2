#include "editor/line_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "output/text_clusters.h"
#include "output/unicode_table.h"
#include "output/utf8.h"

namespace {

constexpr std::size_t kClean = ~std::size_t{0};

bool isKill(KeyKind kind) {
  return kind == KeyKind::killToEnd || kind == KeyKind::killToStart ||
         kind == KeyKind::killSpacedWordBefore || kind == KeyKind::killWordBefore ||
         kind == KeyKind::killWordAfter;
}

}  // namespace

void LineEditor::begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates,
                       std::size_t rows) {
  prompt_.assign(prompt);
  width_ = std::max<std::size_t>(width, 1);
  measurePrompt();
  // The last line's memory is given back, however long it was.
  line_ = std::string();
  characters_.release();
  undo_.release();
  cursor_ = 0;
  dirty_ = kClean;
  grownFrom_ = 0;
  shownPosition_ = promptEnd_;
  shownEnd_ = promptEnd_;
  entered_ = false;
  redrawWanted_ = false;
  // A prompt that fills its row leaves the cursor at that row's end, not at the next one's start.
  atRowEnd_ = promptEnd_ > 0 && promptEnd_ % width_ == 0;
  overwriting_ = false;
  lastKey_ = KeyKind::unknown;
  walk_.begin(prompt_);
  candidates_ = std::move(candidates);
  rows_ = std::max<std::size_t>(rows, 1);
  bell_ = false;
  asking_ = false;
  answered_ = false;
  below_.clear();
  search_.drop();
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  if (asking_) {
    asking_ = false;
    answered_ = true;
    below_ = "\n";
    if (key.kind == KeyKind::text && answersYes(key.bytes)) {
      below_ +=
          listCandidates(candidates_, std::string_view(line_).substr(0, byteAt(cursor_)), width_);
    }
    return Outcome::editing;
  }
  if (key.kind != KeyKind::text) undo_.endTyping();
  if ((search_.active() || key.kind == KeyKind::searchBack) && search(key)) {
    lastKey_ = key.kind;
    return Outcome::editing;
  }
  const KeyKind before = lastKey_;
  lastKey_ = key.kind;
  switch (key.kind) {
    case KeyKind::enter:
      entered_ = true;
      walk_.remember(line_);
      return Outcome::entered;
    case KeyKind::deleteOrEnd:
      if (line_.empty()) return Outcome::endOfInput;
      break;
    case KeyKind::complete:
      complete(before == KeyKind::complete);
      return Outcome::editing;
    default:
      break;
  }
  if (isKill(key.kind)) {
    killTo(key.kind == KeyKind::killToEnd        ? characters_.size()
           : key.kind == KeyKind::killToStart    ? 0
           : key.kind == KeyKind::killWordAfter  ? wordEndAfter(cursor_)
           : key.kind == KeyKind::killWordBefore ? wordStartBefore(cursor_)
                                                 : spacedWordStartBefore(cursor_),
           isKill(before));
  } else {
    edit(key);
  }
  return Outcome::editing;
}

void LineEditor::edit(const Key& key) {
  const std::size_t here = byteAt(cursor_);
  const std::size_t count = characters_.size();
  switch (key.kind) {
    case KeyKind::text: {
      const bool over = overwriting_ && cursor_ < count;
      replace(here, over ? byteAt(cursor_ + 1) : here, key.bytes, true);
      break;
    }
    case KeyKind::left:
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::right:
      if (cursor_ < count) ++cursor_;
      break;
    case KeyKind::wordLeft:
      cursor_ = wordStartBefore(cursor_);
      break;
    case KeyKind::wordRight:
      cursor_ = wordEndAfter(cursor_);
      break;
    case KeyKind::home:
      cursor_ = 0;
      break;
    case KeyKind::end:
      cursor_ = count;
      break;
    case KeyKind::deleteOrEnd:
    case KeyKind::deleteForward:
      if (cursor_ < count) replace(here, byteAt(cursor_ + 1), {});
      break;
    case KeyKind::backspace:
      if (cursor_ > 0) replace(byteAt(cursor_ - 1), here, {});
      break;
    case KeyKind::deleteToStart:
      if (cursor_ > 0) replace(0, here, {});
      break;
    case KeyKind::deleteToEnd:
      if (cursor_ < count) replace(here, line_.size(), {});
      break;
    case KeyKind::up:
      if (walk_.recalled() > 0) walkHistory(walk_.recalled() - 1);
      break;
    case KeyKind::down:
      if (!walk_.showsTheLineBeingTyped()) walkHistory(walk_.recalled() + 1);
      break;
    case KeyKind::searchPrefixBack:
    case KeyKind::searchPrefixForward:
      searchPrefix(key.kind == KeyKind::searchPrefixBack);
      break;
    case KeyKind::yank:
      if (!killed_.text().empty()) replace(here, here, killed_.text());
      break;
    case KeyKind::transpose:
      transpose();
      break;
    case KeyKind::undo:
      undo();
      break;
    case KeyKind::overwrite:
      overwriting_ = !overwriting_;
      break;
    case KeyKind::redraw:
      redrawWanted_ = true;
      break;
    default:
      break;
  }
}

void LineEditor::killTo(std::size_t character, bool inARow) {
  const std::size_t here = byteAt(cursor_);
  const std::size_t there = byteAt(character);
  const bool back = character < cursor_;
  const std::size_t from = back ? there : here;
  const std::size_t to = back ? here : there;
  if (from == to) {
    lastKey_ = KeyKind::unknown;  // as readline's: a kill of nothing is no kill
    return;
  }
  killed_.kill(std::string_view(line_).substr(from, to - from),
               back ? KilledText::Direction::backward : KilledText::Direction::forward, inARow);
  replace(from, to, {});
}

void LineEditor::transpose() {
  // As readline's: the character before the cursor and the one under it, or, at the line's
  // end, the two before it; the cursor then stands after both.
  const std::size_t count = characters_.size();
  if (cursor_ == 0 || count < 2) {
    bell_ = true;
    return;
  }
  const std::size_t second = cursor_ == count ? count - 1 : cursor_;
  const std::size_t start = byteAt(second - 1);
  const std::size_t middle = byteAt(second);
  const std::size_t end = byteAt(second + 1);
  const std::string swapped =
      line_.substr(middle, end - middle) + line_.substr(start, middle - start);
  replace(start, end, swapped);
}

void LineEditor::undo() {
  if (undo_.empty()) {
    bell_ = true;
    return;
  }
  // The cursor where readline leaves it: after the text put back, or where it stood before a
  // run of typing or any other change that only inserted.
  const UndoList::Change change = undo_.takeLast();
  if (change.replaced) {
    walk_.shown(line_);  // the line being typed kept, if it is the one the undo replaces
    showLine(*change.replaced);
    cursor_ = characters_.size();
    return;
  }
  replaceUnrecorded(change.at, change.at + change.inserted, change.removed);
  const bool putBack = !change.typed && !change.removed.empty();
  cursor_ = characters_.firstFrom(putBack ? change.at + change.removed.size() : change.cursor);
}

bool LineEditor::beginsAWord(std::size_t character) const {
  const std::size_t begin = byteAt(character);
  const std::size_t length = utf8SequenceLength(line_, begin);
  return length != 0 && propertiesOf(utf8CodePoint(line_, begin, length)).letterOrDigit;
}

std::size_t LineEditor::wordStartBefore(std::size_t character) const {
  while (character > 0 && !beginsAWord(character - 1)) --character;
  while (character > 0 && beginsAWord(character - 1)) --character;
  return character;
}

std::size_t LineEditor::wordEndAfter(std::size_t character) const {
  const std::size_t count = characters_.size();
  while (character < count && !beginsAWord(character)) ++character;
  while (character < count && beginsAWord(character)) ++character;
  return character;
}

std::size_t LineEditor::spacedWordStartBefore(std::size_t character) const {
  // As readline's unix-word-rubout: the spaces before the cursor, then the word before them.
  while (character > 0 && line_[byteAt(character - 1)] == ' ') --character;
  while (character > 0 && line_[byteAt(character - 1)] != ' ') --character;
  return character;
}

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
      candidateCount_ = tab.count;
      below_ = completionQuestion(tab.count);
    }
  }
}

void LineEditor::replace(std::size_t from, std::size_t to, std::string_view text, bool typed) {
  if (typed) {
    undo_.recordTyped(line_, from, to - from, text.size(), byteAt(cursor_));
  } else {
    undo_.record(from, std::string_view(line_).substr(from, to - from), text.size(),
                 byteAt(cursor_));
  }
  replaceUnrecorded(from, to, text);
}

void LineEditor::replaceUnrecorded(std::size_t from, std::size_t to, std::string_view text) {
  // The characters that begin up to three bytes before `from` may take what now follows them:
  // a combining mark joins the letter before it, and the bytes of a UTF-8 character, typed
  // apart or brought together by a deletion, join into one. The characters are found again
  // from there on; those before `from` that come out as they were keep their cells, and one
  // that only grew is drawn on from what the screen shows of it.
  std::size_t restart = characters_.firstFrom(from > 3 ? from - 3 : 0);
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
  line_.replace(from, to - from, text);
  characters_.truncate(restart);
  for (std::size_t at = restartBegin; at < line_.size();) {
    const std::size_t end = at == restartBegin && resumable
                                ? clusterEnd(line_, restartBegin, restartEnd)
                                : clusterEnd(line_, at);
    characters_.append(end - at);
    at = end;
  }
  std::size_t same = 0;
  std::size_t previousEnd = restart == 0 ? promptEnd_ : characters_.cells(restart - 1).end;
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
