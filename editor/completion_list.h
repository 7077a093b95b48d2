// Tab at a prompt, as a mode of the line editor's: the candidates it completes from, the list a
// second Tab puts below the line, and the question before a list too long for the screen,
// which waits for the next key as its answer (y, Y or a space list them, any other key does
// not). It borrows the line's text before the cursor; what it adds, the editor inserts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/completion.h"
#include "editor/keys.h"

class CompletionList {
 public:
  // A new prompt's, where Tab completes from `candidates` on a screen `rows` high.
  void begin(CompletionCandidates candidates, std::size_t rows);

  // Tab, `typed` before the cursor, on a screen `width` columns wide; `listing` for a second in
  // a row. The text to insert after `typed`; `bell` when no candidate begins with it.
  std::string complete(std::string_view typed, bool listing, std::size_t width, bool& bell);

  // Whether the question waits for its answer.
  bool asking() const { return asking_; }
  // The key that answers it, `typed` before the cursor.
  void answer(const Key& key, std::string_view typed, std::size_t width);
  std::string question() const { return completionQuestion(count_); }

  // What is to go below the line at the next draw: a list, the question, or what follows its
  // answer; `answered` when it follows the answer, and not the line. Empty: nothing.
  const std::string& below() const { return below_; }
  bool answered() const { return answered_; }
  // What was below drawn.
  void drawn();

 private:
  CompletionCandidates candidates_;
  std::size_t rows_ = 24;
  bool asking_ = false;
  std::size_t count_ = 0;  // the candidates the question asks about
  bool answered_ = false;
  std::string below_;
};
