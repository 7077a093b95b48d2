// The walk through a prompt's history with Up, Down, Page Up, F8 and Page Down: each prompt's
// lines (by its text), and which of them the editor shows, or the line being typed, which is
// kept whenever another is shown and comes back below the latest.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/line_edits.h"
#include "editor/line_history.h"

class HistoryWalk {
 public:
  // A new line at `prompt`, the line being typed shown.
  void begin(const std::string& prompt);

  const LineHistory& history() const { return *history_; }
  // The history's line shown, its size for the line being typed.
  std::size_t recalled() const { return recalled_; }
  bool showsTheLineBeingTyped() const { return recalled_ == history_->size(); }

  // `line`, what the editor shows now, as the line it is: the history's as it is, or a text of
  // its own, kept as the line being typed when that is the one shown.
  ShownLine shown(const std::string& line);
  // The line `index` of the history, or, at its size, the line being typed.
  ShownLine lineAt(std::size_t index) const;
  const std::string& textOf(const ShownLine& shown) const;
  // The editor shows `shown` from now on.
  void showing(const ShownLine& shown) { recalled_ = shown.index; }

  // The line before the one shown (`back`), or after it, that begins with `prefix`: the line
  // being typed is the last after the latest.
  std::optional<std::size_t> findPrefix(bool back, std::string_view prefix) const;

  // `line` entered at the prompt.
  void remember(const std::string& line) { history_->remember(line); }

 private:
  std::map<std::string, LineHistory, std::less<>> histories_;
  LineHistory* history_ = nullptr;
  std::size_t recalled_ = 0;
  std::shared_ptr<const std::string> typed_;  // kept whenever another line is shown
};
