/*
 * Holds what edits took out of a line as one joined kill text and a stack of changes, where
 * lastTyped_ says whether the next typed change may still extend the top entry.
 */
#include "editor/line_edits.h"

#include <utility>

void KilledText::kill(std::string_view text, Direction direction, bool inARow) {
  if (!inARow) text_.clear();
  if (direction == Direction::forward) {
    text_.append(text);
  } else {
    text_.insert(0, text);
  }
}

void UndoList::record(std::size_t at, std::string_view removed, std::size_t inserted,
                      std::size_t cursor) {
  changes_.push_back({at, std::string(removed), inserted, cursor, false, std::nullopt});
  lastTyped_ = false;
}

void UndoList::recordReplacedLine(ShownLine replaced, std::size_t inserted, std::size_t cursor) {
  changes_.push_back({0, {}, inserted, cursor, false, std::move(replaced)});
  lastTyped_ = false;
}

void UndoList::recordTyped(std::string_view line, std::size_t at, std::size_t removedLength,
                           std::size_t inserted, std::size_t cursor) {
  if (lastTyped_) {
    Change& last = changes_.back();
    const std::size_t runEnd = last.at + last.inserted;
    // Takes in the untouched bytes between the run's end and `at`. A run at 3 with 2 bytes
    // inserted ends at 5; typing 1 byte at 7 appends bytes 5 and 6 to `removed` and makes
    // `inserted` 5.
    last.removed.append(line.substr(runEnd, at - runEnd + removedLength));
    last.inserted += at - runEnd + inserted;
    return;
  }
  changes_.push_back(
      {at, std::string(line.substr(at, removedLength)), inserted, cursor, true, std::nullopt});
  lastTyped_ = true;
}

UndoList::Change UndoList::takeLast() {
  Change last = std::move(changes_.back());
  changes_.pop_back();
  lastTyped_ = false;
  return last;
}

void UndoList::release() {
  std::vector<Change>().swap(changes_);
  lastTyped_ = false;
}
