// What the screen shows of the prompt and the line being edited (editor/edited_line.h), and
// the bytes that bring it up to date: the rows the prompt and the line take at the terminal's
// width, the cell the screen's cursor stands at, and where what it shows of the line ends.
//
// The line wraps over as many rows as the width needs; a wide character that would straddle a
// row's end begins the next row. An update writes only what the line's edits changed since the
// last: a character typed at the line's end is written alone, a mark that joins the character
// before it is written after it, a cursor key moves the cursor, so that a line pasted whole is
// drawn in time linear in its length. Characters are drawn in their visible form, so that no
// line drives the terminal.
//
// The bytes it writes are ANSI's alone: LF (which the terminal's output processing makes CR LF,
// as for every line the program writes), ESC [ n A, B, C and D (the cursor up, down, forward
// and back n places) and ESC [ J (erase to the end of the screen).
#pragma once

#include <cstddef>
#include <string>

#include "editor/edited_line.h"

class LineDrawing {
 public:
  explicit LineDrawing(EditedLine& line) : line_(line) {}

  // A new prompt, `prompt`, which the screen shows at the start of a row with the cursor after
  // it, on a terminal `width` columns wide (at least 1). REQUIRES: `prompt` is UTF-8 text to be
  // shown as it is.
  void begin(std::string prompt, std::size_t width);
  // Shows `prompt` in place of the one shown, at the next update.
  void showPrompt(std::string prompt);
  // The prompt and the line drawn anew in place at the next update, as Ctrl-L asks.
  void redraw() { redrawWanted_ = true; }

  // Appends what brings the screen up to the line as it is now.
  void update(std::string& out);
  // Appends the prompt and the line drawn anew from the start of a row the cursor stands at,
  // with the cursor where it was.
  void drawAgain(std::string& out);
  // The terminal is now `width` columns wide: the prompt and the line drawn anew in its rows,
  // from the prompt's row in the old ones.
  void resize(std::size_t width, std::string& out);
  // Takes the cursor below the line's last row.
  void endRows(std::string& out);
  // Ends the row the cursor stands at below the line, as a question's there, so that the
  // prompt and the line are drawn anew from the next.
  void endTheRowBelow(std::string& out);

  const std::string& prompt() const { return prompt_; }
  std::size_t width() const { return width_; }
  // The screen's column of the cursor after the last update.
  std::size_t cursorColumn() const { return shownPosition_ % width_; }

 private:
  std::size_t lineEnd() const;
  std::size_t cursorCell() const;
  void measurePrompt();
  void moveTo(std::size_t cell, std::string& out);
  // Takes the cursor from the end of the prompt's full row, where the terminal leaves it, to
  // the start of the next, where the line's cells count it.
  void leaveThePromptsRowEnd(std::string& out);
  // Draws the characters from the line's first changed one on and puts the cursor in place.
  void drawChanges(std::string& out);

  EditedLine& line_;
  std::string prompt_;
  std::size_t promptEnd_ = 0;  // the cell after the prompt
  std::size_t width_ = 80;
  std::size_t shownPosition_ = 0;  // the cell the screen's cursor stands at
  std::size_t shownEnd_ = 0;       // the cell after the last the screen shows of the line
  bool redrawWanted_ = false;      // Ctrl-L, or a prompt of the search's
  bool atRowEnd_ = false;          // the prompt filled its row, and the cursor still stands in it
};
