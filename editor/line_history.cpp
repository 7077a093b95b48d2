/*
 * Keeps lines in a vector ordered by last use and finds them by linear scans from a given index,
 * each scan leaving that index itself out.
 */
#include "editor/line_history.h"

#include <algorithm>

void LineHistory::remember(const std::string& line) {
  if (line.empty()) return;
  const auto earlier = std::find(lines_.begin(), lines_.end(), line);
  // Erased before the size check, so entering a repeated line into a full list does not cost the
  // oldest one its place.
  if (earlier != lines_.end()) lines_.erase(earlier);
  if (lines_.size() == kLines) lines_.erase(lines_.begin());
  lines_.push_back(line);
}

std::optional<LineHistory::Found> LineHistory::findBack(std::size_t before,
                                                        std::string_view text) const {
  // `index` stays one above the line tested, so the unsigned count stops at 0 without wrapping;
  // the min lets callers pass size() + 1.
  for (std::size_t index = std::min(before, lines_.size()); index > 0; --index) {
    const std::size_t at = lines_[index - 1].rfind(text);
    if (at != std::string::npos) return Found{index - 1, at};
  }
  return std::nullopt;
}

std::optional<std::size_t> LineHistory::findPrefixBack(std::size_t before,
                                                       std::string_view prefix) const {
  for (std::size_t index = std::min(before, lines_.size()); index > 0; --index) {
    if (std::string_view(lines_[index - 1]).substr(0, prefix.size()) == prefix) return index - 1;
  }
  return std::nullopt;
}

std::optional<std::size_t> LineHistory::findPrefixForward(std::size_t after,
                                                          std::string_view prefix) const {
  for (std::size_t index = after + 1; index < lines_.size(); ++index) {
    if (std::string_view(lines_[index]).substr(0, prefix.size()) == prefix) return index;
  }
  return std::nullopt;
}
