// The keys a terminal's keyboard sends, told apart in the bytes read from it: as xterm, the
// Linux console, tmux and screen send them, in their CSI (ESC [) and SS3 (ESC O) forms, with
// readline's emacs keys and the terminal's own editing characters.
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
  enter,           // CR, LF, or CR LF
  left,            // Left, Ctrl-B
  right,           // Right, Ctrl-F
  home,            // Home, Ctrl-A
  end,             // End, Ctrl-E
  deleteForward,   // Delete
  deleteOrEnd,     // Ctrl-D: the character under the cursor, or the end of input on an empty line
  backspace,       // DEL, Ctrl-H, the terminal's erase character
  up,              // Up, Ctrl-P
  down,            // Down, Ctrl-N
  killToEnd,       // Ctrl-K
  killToStart,     // Ctrl-U, the terminal's kill character
  killWordBefore,  // Ctrl-W, the terminal's word-erase character
  redraw,          // Ctrl-L
  complete,        // Tab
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
