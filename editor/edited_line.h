// The line being edited: its bytes, its characters (editor/line_characters.h), the cursor
// among them, and the edits on it (typing, inserting, deleting, killing, yanking, transposing,
// overwriting) with their undo list and the text killed last. It keeps, too, which characters
// its edits have changed since the screen was last brought up to date with it, so that the
// drawing (editor/line_drawing.h) writes those alone.
//
// The cursor moves, and deletes, by whole characters; a word is a run of characters that begin
// with a letter or a digit. After an edit the cursor stands after the text it put in, at the
// start of the first character there. The characters that an edit may join (a combining mark
// the letter before it, the bytes of a UTF-8 character typed apart) are found again, and those
// that come out as they were keep their cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/line_characters.h"
#include "editor/line_edits.h"

class EditedLine {
 public:
  static constexpr std::size_t kClean = ~std::size_t{0};

  // An empty line, inserting, with no undo; its last memory given back, however long it was.
  // The killed text stays.
  void begin();
  // The characters and the undo list given back, once the line is entered.
  void release();

  const std::string& bytes() const { return line_; }
  std::string take() { return std::move(line_); }
  std::size_t size() const { return characters_.size(); }
  std::size_t byteAt(std::size_t character) const { return characters_.begin(character); }
  std::size_t cursor() const { return cursor_; }
  std::size_t cursorByte() const { return byteAt(cursor_); }
  void moveTo(std::size_t character) { cursor_ = character; }
  // The cursor at the first character that begins at `byte` or after it.
  void moveToByte(std::size_t byte) { cursor_ = characters_.firstFrom(byte); }

  // The start of the word before `character`, the end of the word after it, and, as readline's
  // unix-word-rubout, the start of the spaces and the word of other characters before it.
  std::size_t wordStartBefore(std::size_t character) const;
  std::size_t wordEndAfter(std::size_t character) const;
  std::size_t spacedWordStartBefore(std::size_t character) const;

  // Typing `text` at the cursor, in place of the character there when overwriting.
  void type(std::string_view text);
  void toggleOverwriting() { overwriting_ = !overwriting_; }
  // Puts `text` in place of the bytes from `from` to `to`, both at characters' starts, and the
  // cursor after it, as one change for undo; replaceUnrecorded() keeps no change.
  void replace(std::size_t from, std::size_t to, std::string_view text);
  void replaceUnrecorded(std::size_t from, std::size_t to, std::string_view text);
  // Kills up to `character`, after the text killed last when `inARow`: false when that kills
  // nothing.
  bool killTo(std::size_t character, bool inARow);
  void yank();
  // As readline's: the character before the cursor and the one under it change places, or, at
  // the line's end, the two before it; false when there are no two.
  bool transpose();

  // A key that types nothing: the next typed text begins a run of its own.
  void endTyping() { undo_.endTyping(); }
  bool canUndo() const { return !undo_.empty(); }
  // The latest change, taken off the undo list. REQUIRES: canUndo().
  UndoList::Change takeLastChange() { return undo_.takeLast(); }
  // Undoes `change`, one that kept the text it took out, the cursor where readline leaves it:
  // after the text put back, or where it stood before a run of typing or a change that only
  // inserted.
  void undo(const UndoList::Change& change);
  // A change that replaced the whole line `before`, which an undo gives back.
  void recordReplacedLine(ShownLine before, std::size_t cursorByte) {
    undo_.recordReplacedLine(std::move(before), line_.size(), cursorByte);
  }

  // The characters, whose cells the drawing keeps in them.
  LineCharacters& characters() { return characters_; }
  const LineCharacters& characters() const { return characters_; }
  // The first character the screen may not show as it is, kClean when it shows them all; when
  // that one only grew, the bytes of it the screen shows, else 0.
  std::size_t dirty() const { return dirty_; }
  std::size_t grownFrom() const { return grownFrom_; }
  // When the changes since the screen was brought up to date kept the number of characters:
  // the first character after them, from which on the screen shows them as they are, laid out
  // from where the one before it ends there. kClean when the changes moved the characters.
  std::size_t unchangedFrom() const { return unchangedFrom_; }
  void drawn() {
    dirty_ = kClean;
    grownFrom_ = 0;
  }
  // The screen shows none of it: all of it is to be drawn.
  void undrawn() {
    dirty_ = 0;
    grownFrom_ = 0;
    unchangedFrom_ = kClean;
  }

 private:
  bool beginsAWord(std::size_t character) const;

  std::string line_;
  LineCharacters characters_;
  std::size_t cursor_ = 0;  // the character the cursor stands on, size() at the end
  bool overwriting_ = false;
  KilledText killed_;
  UndoList undo_;
  std::size_t dirty_ = kClean;
  std::size_t grownFrom_ = 0;
  std::size_t unchangedFrom_ = kClean;
  LineCharacters found_;  // the characters a change found again, kept for the next change
};
