#include "editor/line_editor.h"

#include <algorithm>
#include <utility>

namespace {

bool isKill(KeyKind kind) {
  return kind == KeyKind::killToEnd || kind == KeyKind::killToStart ||
         kind == KeyKind::killSpacedWordBefore || kind == KeyKind::killWordBefore ||
         kind == KeyKind::killWordAfter;
}

}  // namespace

void LineEditor::begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates,
                       std::size_t rows) {
  std::string shown(prompt);
  walk_.begin(shown);
  line_.begin();
  drawing_.begin(std::move(shown), width);
  search_.drop();
  lastKey_ = KeyKind::unknown;
  entered_ = false;
  bell_ = false;
  candidates_ = std::move(candidates);
  rows_ = std::max<std::size_t>(rows, 1);
  asking_ = false;
  answered_ = false;
  below_.clear();
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  if (asking_) {
    asking_ = false;
    answered_ = true;
    below_.assign(1, '\n');
    if (key.kind == KeyKind::text && answersYes(key.bytes)) {
      below_ +=
          listCandidates(candidates_, std::string_view(line_.bytes()).substr(0, line_.cursorByte()),
                         drawing_.width());
    }
    return Outcome::editing;
  }
  if (key.kind != KeyKind::text) line_.endTyping();
  if ((search_.active() || key.kind == KeyKind::searchBack) && search(key)) {
    lastKey_ = key.kind;
    return Outcome::editing;
  }
  const KeyKind before = lastKey_;
  lastKey_ = key.kind;
  switch (key.kind) {
    case KeyKind::enter:
      entered_ = true;
      walk_.remember(line_.bytes());
      return Outcome::entered;
    case KeyKind::deleteOrEnd:
      if (line_.bytes().empty()) return Outcome::endOfInput;
      break;
    case KeyKind::complete:
      complete(before == KeyKind::complete);
      return Outcome::editing;
    default:
      break;
  }
  if (isKill(key.kind)) {
    kill(key.kind, isKill(before));
  } else {
    edit(key);
  }
  return Outcome::editing;
}

void LineEditor::edit(const Key& key) {
  const std::size_t cursor = line_.cursor();
  const std::size_t here = line_.cursorByte();
  const std::size_t count = line_.size();
  switch (key.kind) {
    case KeyKind::text:
      line_.type(key.bytes);
      break;
    case KeyKind::left:
      if (cursor > 0) line_.moveTo(cursor - 1);
      break;
    case KeyKind::right:
      if (cursor < count) line_.moveTo(cursor + 1);
      break;
    case KeyKind::wordLeft:
      line_.moveTo(line_.wordStartBefore(cursor));
      break;
    case KeyKind::wordRight:
      line_.moveTo(line_.wordEndAfter(cursor));
      break;
    case KeyKind::home:
      line_.moveTo(0);
      break;
    case KeyKind::end:
      line_.moveTo(count);
      break;
    case KeyKind::deleteOrEnd:
    case KeyKind::deleteForward:
      if (cursor < count) line_.replace(here, line_.byteAt(cursor + 1), {});
      break;
    case KeyKind::backspace:
      if (cursor > 0) line_.replace(line_.byteAt(cursor - 1), here, {});
      break;
    case KeyKind::deleteToStart:
      if (cursor > 0) line_.replace(0, here, {});
      break;
    case KeyKind::deleteToEnd:
      if (cursor < count) line_.replace(here, line_.bytes().size(), {});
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
      line_.yank();
      break;
    case KeyKind::transpose:
      if (!line_.transpose()) bell_ = true;
      break;
    case KeyKind::undo:
      undo();
      break;
    case KeyKind::overwrite:
      line_.toggleOverwriting();
      break;
    case KeyKind::redraw:
      drawing_.redraw();
      break;
    default:
      break;
  }
}

void LineEditor::kill(KeyKind kind, bool inARow) {
  const std::size_t cursor = line_.cursor();
  const std::size_t to = kind == KeyKind::killToEnd        ? line_.size()
                         : kind == KeyKind::killToStart    ? 0
                         : kind == KeyKind::killWordAfter  ? line_.wordEndAfter(cursor)
                         : kind == KeyKind::killWordBefore ? line_.wordStartBefore(cursor)
                                                           : line_.spacedWordStartBefore(cursor);
  // As readline's: a kill of nothing is no kill, and the next kill begins a text of its own.
  if (!line_.killTo(to, inARow)) lastKey_ = KeyKind::unknown;
}

void LineEditor::undo() {
  if (!line_.canUndo()) {
    bell_ = true;
    return;
  }
  const UndoList::Change change = line_.takeLastChange();
  if (!change.replaced) {
    line_.undo(change);
    return;
  }
  walk_.shown(line_.bytes());  // the line being typed kept, if it is the one the undo replaces
  showLine(*change.replaced);
  line_.moveTo(line_.size());
}

void LineEditor::complete(bool listing) {
  if (!candidates_) return;
  const std::size_t here = line_.cursorByte();
  const std::string typed = line_.bytes().substr(0, here);
  const TabCompletion tab = completeText(candidates_, typed, listing);
  if (tab.count == 0) {
    bell_ = true;
  } else if (!tab.added.empty()) {
    line_.replace(here, here, tab.added);
  } else if (listing && tab.count > 1) {
    below_ = listCandidatesThatFit(candidates_, typed, tab.count, drawing_.width(), rows_);
    if (below_.empty()) {
      asking_ = true;
      candidateCount_ = tab.count;
      below_ = completionQuestion(tab.count);
    }
  }
}

void LineEditor::draw(std::string& out) {
  if (asking_ && below_.empty()) return;  // the question shows until it is answered
  if (!answered_) drawing_.update(out);
  if (bell_) {
    out += '\a';
    bell_ = false;
  }
  if (!below_.empty()) {
    if (!answered_) drawing_.endRows(out);
    answered_ = false;
    out += below_;
    below_.clear();
    if (asking_) return;
    drawing_.drawAgain(out);
  }
  if (entered_) {
    drawing_.endRows(out);
    line_.release();  // what the line needed while it was edited is given back
  }
}

void LineEditor::ask(std::string& out) {
  drawing_.endRows(out);
  out += completionQuestion(candidateCount_);
}

void LineEditor::drawAgain(std::string& out) {
  drawing_.drawAgain(out);
  if (asking_) ask(out);
}

void LineEditor::leave(std::string& out) {
  if (asking_) {
    drawing_.endTheRowBelow(out);
  } else {
    drawing_.endRows(out);
  }
}

void LineEditor::resize(std::size_t width, std::string& out) {
  if (asking_) drawing_.endTheRowBelow(out);
  drawing_.resize(width, out);
  if (asking_) ask(out);
}
