#include "editor/completion.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "output/text_clusters.h"

namespace {

// `text` as the line editor draws it, on one row that never ends, and the columns it takes.
struct Shown {
  std::string text;
  std::size_t columns = 0;
};

Shown shownForm(std::string_view text) {
  constexpr std::size_t kNoRowEnd = std::numeric_limits<std::size_t>::max() / 2;
  Shown shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = clusterEnd(text, at);
    shown.columns =
        appendDrawnCluster(text.substr(at, end - at), shown.columns, kNoRowEnd, shown.text).end;
    at = end;
  }
  return shown;
}

std::size_t commonLength(std::string_view a, std::string_view b) {
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(differ.first - a.begin());
}

// The longest beginning of `text`, at most `length` bytes, that ends at a character's end.
std::size_t wholeCharacters(std::string_view text, std::size_t length) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = clusterEnd(text, at);
    if (end > length) break;
    at = end;
  }
  return at;
}

// The list, and the screen rows it takes: a row wider than the screen wraps over more of them.
std::string list(const CompletionCandidates& candidates, std::string_view typed, std::size_t width,
                 std::size_t& screenRows) {
  std::vector<Shown> shown;
  std::size_t widest = 0;
  candidates(typed, [&](std::string_view candidate) {
    shown.push_back(shownForm(candidate));
    widest = std::max(widest, shown.back().columns);
    return true;
  });
  const std::size_t columnWidth = widest + 2;  // two spaces part the columns
  const std::size_t inARow = std::max<std::size_t>(1, (width + 2) / columnWidth);
  std::string listed;
  std::size_t rowColumns = 0;
  screenRows = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    listed += shown[i].text;
    rowColumns += shown[i].columns;
    if ((i + 1) % inARow == 0 || i + 1 == shown.size()) {
      listed += '\n';
      screenRows += rowColumns == 0 ? 1 : (rowColumns + width - 1) / width;
      rowColumns = 0;
    } else {
      listed.append(columnWidth - shown[i].columns, ' ');
      rowColumns += columnWidth - shown[i].columns;
    }
  }
  return listed;
}

}  // namespace

TabCompletion completeText(const CompletionCandidates& candidates, std::string_view typed,
                           bool countAll) {
  TabCompletion tab;
  std::string first;
  std::size_t common = 0;
  candidates(typed, [&](std::string_view candidate) {
    if (tab.count++ == 0) {
      first.assign(candidate);
      common = first.size();
    } else {
      common = commonLength(std::string_view(first).substr(0, common), candidate);
    }
    // Once they have no more than the text in common, only a count needs the rest of them.
    return countAll || tab.count < 2 || common > typed.size();
  });
  const std::size_t grown = tab.count == 1 ? first.size() : wholeCharacters(first, common);
  if (grown > typed.size()) tab.added = first.substr(typed.size(), grown - typed.size());
  return tab;
}

std::string listCandidatesThatFit(const CompletionCandidates& candidates, std::string_view typed,
                                  std::size_t count, std::size_t width, std::size_t rows) {
  width = std::max<std::size_t>(width, 1);
  const std::size_t below = rows > 0 ? rows - 1 : 0;  // the prompt's row is the line's
  // Each candidate takes a column at least, and two spaces part the columns: a count past this
  // cannot fit, whatever the candidates.
  const std::size_t mostInARow = (width + 2) / 3;
  if (count == 0 || count > below * mostInARow) return {};
  std::size_t screenRows = 0;
  std::string listed = list(candidates, typed, width, screenRows);
  return screenRows <= below ? listed : std::string();
}

std::string listCandidates(const CompletionCandidates& candidates, std::string_view typed,
                           std::size_t width) {
  std::size_t screenRows = 0;
  return list(candidates, typed, std::max<std::size_t>(width, 1), screenRows);
}

std::string completionQuestion(std::size_t count) {
  return "Display all " + std::to_string(count) + " possibilities? (y or n)";
}

bool answersYes(std::string_view keyText) {
  return keyText == "y" || keyText == "Y" || keyText == " ";
}
