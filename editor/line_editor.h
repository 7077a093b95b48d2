// The line editor of a prompt on a terminal: it takes the operator's keys (editor/keys.h)
// and keeps the line being typed, the cursor, and what the screen shows of both.
//
// The keys are readline's emacs keys, with the Windows console's Ctrl-Home, Ctrl-End, F8 and
// Insert. The cursor moves, and deletes, by whole characters (output/text_clusters.h); a word
// is a run of characters that begin with a letter or a digit. Kills in a row make one text for
// Ctrl-Y (editor/line_edits.h), and undo takes the line back change by change to what it was
// when its prompt was shown. Ctrl-R searches the prompt's history back, showing its own prompt
// while it does, as readline's reverse-i-search; Page Up, F8 and Page Down recall the lines that
// begin with the text before the cursor. Insert switches to overwriting, until the next prompt.
//
// The line wraps over as many rows as the terminal's width needs; a wide character that would
// straddle a row's end begins the next row. draw() gives the bytes that bring the screen up to
// the line as it is now, and writes only what the keys since the last draw changed: a character
// typed at the line's end is written alone, a mark that joins the character before it is
// written after it, a cursor key moves the cursor, so a line pasted whole is drawn in time
// linear in its length. Characters are drawn in their visible form, so that no line drives the
// terminal. A line costs a few bytes a byte while it is edited, and is given back at the next
// prompt.
//
// The bytes it writes are ANSI's alone: LF (which the terminal's output processing makes CR LF,
// as for every line the program writes), BEL, ESC [ n A, B, C and D (the cursor up, down,
// forward and back n places) and ESC [ J (erase to the end of the screen).
//
// Each prompt has a history of its last distinct lines (editor/line_history.h), which Up and
// Down walk, latest first. The line being typed is kept meanwhile and comes back below the
// latest.
//
// Tab completes the text before the cursor from the prompt's candidates, as editor/completion.h
// says: a list goes below the line, and the prompt and the line are drawn again below it. The
// question before a long list is answered by the next key: y, Y or space list them, any other
// key does not; a stop or a resize meanwhile draws it again below the line, still waiting. No
// candidate rings the bell (BEL), as a key that can do nothing does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "editor/completion.h"
#include "editor/history_walk.h"
#include "editor/keys.h"
#include "editor/line_characters.h"
#include "editor/line_edits.h"
#include "editor/reverse_search.h"

class LineEditor {
 public:
  enum class Outcome { editing, entered, endOfInput };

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
  const std::string& line() const { return line_; }
  // The line entered, taken out of the editor, which keeps its history's copy alone.
  std::string takeLine() { return std::move(line_); }

  // The screen's column of the cursor after the last draw.
  std::size_t cursorColumn() const { return shownPosition_ % width_; }

 private:
  std::size_t byteAt(std::size_t character) const { return characters_.begin(character); }
  std::size_t lineEnd() const {
    return characters_.empty() ? promptEnd_ : characters_.cells(characters_.size() - 1).end;
  }
  std::size_t cursorCell() const {
    return cursor_ < characters_.size() ? characters_.cells(cursor_).start : lineEnd();
  }

  // The keys, by what they do.
  void edit(const Key& key);
  void killTo(std::size_t character, bool inARow);
  void transpose();
  void undo();
  void walkHistory(std::size_t index);
  // `shown` in place of the line, the cursor to be put.
  void showLine(const ShownLine& shown);
  void searchPrefix(bool back);
  // Ctrl-R and the keys while it searches: false when the key ends the search and is to be
  // taken as any other.
  bool search(const Key& key);
  void endSearch();

  // The start of the word before `character`, and the end of the word after it.
  std::size_t wordStartBefore(std::size_t character) const;
  std::size_t wordEndAfter(std::size_t character) const;
  bool beginsAWord(std::size_t character) const;
  // The start of the spaces and the word of other characters before `character`.
  std::size_t spacedWordStartBefore(std::size_t character) const;

  // Puts `text` in place of the bytes from `from` to `to`, both at characters' starts, and the
  // cursor after it; replace() keeps the change for undo, `typed` as part of a run of typing.
  void replace(std::size_t from, std::size_t to, std::string_view text, bool typed = false);
  void replaceUnrecorded(std::size_t from, std::size_t to, std::string_view text);
  // Tab: completes the text before the cursor, or, `listing`, lists its candidates, or asks
  // first whether to.
  void complete(bool listing);

  void moveTo(std::size_t cell, std::string& out);
  // Ends the question's row, unanswered, before the line and the question are drawn anew.
  void leaveTheQuestionsRow(std::string& out);
  // Takes the cursor below the line's last row.
  void endRows(std::string& out);
  // Takes the cursor from the end of the prompt's full row, where the terminal leaves it, to
  // the start of the next, where the line's cells count it.
  void leaveThePromptsRowEnd(std::string& out);
  // Draws the characters from `dirty_` on and puts the cursor in place.
  void drawChanges(std::string& out);
  // Shows `prompt` in place of the one shown, at the next draw.
  void showPrompt(std::string prompt);
  // The cells the prompt takes at the width: promptEnd_.
  void measurePrompt();

  std::string prompt_;
  std::size_t promptEnd_ = 0;
  std::size_t width_ = 80;
  std::string line_;
  LineCharacters characters_;
  std::size_t cursor_ = 0;     // the character the cursor stands on, characters_.size() at the end
  std::size_t dirty_ = 0;      // the first character the screen may not show as it is
  std::size_t grownFrom_ = 0;  // the bytes the screen shows of character `dirty_`, if it only grew
  std::size_t shownPosition_ = 0;  // the cell the screen's cursor stands at
  std::size_t shownEnd_ = 0;       // the cell after the last the screen shows of the line
  bool entered_ = false;
  bool redrawWanted_ = false;  // Ctrl-L, or a prompt of the search's
  bool atRowEnd_ = false;      // the prompt filled its row, and the cursor still stands in it
  bool overwriting_ = false;   // Insert
  KeyKind lastKey_ = KeyKind::unknown;

  KilledText killed_;
  UndoList undo_;

  CompletionCandidates candidates_;
  std::size_t rows_ = 24;
  bool bell_ = false;               // to ring at the next draw
  bool asking_ = false;             // the question shows, and the next key answers it
  std::size_t candidateCount_ = 0;  // that the question asks about
  bool answered_ = false;           // the question was answered: what `below_` holds follows it
  std::string below_;  // to write below the line at the next draw, before it is drawn anew

  HistoryWalk walk_;
  ReverseSearch search_;
};
