/*
 * Each prompt's lines live in their own map entry, which begin() points history_ at, so begin()
 * has to come before the other methods; an index equal to that history's size stands for the line
 * being typed.
 */
#include "editor/history_walk.h"

#include <utility>

void HistoryWalk::begin(const std::string& prompt) {
  history_ = &histories_[prompt];
  recalled_ = history_->size();
  typed_.reset();
}

ShownLine HistoryWalk::shown(const std::string& line) {
  if (!showsTheLineBeingTyped() && line == (*history_)[recalled_]) return {recalled_, nullptr};
  auto text = std::make_shared<const std::string>(line);
  if (showsTheLineBeingTyped()) typed_ = text;
  return {recalled_, std::move(text)};
}

ShownLine HistoryWalk::lineAt(std::size_t index) const {
  return {index, index == history_->size() ? typed_ : nullptr};
}

const std::string& HistoryWalk::textOf(const ShownLine& shown) const {
  return shown.text ? *shown.text : (*history_)[shown.index];
}

std::optional<std::size_t> HistoryWalk::findPrefix(bool back, std::string_view prefix) const {
  if (back) return history_->findPrefixBack(recalled_, prefix);
  std::optional<std::size_t> found = history_->findPrefixForward(recalled_, prefix);
  // begin() leaves typed_ null, so shown() must have kept the typed line before the walk moves to
  // a history line.
  if (!found && !showsTheLineBeingTyped() &&
      std::string_view(*typed_).substr(0, prefix.size()) == prefix) {
    found = history_->size();
  }
  return found;
}
