// The line editor of a prompt on a terminal: it takes the operator's keys (terminal/keys.h)
// and keeps the line being typed, the cursor, and what the screen shows of both.
//
// The cursor moves, and deletes, by whole characters (terminal/text_clusters.h). The line
// wraps over as many rows as the terminal's width needs; a wide character that would straddle
// a row's end begins the next row. draw() gives the bytes that bring the screen up to the line
// as it is now, and writes only what the keys since the last draw changed: a character typed
// at the line's end is written alone, a cursor key moves the cursor, so a line pasted whole is
// drawn in time linear in its length. Characters are drawn in their visible form, so that no
// line drives the terminal.
//
// The bytes it writes are ANSI's alone: LF (which the terminal's output processing makes CR LF,
// as for every line the program writes), BEL, ESC [ n A, B, C and D (the cursor up, down,
// forward and back n places) and ESC [ J (erase to the end of the screen).
//
// Each prompt has a history of the last kHistoryLines distinct lines entered at it, which Up and
// Down walk, latest first; a line entered again moves to the latest place. The line being typed
// is kept meanwhile and comes back below the latest.
//
// Tab completes the text before the cursor from the prompt's candidates, as terminal/completion.h
// says: a list goes below the line, and the prompt and the line are drawn again below it. The
// question before a long list is answered by the next key: y, Y or space list them, any other
// key does not. No candidate rings the bell (BEL).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/completion.h"
#include "terminal/keys.h"

class LineEditor {
 public:
  static constexpr std::size_t kHistoryLines = 1000;

  enum class Outcome { editing, entered, endOfInput };

  // Begins a line after `prompt`, which the screen shows at the start of a row with the cursor
  // after it, on a terminal `width` columns wide (at least 1) and `rows` rows high, where Tab
  // completes from `candidates`.
  void begin(std::string_view prompt, std::size_t width, CompletionCandidates candidates = {},
             std::size_t rows = 24);

  // Takes a key: `entered` after Enter, `endOfInput` after Ctrl-D on an empty line.
  Outcome apply(const Key& key);

  // Appends to `out` what brings the screen up to the line as it is now; after Enter, the
  // cursor then stands at the start of the row below the line.
  void draw(std::string& out);

  // Appends the prompt and the line drawn anew from the start of a row the cursor stands at,
  // as after a stop, with the cursor where it was.
  void drawAgain(std::string& out);

  // Appends what ends the line's rows, as Enter does, without taking the line: before a stop.
  void leave(std::string& out);

  // The terminal is now `width` columns wide: the prompt and the line drawn anew in its rows.
  void resize(std::size_t width, std::string& out);

  // The line entered, or typed so far.
  const std::string& line() const { return line_; }

  // The screen's column of the cursor after the last draw.
  std::size_t cursorColumn() const { return shownPosition_ % width_; }

 private:
  // A character of the line: its first byte, and the cells it is drawn in, [start, end),
  // counted from the prompt's first cell, row after row.
  struct Cluster {
    std::size_t begin = 0;
    std::size_t start = 0;
    std::size_t end = 0;
  };

  std::size_t byteAt(std::size_t cluster) const {
    return cluster < clusters_.size() ? clusters_[cluster].begin : line_.size();
  }
  // The first character that begins at `byte` or after it.
  std::size_t clusterAt(std::size_t byte) const;
  std::size_t lineEnd() const { return clusters_.empty() ? promptEnd_ : clusters_.back().end; }
  std::size_t cursorCell() const {
    return cursor_ < clusters_.size() ? clusters_[cursor_].start : lineEnd();
  }

  // Puts `text` in place of the bytes from `from` to `to`, both at characters' starts, and the
  // cursor after it.
  void replace(std::size_t from, std::size_t to, std::string_view text);
  void remember(const std::string& line);
  void recall(std::size_t index);
  void moveTo(std::size_t cell, std::string& out);
  // Tab: completes the text before the cursor, or, `listing`, lists its candidates, or asks
  // first whether to.
  void complete(bool listing);
  // Ends the question's row, unanswered, before the line is drawn anew.
  void dropQuestion(std::string& out);
  // Takes the cursor below the line's last row.
  void endRows(std::string& out);
  // Takes the cursor from the end of the prompt's full row, where the terminal leaves it, to
  // the start of the next, where the line's cells count it.
  void leaveThePromptsRowEnd(std::string& out);
  // Draws the characters from `dirty_` on and puts the cursor in place.
  void drawChanges(std::string& out);

  std::string prompt_;
  std::size_t promptEnd_ = 0;
  std::size_t width_ = 80;
  std::string line_;
  std::vector<Cluster> clusters_;
  std::size_t cursor_ = 0;  // the character the cursor stands on, clusters_.size() at the end
  std::size_t dirty_ = 0;   // the first character the screen may not show as it is
  std::size_t shownPosition_ = 0;  // the cell the screen's cursor stands at
  std::size_t shownEnd_ = 0;       // the cell after the last the screen shows of the line
  bool entered_ = false;
  bool redrawWanted_ = false;  // Ctrl-L
  bool atRowEnd_ = false;      // the prompt filled its row, and the cursor still stands in it

  CompletionCandidates candidates_;
  std::size_t rows_ = 24;
  bool afterTab_ = false;  // the last key was Tab
  bool bell_ = false;      // to ring at the next draw
  bool asking_ = false;    // the question shows, and the next key answers it
  bool answered_ = false;  // the question was answered: what `below_` holds follows it
  std::string below_;      // to write below the line at the next draw, before it is drawn anew

  std::map<std::string, std::vector<std::string>, std::less<>> histories_;
  std::vector<std::string>* history_ = nullptr;
  std::size_t recalled_ = 0;  // the history's line shown, its size for the line being typed
  std::string typed_;         // the line being typed, while a recalled one is shown
};
