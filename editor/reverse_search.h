// Ctrl-R's search back through a prompt's history, as readline's reverse-i-search, while it
// lasts: what it searches for, whether nothing holds that (a failed search keeps the text, and
// the line found last), and where it began: the line, the cursor and the prompt to give back.
// It borrows the editor's line: each key it takes says what the line is to show, and the
// editor shows it. What it searched for last stays for a Ctrl-R at once, at later prompts too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "editor/keys.h"
#include "editor/line_edits.h"
#include "editor/line_history.h"

class ReverseSearch {
 public:
  bool active() const { return active_; }

  // Ctrl-R: the search begins from the line `before`, the cursor at byte `cursor`, under
  // `prompt`.
  void start(ShownLine before, std::size_t cursor, std::string prompt);

  // What a key does to the search.
  struct Step {
    bool taken = true;  // false: the key ends the search and is to be taken as any other
    std::optional<LineHistory::Found> found;  // the line to show, the cursor where the text is
    bool givenBack = false;                   // the line from before the search to show again
    bool bell = false;
  };
  // The key, in `history`, whose line `recalled` is shown (its size: the line being typed).
  Step take(const Key& key, const LineHistory& history, std::size_t recalled);

  // The prompt while it lasts, with what it searches for in its visible form.
  std::string prompt() const;
  // Where it began.
  const ShownLine& lineBefore() const { return lineBefore_; }
  std::size_t cursorBefore() const { return cursorBefore_; }
  const std::string& promptBefore() const { return promptBefore_; }

  // Ends it, its text kept: the line from before it, which an undo gives back.
  ShownLine finish();
  // Ends it without a word, as a new prompt does.
  void drop();

 private:
  bool active_ = false;
  std::string query_;
  std::string lastQuery_;
  bool failed_ = false;
  std::string promptBefore_;
  ShownLine lineBefore_;
  std::size_t cursorBefore_ = 0;
};
