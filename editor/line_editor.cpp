/*
 * Routes each key to the question, the search or the edits, and separately turns the outcome into
 * terminal bytes. Applying a key writes nothing: it changes the line or another part's state and
 * sets flags that the next draw reads. The kind of the last key is kept between calls, since a
 * second Tab or kill in a row acts differently from a first. A line starts with begin, which
 * resets these flags. While a question waits, the cursor stands below the line, so drawing,
 * leaving and resizing then take paths of their own.
 */
#include "editor/line_editor.h"

#include <utility>

namespace {

// deleteToStart and deleteToEnd are left out: edit() removes their text with a plain replace, so
// they neither go through killTo nor continue a row of kills.
bool isKill(KeyKind kind) {
  return kind == KeyKind::killToEnd || kind == KeyKind::killToStart ||
         kind == KeyKind::killSpacedWordBefore || kind == KeyKind::killWordBefore ||
         kind == KeyKind::killWordAfter;
}

}  // namespace

void LineEditor::begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates,
                       std::size_t rows) {
  std::string shown(prompt);
  // The walk reads the prompt before the drawing does, because the drawing's call moves the string
  // away.
  walk_.begin(shown);
  line_.begin();
  drawing_.begin(std::move(shown), width);
  search_.drop();
  lastKey_ = KeyKind::unknown;
  entered_ = false;
  bell_ = false;
  completion_.begin(std::move(candidates), rows);
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  // Even Enter is only an answer here. lastKey_ stays `complete` from the Tab that asked, so a Tab
  // right after the answer counts as the second in a row.
  if (completion_.asking()) {
    completion_.answer(key, std::string_view(line_.bytes()).substr(0, line_.cursorByte()),
                       drawing_.width());
    return Outcome::editing;
  }
  if (key.kind != KeyKind::text) line_.endTyping();
  // An active search sees the key first; when search() returns false, the same key goes on to the
  // switch below and acts as usual.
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
      // On a line with text the key falls through to edit(), which deletes the character at the
      // cursor, or does nothing at the line's end.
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
  // `cursor` and `count` are in characters, `here` is in bytes. replace() takes bytes, so the
  // deletions convert with byteAt() and remove a whole character however many bytes it has.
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
  // The target may lie on either side of the cursor. The last arm serves killSpacedWordBefore, the
  // one kind isKill() admits that is not tested above it.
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
  // A change without `replaced` is an edit within the line, which the line reverts itself; one
  // with it put another whole line in place, so the former line is shown again with the cursor at
  // its end.
  if (!change.replaced) {
    line_.undo(change);
    return;
  }
  walk_.shown(line_.bytes());  // the line being typed kept, if it is the one the undo replaces
  showLine(*change.replaced);
  line_.moveTo(line_.size());
}

void LineEditor::complete(bool listing) {
  const std::size_t here = line_.cursorByte();
  // A local flag, so that a completion that rings nothing does not clear a bell still waiting for
  // the next draw.
  bool bell = false;
  const std::string added = completion_.complete(std::string_view(line_.bytes()).substr(0, here),
                                                 listing, drawing_.width(), bell);
  if (!added.empty()) line_.replace(here, here, added);
  if (bell) bell_ = true;
}

void LineEditor::draw(std::string& out) {
  const std::string& below = completion_.below();
  if (completion_.asking() && below.empty()) return;  // the question shows until it is answered
  const bool answered = completion_.answered();
  // After an answer the cursor is still in the question's rows, not in the line's, so an update
  // counted from the line's cells would write in the wrong place.
  if (!answered) drawing_.update(out);
  if (bell_) {
    out += '\a';
    bell_ = false;
  }
  if (!below.empty()) {
    if (!answered) drawing_.endRows(out);
    out += below;
    // `below` is a reference into completion_, so its text is appended before the completion is
    // told that it was drawn.
    completion_.drawn();
    // With a question just written, the cursor stays after it; after a list, the prompt and the
    // line are drawn again beneath.
    if (completion_.asking()) return;
    drawing_.drawAgain(out);
  }
  if (entered_) {
    drawing_.endRows(out);
    line_.release();  // what the line needed while it was edited is given back
  }
}

void LineEditor::ask(std::string& out) {
  drawing_.endRows(out);
  out += completion_.question();
}

void LineEditor::drawAgain(std::string& out) {
  drawing_.drawAgain(out);
  if (completion_.asking()) ask(out);
}

void LineEditor::leave(std::string& out) {
  if (completion_.asking()) {
    drawing_.endTheRowBelow(out);
  } else {
    drawing_.endRows(out);
  }
}

void LineEditor::resize(std::size_t width, std::string& out) {
  const bool asking = completion_.asking();
  // The question's row is ended first, so that the drawing starts from a fresh row, and the
  // question is put back once the line is laid out at the new width.
  if (asking) drawing_.endTheRowBelow(out);
  drawing_.resize(width, out);
  if (asking) ask(out);
}
