#include "editor/reverse_search.h"

#include <utility>

#include "output/text_clusters.h"

void ReverseSearch::start(ShownLine before, std::size_t cursor, std::string prompt) {
  active_ = true;
  query_.clear();
  failed_ = false;
  lineBefore_ = std::move(before);
  cursorBefore_ = cursor;
  promptBefore_ = std::move(prompt);
}

ReverseSearch::Step ReverseSearch::take(const Key& key, const LineHistory& history,
                                        std::size_t recalled) {
  Step step;
  const auto fail = [&] {
    failed_ = true;
    step.bell = true;
  };
  switch (key.kind) {
    case KeyKind::text:
      // The line shown is searched too: what is typed narrows the search. As readline's, a
      // text that nothing holds is kept, the search failed, with the line found last.
      query_ += key.bytes;
      if (!failed_) step.found = history.findBack(recalled + 1, query_);
      if (!step.found) fail();
      break;
    case KeyKind::backspace: {
      if (query_.empty()) {
        step.bell = true;
        break;
      }
      // The last character off, and the search made again from where it began.
      std::size_t last = 0;
      for (std::size_t at = 0; at < query_.size(); at = clusterEnd(query_, at)) last = at;
      query_.resize(last);
      failed_ = false;
      if (!query_.empty()) step.found = history.findBack(lineBefore_.index + 1, query_);
      if (!step.found) {
        step.givenBack = true;
        if (!query_.empty()) fail();
      }
      break;
    }
    case KeyKind::searchBack:
      // Again: the line before the one found, for what was searched for last if nothing is yet.
      if (query_.empty()) query_ = lastQuery_;
      if (!query_.empty() && !failed_) step.found = history.findBack(recalled, query_);
      if (!step.found && query_.empty()) {
        step.bell = true;
      } else if (!step.found) {
        fail();
      }
      break;
    case KeyKind::cancel:
      active_ = false;
      step.givenBack = true;
      break;
    default:
      step.taken = false;
      break;
  }
  return step;
}

std::string ReverseSearch::prompt() const {
  return (failed_ ? "(failed reverse-i-search)`" : "(reverse-i-search)`") + drawnOnOneRow(query_) +
         "': ";
}

ShownLine ReverseSearch::finish() {
  active_ = false;
  lastQuery_ = query_;
  return std::exchange(lineBefore_, {});
}

void ReverseSearch::drop() {
  active_ = false;
  lineBefore_ = {};
}
