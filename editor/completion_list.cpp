/*
 * Holds the text due below the prompt after a Tab: complete() sets a list or a question, answer()
 * replaces the question, drawn() empties it.
 */
#include "editor/completion_list.h"

#include <algorithm>
#include <utility>

void CompletionList::begin(CompletionCandidates candidates, std::size_t rows) {
  candidates_ = std::move(candidates);
  rows_ = std::max<std::size_t>(rows, 1);
  asking_ = false;
  answered_ = false;
  below_.clear();
}

std::string CompletionList::complete(std::string_view typed, bool listing, std::size_t width,
                                     bool& bell) {
  // `bell` keeps the caller's value on this path.
  if (!candidates_) return {};
  const TabCompletion tab = completeText(candidates_, typed, listing);
  bell = tab.count == 0;
  if (tab.added.empty() && listing && tab.count > 1) {
    below_ = listCandidatesThatFit(candidates_, typed, tab.count, width, rows_);
    // With at least two candidates, empty can only mean the list did not fit; at `rows_` 1 none
    // does.
    if (below_.empty()) {
      asking_ = true;
      count_ = tab.count;
      below_ = question();
    }
  }
  return tab.added;
}

void CompletionList::answer(const Key& key, std::string_view typed, std::size_t width) {
  asking_ = false;
  answered_ = true;
  // Any other key leaves just this line end.
  below_.assign(1, '\n');
  if (key.kind == KeyKind::text && answersYes(key.bytes)) {
    below_ += listCandidates(candidates_, typed, width);
  }
}

void CompletionList::drawn() {
  answered_ = false;
  below_.clear();
}
