// Test support: the line editor's behaviour kept as simply as can be, to hold LineEditor to it
// under random keys. The line is its bytes and their characters, found again whole after each
// change (output/text_clusters.h), the cursor an index among them, undo a list of whole
// snapshots of the line, the histories plain lists, searches plain scans. Nothing of the
// editor's own store, drawing or modes is used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/keys.h"

class LineModel {
 public:
  // Tab completes from `candidates`, in their order.
  explicit LineModel(std::vector<std::string> candidates) : candidates_(std::move(candidates)) {}

  // A new prompt, `prompt`, on a screen `width` columns wide and `rows` high: an empty line,
  // inserting, with no undo.
  void begin(std::string prompt, std::size_t width, std::size_t rows);
  // The screen is now `width` columns wide.
  void resize(std::size_t width) { width_ = width; }

  enum class Outcome { editing, entered, endOfInput };
  Outcome apply(const Key& key);

  const std::string& line() const { return line_; }
  // The byte the cursor stands at.
  std::size_t cursorByte() const { return starts_[cursor_]; }
  // The prompt the screen shows: the prompt, or Ctrl-R's.
  std::string shownPrompt() const;
  // The question before a list too long for the screen, while it waits for its answer; empty
  // otherwise.
  const std::string& question() const { return question_; }
  // The starts of the line's characters, and the line's end.
  const std::vector<std::size_t>& starts() const { return starts_; }
  std::size_t cursor() const { return cursor_; }

 private:
  struct Snapshot {
    std::string line;
    std::size_t cursorByte;
    std::optional<std::size_t> recalled;  // the line of the history shown, when it was a walk
  };

  std::size_t count() const { return starts_.size() - 1; }
  std::size_t byteAt(std::size_t character) const { return starts_[character]; }
  void setLine(std::string line, std::size_t cursorByte);
  // Puts `text` in place of [from, to), the cursor after it; undoable as one change (a run of
  // typing as one), whose undo leaves the cursor where readline does.
  void change(std::size_t from, std::size_t to, const std::string& text, bool typed);
  void kill(std::size_t character);
  bool beginsAWord(std::size_t character) const;
  std::size_t wordStartBefore(std::size_t character) const;
  std::size_t wordEndAfter(std::size_t character) const;
  std::size_t spacedWordStartBefore(std::size_t character) const;
  void walk(std::size_t index);
  void searchPrefix(bool back);
  bool search(const Key& key);
  void showFound(std::size_t index, std::size_t at);
  void complete(bool listing);

  std::vector<std::string> candidates_;
  std::string prompt_;
  std::size_t width_ = 80;
  std::size_t rows_ = 24;
  std::string question_;
  std::string line_;
  std::vector<std::size_t> starts_{0};
  std::size_t cursor_ = 0;
  bool overwriting_ = false;
  std::vector<Snapshot> undo_;
  bool typing_ = false;  // the last key typed and made a change: a run of typing
  std::string killed_;
  bool killedLast_ = false;  // the last key killed something
  KeyKind lastKey_ = KeyKind::unknown;
  std::vector<std::string> history_;
  std::size_t recalled_ = 0;
  std::string typed_;  // the line being typed, while a line of the history is shown
  bool searching_ = false;
  std::string query_;
  std::string lastQuery_;
  bool failed_ = false;
  Snapshot beforeSearch_;
};
