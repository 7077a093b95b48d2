// The editor's history: Up and Down, the searches of Page Up, F8 and Page Down, and Ctrl-R's.
#include <optional>
#include <string>

#include "editor/line_editor.h"

void LineEditor::showLine(const ShownLine& shown) {
  walk_.showing(shown);
  line_.replaceUnrecorded(0, line_.bytes().size(), walk_.textOf(shown));
}

void LineEditor::walkHistory(std::size_t index) {
  ShownLine before = walk_.shown(line_.bytes());
  const std::size_t cursor = line_.cursorByte();
  showLine(walk_.lineAt(index));
  line_.recordReplacedLine(std::move(before), cursor);
  line_.moveTo(line_.size());
}

void LineEditor::searchPrefix(bool back) {
  // As the Windows console's F8: the lines that begin with the text before the cursor, which
  // stays where it is.
  const std::size_t here = line_.cursorByte();
  const std::optional<std::size_t> found =
      walk_.findPrefix(back, std::string_view(line_.bytes()).substr(0, here));
  if (!found) {
    bell_ = true;
    return;
  }
  walkHistory(*found);
  line_.moveToByte(here);
}

bool LineEditor::search(const Key& key) {
  if (!search_.active()) {
    search_.start(walk_.shown(line_.bytes()), line_.cursorByte(), drawing_.prompt());
    drawing_.showPrompt(search_.prompt());
    return true;
  }
  const ReverseSearch::Step step = search_.take(key, walk_.history(), walk_.recalled());
  if (!step.taken) {
    endSearch();
    return false;
  }
  if (step.found) {
    showLine({step.found->index, nullptr});
    line_.moveToByte(step.found->at);
  }
  if (step.givenBack) {
    showLine(search_.lineBefore());
    line_.moveToByte(search_.cursorBefore());
  }
  if (step.bell) bell_ = true;
  drawing_.showPrompt(search_.active() ? search_.prompt() : search_.promptBefore());
  return true;
}

void LineEditor::endSearch() {
  // The line found stays, to be edited as any other, and one undo gives the one before back.
  const std::size_t cursorBefore = search_.cursorBefore();
  std::string promptBefore = search_.promptBefore();
  ShownLine before = search_.finish();
  if (line_.bytes() != walk_.textOf(before)) {
    line_.recordReplacedLine(std::move(before), cursorBefore);
  }
  drawing_.showPrompt(std::move(promptBefore));
}
