// Reading standard input and writing standard output the way the terminal layer does on
// Windows (terminal/terminal_windows.cpp), where the console is Unicode whatever its code page,
// and pipes and files are bytes; and the wait for one key on the console.
//
// - A file or pipe is read in binary: every byte, 0x1A included, is handed on as it is, but
//   for CR LF, which is handed on as LF, as the C runtime's text mode would. It is written
//   through the C runtime, whose text mode writes LF as CR LF.
// - The console is read in UTF-16 and handed on as UTF-8, a surrogate pair split across two
//   reads included; its CR LF line ends are handed on as LF; Ctrl-Z at the start of a line
//   (0x1A, then the line end) is the end of input. Its own line input edits the line; where a
//   prompt completes (editor/completion.h), Tab wakes the read, the line is completed, or its
//   candidates listed below it with the prompt and the line written again, and the read goes on
//   with the line as its initial characters. It is written in UTF-16, from the program's
//   UTF-8, each LF as CR LF, and a byte that is not part of valid UTF-8 as U+FFFD.
//
// The calls come as a parameter, so that a test can cut them short, refuse or fail them;
// nothing here knows Windows, so the tests run on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "editor/completion.h"

// An event of the console's input as ReadConsoleInputW reads it (an INPUT_RECORD): its
// EventType, as Windows numbers them, and for a key event (KEY_EVENT_RECORD) what decides the
// key; the key's fields hold nothing for the other types.
struct ConsoleInputRecord {
  std::uint16_t eventType = 0;
  bool keyDown = false;
  char16_t unit = 0;  // the UTF-16 unit the key gives, 0 for none
  std::uint16_t virtualKey = 0;
};

// The EventType of a key (KEY_EVENT); mouse, buffer-size, menu and focus events are others.
inline constexpr std::uint16_t kKeyEventType = 0x0001;

// The rectangle of the screen buffer that the console's window shows (srWindow of
// GetConsoleScreenBufferInfo), its last column and row included.
struct ConsoleWindow {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

struct WindowsCalls {
  // _read(0, ...) and _write(1, ...): the count read or written, or -1 with errno set.
  int (*readFile)(char* bytes, unsigned size);
  int (*writeFile)(const char* bytes, unsigned size);
  // ReadConsoleW on standard input and WriteConsoleW on standard output: the UTF-16 units
  // read or written, or -1 with errno set. The read's first `initial` units are the start of
  // the line, already shown on the console (the read's initial characters), and are counted in
  // its answer; with `wakeOnTab`, a Tab ends the read, and stands last in what it read.
  long (*readConsole)(char16_t* units, unsigned long room, unsigned long initial, bool wakeOnTab);
  long (*writeConsole)(const char16_t* units, unsigned long count);
  // ReadConsoleInputW of one event, put in `record`: 1, or -1 when the input cannot be read.
  int (*readConsoleEvent)(ConsoleInputRecord& record);
  // The window of standard output's console, put in `window`: 1, or -1 when it tells none.
  int (*consoleWindow)(ConsoleWindow& window);
};

// The columns and rows of the console's window, each at least 1; 80 by 25 where it tells none.
struct ConsoleSize {
  std::size_t columns;
  std::size_t rows;
};
ConsoleSize consoleSize(const WindowsCalls& calls);

// Reads the console's events up to the end of one key, and no further: the first key-down
// that gives a character or is a key of its own (an arrow, a function key). A character
// outside the Basic Multilingual Plane, two key-downs of a surrogate pair, is one key; a
// modifier or lock key alone, the keys' releases, and the focus, menu, mouse and buffer-size
// events are none. Returns when the input cannot be read, too. The key's character; 0 for a
// key that gives none, and at the end.
char32_t waitForConsoleKey(const WindowsCalls& calls);

// Writes all `size` bytes through calls.writeFile: 0, or the error number of the call that
// failed; EIO for a call that took nothing.
int writeToFile(const char* bytes, std::size_t size, const WindowsCalls& calls);

// Writes the UTF-8 `bytes` to the console through calls.writeConsole: 0, or the error number
// of the call that failed; EIO for a call that took nothing.
int writeToConsole(const char* bytes, std::size_t size, const WindowsCalls& calls);

// CR LF made LF across the reads of one stream: a CR that ends a read is held back until the
// next read shows whether LF follows it.
class LineEnds {
 public:
  // Makes each CR LF of the `count` bytes LF in place, and holds back a CR at their end:
  // the count kept.
  std::size_t toLf(char* bytes, std::size_t count);
  // Puts the CR held back, if any, at `to`: the count put, 0 or 1.
  std::size_t takeHeld(char* to);

 private:
  bool heldCarriageReturn_ = false;
};

// Standard input when it is a file or pipe.
class FileInput {
 public:
  // Reads at most `size` bytes, `size` at least 2: their count, 0 at the end of input or on
  // an error.
  std::size_t read(char* buffer, std::size_t size, const WindowsCalls& calls);

 private:
  LineEnds lineEnds_;
};

// Standard input when it is the console.
class ConsoleInput {
 public:
  // Reads at most `size` bytes of UTF-8, `size` at least 8: their count, 0 at the end of
  // input or on an error.
  std::size_t read(char* buffer, std::size_t size, const WindowsCalls& calls);

  // Whether the input has ended: Ctrl-Z at a line's start, or a read that failed.
  bool ended() const { return ended_; }

  // The wait for one key press: `showPrompt` shows its prompt, then one key is waited for
  // (waitForConsoleKey()). Once the input has ended, neither: false when it did not wait, as
  // when `showPrompt` fails.
  bool waitForKey(const std::function<bool()>& showPrompt, const WindowsCalls& calls) const;

  // What Tab completes in the lines read next, at `prompt`, listed in the console window's
  // size when Tab comes; empty candidates, nothing.
  void completeWith(CompletionCandidates candidates, std::string prompt);

 private:
  // ReadConsoleW of at most `room` units into `units`, and what Tab does meanwhile.
  long readLine(char16_t* units, std::size_t room, const WindowsCalls& calls);
  // What a Tab makes of the line's first `typed` units: the count of units it has then.
  std::size_t completeLine(char16_t* units, std::size_t typed, std::size_t room, bool secondTab,
                           const WindowsCalls& calls);

  CompletionCandidates candidates_;
  std::string prompt_;
  LineEnds lineEnds_;
  char16_t heldHighSurrogate_ = 0;
  bool atLineStart_ = true;
  bool ended_ = false;
};
