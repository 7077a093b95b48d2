/*
 * Joins the text of successive kills, and keeps a stack of changes in which a run of typing is one
 * entry.
 */
#include "terminal/line_edits.h"

#include <utility>

void KilledText::kill(std::string_view text, Direction direction, bool inARow) {
  if (!inARow) text_.clear();
  if (direction == Direction::forward) {
    text_.append(text);
  } else {
    // Killing "b", then "a" before it, gives "ab".
    text_.insert(0, text);
  }
}

void UndoList::record(std::size_t at, std::string_view removed, std::size_t inserted,
                      std::size_t cursor, bool typed) {
  // The merged change keeps the position and cursor of the run's first.
  if (typed && lastTyped_) {
    Change& last = changes_.back();
    last.removed.append(removed);
    last.inserted += inserted;
    return;
  }
  changes_.push_back({at, std::string(removed), inserted, cursor, typed});
  lastTyped_ = typed;
}

UndoList::Change UndoList::takeLast() {
  Change last = std::move(changes_.back());
  changes_.pop_back();
  // Typing recorded next starts its own change, not extending an older one.
  lastTyped_ = false;
  return last;
}

void UndoList::release() {
  changes_ = {};
  lastTyped_ = false;
}
