// Test support: the line editor typed at on a terminal's screen (editor/testing/terminal_screen.h)
// as the terminal glue drives it, the keys its tests type, and the table of edits that its key
// tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/keys.h"
#include "editor/line_editor.h"
#include "editor/testing/terminal_screen.h"

using Screen = TerminalScreen;

inline const std::string kPrompt = "P> ";

// Types `keys` into `editor`, key by key, drawing after each as the terminal glue does after a
// read; what the last draw wrote goes into `lastDrawn`.
inline LineEditor::Outcome typeKeys(LineEditor& editor, Screen& screen, const std::string& keys,
                                    std::string* lastDrawn = nullptr) {
  LineEditor::Outcome outcome = LineEditor::Outcome::editing;
  for (std::string_view rest = keys; !rest.empty() && outcome == LineEditor::Outcome::editing;) {
    Key key;
    const std::size_t length = decodeKey(rest, true, EditingCharacters{}, key);
    outcome = editor.apply(key);
    rest.remove_prefix(length);
    std::string drawn;
    editor.draw(drawn);
    screen.write(drawn);
    if (lastDrawn != nullptr) *lastDrawn = drawn;
  }
  EXPECT_EQ(screen.unknownSequence(), "");
  return outcome;
}

// An editor begun at kPrompt on a screen that shows the prompt, `width` columns wide.
struct PromptOnScreen {
  explicit PromptOnScreen(std::size_t columns) : width(columns), screen(columns) { nextPrompt(); }
  LineEditor::Outcome type(const std::string& keys, std::string* lastDrawn = nullptr) {
    return typeKeys(editor, screen, keys, lastDrawn);
  }
  // The prompt again, after a line was entered.
  void nextPrompt() {
    screen.write(kPrompt);
    editor.begin(kPrompt, width);
  }
  // Each of `lines` entered at a prompt of its own, and the prompt after them.
  void enter(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      type(line + "\r");
      nextPrompt();
    }
  }

  std::size_t width;
  Screen screen;
  LineEditor editor;
};

// A stop, and the continue from a shell, as the terminal glue draws them.
inline void stopAndContinue(PromptOnScreen& on) {
  std::string drawn;
  on.editor.leave(drawn);
  on.screen.write(drawn + "$ fg\n");
  drawn.clear();
  on.editor.drawAgain(drawn);
  on.screen.write(drawn);
}

inline const std::string kLeft = "\x1b[D";
inline const std::string kRight = "\x1b[C";
inline const std::string kHome = "\x1b[H";
inline const std::string kEnd = "\x1b[F";
inline const std::string kDelete = "\x1b[3~";
inline const std::string kAcute = "\xcc\x81";
inline const std::string kMountain = "\xe5\xb1\xb1";  // U+5C71, two columns
inline const std::string kDottedCircle = "\xe2\x97\x8c";
inline const std::string kWordLeft = "\x1b[1;5D";
inline const std::string kWordRight = "\x1b[1;5C";
inline const std::string kAltB =
    "\x1b"
    "b";
inline const std::string kAltF =
    "\x1b"
    "f";
inline const std::string kAltD =
    "\x1b"
    "d";
inline const std::string kAltBackspace = "\x1b\x7f";
inline const std::string kControlHome = "\x1b[1;5H";
inline const std::string kControlEnd = "\x1b[1;5F";
inline const std::string kInsert = "\x1b[2~";
inline const std::string kYank = "\x19";
inline const std::string kTranspose = "\x14";
inline const std::string kUndo = "\x1f";

// Keys typed at a prompt `width` columns wide: the line they give, and the screen's rows and
// cursor.
struct EditCase {
  std::string title;
  std::size_t width;
  std::string keys;
  std::string line;
  std::vector<std::string> rows;  // the screen, the prompt's row first
  std::size_t cursorRow;
  std::size_t cursorColumn;
};

class Editing : public testing::TestWithParam<EditCase> {};
