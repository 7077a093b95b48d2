// The lines entered at one prompt, for Up and Down and the searches through them: its last
// kLines distinct lines, oldest first. A line entered again moves to the latest place, so that
// a long session keeps no more than those.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineHistory {
 public:
  static constexpr std::size_t kLines = 1000;

  // Keeps `line`, unless it is empty.
  void remember(const std::string& line);

  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t index) const { return lines_[index]; }

  // A line found, and the byte where what was searched for begins in it.
  struct Found {
    std::size_t index;
    std::size_t at;
  };
  // The latest line before index `before` that holds `text`, at its last place in the line.
  std::optional<Found> findBack(std::size_t before, std::string_view text) const;
  // The latest line before index `before`, and the earliest after index `after`, that begin
  // with `prefix`.
  std::optional<std::size_t> findPrefixBack(std::size_t before, std::string_view prefix) const;
  std::optional<std::size_t> findPrefixForward(std::size_t after, std::string_view prefix) const;

 private:
  std::vector<std::string> lines_;
};
