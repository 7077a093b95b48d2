// What the line editor keeps of its edits: the text killed last, for Ctrl-Y, and the changes
// made to the line since its prompt was shown, for undo.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text killed last, as readline keeps it: kills in a row make one text, a kill backwards
// adding before it and one forwards after it.
class KilledText {
 public:
  enum class Direction { forward, backward };

  // `text` killed; `inARow` when the key before was a kill too.
  void kill(std::string_view text, Direction direction, bool inARow);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A whole line as the editor showed it, for a change that replaces it (a recall from the
// history, a search's find): the history's line `index` as it is, which the history holds, or
// `text`, shared with the editor rather than copied (the line being typed, or one edited since
// it was recalled); `index` is the history's size for the line being typed.
struct ShownLine {
  std::size_t index = 0;
  std::shared_ptr<const std::string> text;
};

// The changes made to a line, latest last. A change keeps what it took out and the length of
// what it put in, which the line itself holds, so that typed or pasted text costs nothing to
// keep; one that replaced the whole line keeps which line that was, so that walking the
// history costs nothing to keep either.
class UndoList {
 public:
  struct Change {
    std::size_t at;                     // the byte where it was made
    std::string removed;                // what it took out
    std::size_t inserted;               // the length of what it put in
    std::size_t cursor;                 // the byte the cursor stood at before it
    bool typed;                         // a run of typing
    std::optional<ShownLine> replaced;  // the whole line it replaced, in place of `removed`
  };

  // A change.
  void record(std::size_t at, std::string_view removed, std::size_t inserted, std::size_t cursor);
  // A change that replaced the whole line `replaced` by `inserted` bytes.
  void recordReplacedLine(ShownLine replaced, std::size_t inserted, std::size_t cursor);
  // A change that typing makes in `line`, the line before it: the `removedLength` bytes at `at`
  // (an overwritten character's) replaced by `inserted` bytes. One after another, with no other
  // key between (endTyping()), joins it: a run of typed characters is undone at once. It begins
  // where the run ended, or after characters of the line that what was typed joined, which the
  // run then takes in as they are, so that its undo gives back exactly the line before it.
  // REQUIRES: a change of a run begins at the run's end or after it, as typing at the cursor
  // does.
  void recordTyped(std::string_view line, std::size_t at, std::size_t removedLength,
                   std::size_t inserted, std::size_t cursor);
  // A key that types nothing: the next typed change begins a run of its own.
  void endTyping() { lastTyped_ = false; }
  bool empty() const { return changes_.empty(); }
  // The latest change, taken off the list. REQUIRES: !empty().
  Change takeLast();
  // No change, and their memory given back.
  void release();

 private:
  std::vector<Change> changes_;
  bool lastTyped_ = false;
};
