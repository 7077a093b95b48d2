// The editor's history: Up and Down, the searches of Page Up, F8 and Page Down, and Ctrl-R's.
#include <optional>
#include <string>

#include "editor/line_editor.h"
#include "output/text_clusters.h"

namespace {

// The prompt of Ctrl-R's search, as readline's, with what it searches for in its visible form.
std::string searchPrompt(std::string_view query, bool failed) {
  return (failed ? "(failed reverse-i-search)`" : "(reverse-i-search)`") + drawnOnOneRow(query) +
         "': ";
}

}  // namespace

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
  if (!searching_) {
    searching_ = true;
    query_.clear();
    searchFailed_ = false;
    promptBeforeSearch_ = prompt_;
    lineBeforeSearch_ = shownLine();
    cursorBeforeSearch_ = byteAt(cursor_);
    showPrompt(searchPrompt(query_, false));
    return true;
  }
  switch (key.kind) {
    case KeyKind::text: {
      // The line shown is searched too: what is typed narrows the search. As readline's, a
      // text that nothing holds is kept, the search failed, with the line found last.
      query_ += key.bytes;
      const auto found = searchFailed_ ? std::nullopt : history_->findBack(recalled_ + 1, query_);
      if (found) {
        showFound(*found);
      } else {
        failSearch();
      }
      return true;
    }
    case KeyKind::backspace: {
      if (query_.empty()) {
        bell_ = true;
        return true;
      }
      std::size_t last = 0;
      for (std::size_t at = 0; at < query_.size(); at = clusterEnd(query_, at)) last = at;
      query_.resize(last);
      // The last character off, and the search made again from where it began.
      searchFailed_ = false;
      const auto found =
          query_.empty() ? std::nullopt : history_->findBack(lineBeforeSearch_.index + 1, query_);
      if (found) {
        showFound(*found);
      } else {
        showLineBeforeSearch();
        if (query_.empty()) {
          showPrompt(searchPrompt(query_, false));
        } else {
          failSearch();
        }
      }
      return true;
    }
    case KeyKind::searchBack: {
      // Again: the line before the one found, for what was searched for last if nothing is yet.
      if (query_.empty()) query_ = lastQuery_;
      const auto found =
          query_.empty() || searchFailed_ ? std::nullopt : history_->findBack(recalled_, query_);
      if (found) {
        showFound(*found);
      } else if (query_.empty()) {
        bell_ = true;
      } else {
        failSearch();
      }
      return true;
    }
    case KeyKind::cancel:
      showLineBeforeSearch();
      searching_ = false;
      showPrompt(promptBeforeSearch_);
      return true;
    default:
      endSearch();
      return false;
  }
}

void LineEditor::showFound(const LineHistory::Found& found) {
  recalled_ = found.index;
  replaceUnrecorded(0, line_.size(), (*history_)[found.index]);
  cursor_ = characters_.firstFrom(found.at);
  showPrompt(searchPrompt(query_, false));
}

void LineEditor::failSearch() {
  searchFailed_ = true;
  bell_ = true;
  showPrompt(searchPrompt(query_, true));
}

void LineEditor::showLineBeforeSearch() {
  showLine(lineBeforeSearch_);
  cursor_ = characters_.firstFrom(cursorBeforeSearch_);
}

void LineEditor::endSearch() {
  // The line found stays, to be edited as any other, and one undo gives the one before back.
  searching_ = false;
  lastQuery_ = query_;
  if (line_ != textOf(lineBeforeSearch_)) {
    undo_.recordReplacedLine(std::move(lineBeforeSearch_), line_.size(), cursorBeforeSearch_);
  }
  lineBeforeSearch_ = {};
  showPrompt(promptBeforeSearch_);
}
