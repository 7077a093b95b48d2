// The editor's history: Up and Down, the searches of Page Up, F8 and Page Down, and Ctrl-R's.
#include <optional>
#include <string>

#include "editor/line_editor.h"

ShownLine LineEditor::shownLine() {
  if (recalled_ < history_->size() && line_ == (*history_)[recalled_]) return {recalled_, nullptr};
  // The line being typed is kept as it leaves, to come back below the latest.
  auto text = std::make_shared<const std::string>(line_);
  if (recalled_ == history_->size()) typed_ = text;
  return {recalled_, std::move(text)};
}

const std::string& LineEditor::textOf(const ShownLine& shown) const {
  return shown.text ? *shown.text : (*history_)[shown.index];
}

void LineEditor::showLine(const ShownLine& shown) {
  recalled_ = shown.index;
  replaceUnrecorded(0, line_.size(), textOf(shown));
}

void LineEditor::walkHistory(std::size_t index) {
  ShownLine before = shownLine();
  const ShownLine after{index, index == history_->size() ? typed_ : nullptr};
  undo_.recordReplacedLine(std::move(before), textOf(after).size(), byteAt(cursor_));
  showLine(after);
  cursor_ = characters_.size();
}

void LineEditor::searchPrefix(bool back) {
  // As the Windows console's F8: the lines that begin with the text before the cursor, which
  // stays where it is.
  const std::size_t here = byteAt(cursor_);
  const std::string prefix = line_.substr(0, here);
  std::optional<std::size_t> found = back ? history_->findPrefixBack(recalled_, prefix)
                                          : history_->findPrefixForward(recalled_, prefix);
  if (!found && !back && recalled_ < history_->size() &&
      std::string_view(*typed_).substr(0, here) == prefix) {
    found = history_->size();  // the line being typed, below the latest
  }
  if (!found) {
    bell_ = true;
    return;
  }
  walkHistory(*found);
  cursor_ = characters_.firstFrom(here);
}

bool LineEditor::search(const Key& key) {
  if (!search_.active()) {
    search_.begin(shownLine(), byteAt(cursor_), prompt_);
    showPrompt(search_.prompt());
    return true;
  }
  const ReverseSearch::Step step = search_.take(key, *history_, recalled_);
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
  if (line_ != textOf(before)) {
    undo_.recordReplacedLine(std::move(before), line_.size(), cursorBefore);
  }
  showPrompt(std::move(promptBefore));
}
