// The editor's history: Up and Down, the searches of Page Up, F8 and Page Down, and Ctrl-R's.
#include <optional>
#include <string>

#include "editor/line_editor.h"

void LineEditor::showLine(const ShownLine& shown) {
  walk_.showing(shown);
  replaceUnrecorded(0, line_.size(), walk_.textOf(shown));
}

void LineEditor::walkHistory(std::size_t index) {
  ShownLine before = walk_.shown(line_);
  const ShownLine after = walk_.lineAt(index);
  undo_.recordReplacedLine(std::move(before), walk_.textOf(after).size(), byteAt(cursor_));
  showLine(after);
  cursor_ = characters_.size();
}

void LineEditor::searchPrefix(bool back) {
  // As the Windows console's F8: the lines that begin with the text before the cursor, which
  // stays where it is.
  const std::size_t here = byteAt(cursor_);
  const std::optional<std::size_t> found =
      walk_.findPrefix(back, std::string_view(line_).substr(0, here));
  if (!found) {
    bell_ = true;
    return;
  }
  walkHistory(*found);
  cursor_ = characters_.firstFrom(here);
}

bool LineEditor::search(const Key& key) {
  if (!search_.active()) {
    search_.begin(walk_.shown(line_), byteAt(cursor_), prompt_);
    showPrompt(search_.prompt());
    return true;
  }
  const ReverseSearch::Step step = search_.take(key, walk_.history(), walk_.recalled());
  if (!step.taken) {
    endSearch();
    return false;
  }
  if (step.found) {
    showLine({step.found->index, nullptr});
    cursor_ = characters_.firstFrom(step.found->at);
  }
  if (step.givenBack) {
    showLine(search_.lineBefore());
    cursor_ = characters_.firstFrom(search_.cursorBefore());
  }
  if (step.bell) bell_ = true;
  showPrompt(search_.active() ? search_.prompt() : search_.promptBefore());
  return true;
}

void LineEditor::endSearch() {
  // The line found stays, to be edited as any other, and one undo gives the one before back.
  const std::size_t cursorBefore = search_.cursorBefore();
  std::string promptBefore = search_.promptBefore();
  ShownLine before = search_.end();
  if (line_ != walk_.textOf(before)) {
    undo_.recordReplacedLine(std::move(before), line_.size(), cursorBefore);
  }
  showPrompt(std::move(promptBefore));
}
