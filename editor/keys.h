// The keys a terminal's keyboard sends, told apart in the bytes read from it: as xterm, rxvt,
// the Linux console, tmux and screen send them, in their CSI (ESC [) and SS3 (ESC O) forms,
// with readline's emacs keys (Alt as ESC before a key, and Ctrl-X Ctrl-U as one key) and the
// terminal's own editing characters.
//
// Every byte read belongs to exactly one key. Text is one character's bytes: a valid UTF-8
// sequence, or a byte that is not part of one. An escape sequence the editor has no use for,
// ESC and any other key (Alt and that key), a lone ESC, and a control byte without a meaning
// here are each one key of kind `unknown`, so that none of their bytes become text.
#pragma once

#include <cstddef>
#include <string_view>

enum class KeyKind {
  text,
  enter,             // CR, LF, or CR LF
  left,              // Left, Ctrl-B
  right,             // Right, Ctrl-F
  wordLeft,          // Ctrl-Left, Alt-B
  wordRight,         // Ctrl-Right, Alt-F
  home,              // Home, Ctrl-A
  end,               // End, Ctrl-E
  deleteForward,     // Delete
  deleteOrEnd,       // Ctrl-D: the character under the cursor, or the end of input on an empty line
  backspace,         // DEL, Ctrl-H, the terminal's erase character
  deleteToStart,     // Ctrl-Home
  deleteToEnd,       // Ctrl-End
  up,                // Up, Ctrl-P
  down,              // Down, Ctrl-N
  searchPrefixBack,  // Page Up, F8
  searchPrefixForward,   // Page Down
  searchBack,            // Ctrl-R
  cancel,                // Ctrl-G
  killToEnd,             // Ctrl-K
  killToStart,           // Ctrl-U, the terminal's kill character
  killSpacedWordBefore,  // Ctrl-W, the terminal's word-erase character
  killWordBefore,        // Alt-Backspace
  killWordAfter,         // Alt-D
  yank,                  // Ctrl-Y
  transpose,             // Ctrl-T
  undo,                  // Ctrl-_, Ctrl-X Ctrl-U
  overwrite,             // Insert: overwriting, or inserting again
  redraw,                // Ctrl-L
  complete,              // Tab
  unknown,
};

struct Key {
  KeyKind kind = KeyKind::unknown;
  std::string_view bytes;  // all of them, the text's for KeyKind::text
};

// The terminal's own editing characters (termios' VERASE, VKILL and VWERASE), or -1 for one
// it has not set. They mean what they mean to the terminal, whatever else the byte would.
struct EditingCharacters {
  int erase = -1;
  int kill = -1;
  int wordErase = -1;
};

// Takes the key that `bytes` begins with into `key` and returns its length. When `bytes` may
// be the start of a longer key (ESC, ESC [ 1, a UTF-8 lead byte) and more bytes may follow
// (`complete` false), returns 0 and takes nothing; with `complete`, what is there is the key.
// REQUIRES: !bytes.empty().
std::size_t decodeKey(std::string_view bytes, bool complete, const EditingCharacters& terminal,
                      Key& key);
