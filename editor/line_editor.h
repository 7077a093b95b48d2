// The line editor of a prompt on a terminal: it takes the operator's keys (editor/keys.h) and
// gives the bytes that show the line on the screen, and the line once it is entered. It is a
// coordinator of parts, each of which keeps what it keeps:
//
// - editor/edited_line.h: the line's bytes, its characters, the cursor, the edits on it (the
//   keys of readline's emacs mode and the Windows console's Ctrl-Home, Ctrl-End and Insert),
//   undo change by change back to the line as its prompt found it, and the text killed last;
// - editor/line_drawing.h: what the screen shows of the prompt and the line, and the bytes that
//   bring it up to date, writing only what the keys changed;
// - editor/history_walk.h: each prompt's history of its last distinct lines, which Up, Down,
//   Page Up, F8 and Page Down walk, the line being typed kept meanwhile;
// - editor/reverse_search.h: Ctrl-R's search back through the history, as readline's
//   reverse-i-search, under a prompt of its own while it lasts;
// - editor/completion_list.h: Tab, the list of candidates it puts below the line and the
//   question before a long one (editor/completion.h says how a text is completed and a list
//   laid out); a stop or a resize while the question waits draws it again below the line.
//
// A key goes to the question while it waits, else to the search while it lasts, else to the
// edits, the walk or Tab, and the coordinator shows what each part changed. A key that can do
// nothing, as Tab with no candidate, rings the bell (BEL). A line costs a few bytes a byte while it
// is edited, and is given back at the next prompt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "editor/completion.h"
#include "editor/completion_list.h"
#include "editor/edited_line.h"
#include "editor/history_walk.h"
#include "editor/keys.h"
#include "editor/line_drawing.h"
#include "editor/reverse_search.h"

class LineEditor {
 public:
  enum class Outcome { editing, entered, endOfInput };

  LineEditor() = default;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Begins a line after `prompt`, which the screen shows at the start of a row with the cursor
  // after it, on a terminal `width` columns wide (at least 1) and `rows` rows high, where Tab
  // completes from `candidates`. REQUIRES: `prompt` is UTF-8 text to be shown as it is.
  void begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates = {},
             std::size_t rows = 24);

  // Takes a key: `entered` after Enter, `endOfInput` after Ctrl-D on an empty line.
  Outcome apply(const Key& key);

  // Appends to `out` what brings the screen up to the line as it is now; after Enter, the
  // cursor then stands at the start of the row below the line.
  void draw(std::string& out);

  // Appends the prompt and the line drawn anew from the start of a row the cursor stands at,
  // as after a stop, with the cursor where it was; the question before a long list below them,
  // while it waits for its answer.
  void drawAgain(std::string& out);

  // Appends what ends the line's rows, as Enter does, without taking the line: before a stop.
  void leave(std::string& out);

  // The terminal is now `width` columns wide: the prompt and the line drawn anew in its rows.
  void resize(std::size_t width, std::string& out);

  // The line entered, or typed so far.
  const std::string& line() const { return line_.bytes(); }
  // The line entered, taken out of the editor, which keeps its history's copy alone.
  std::string takeLine() { return line_.take(); }

  // The screen's column of the cursor after the last draw.
  std::size_t cursorColumn() const { return drawing_.cursorColumn(); }

 private:
  // The keys, by what they do.
  void edit(const Key& key);
  void kill(KeyKind kind, bool inARow);
  void undo();
  void walkHistory(std::size_t index);
  void searchPrefix(bool back);
  // Ctrl-R and the keys while it searches: false when the key ends the search and is to be
  // taken as any other.
  bool search(const Key& key);
  void endSearch();
  // `shown` in place of the line, the cursor to be put.
  void showLine(const ShownLine& shown);
  // Tab: completes the text before the cursor, or, `listing`, lists its candidates, or asks
  // first whether to.
  void complete(bool listing);
  // The question before a long list, below the line.
  void ask(std::string& out);

  EditedLine line_;
  LineDrawing drawing_{line_};
  HistoryWalk walk_;
  ReverseSearch search_;
  KeyKind lastKey_ = KeyKind::unknown;  // a kill only when it killed something
  bool entered_ = false;
  bool bell_ = false;  // to ring at the next draw

  CompletionList completion_;
};
