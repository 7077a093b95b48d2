#include "editor/line_characters.h"

#include <algorithm>
#include <cstddef>

std::size_t LineCharacters::longPlace(std::size_t index) const {
  const auto place =
      std::lower_bound(long_.begin(), long_.end(), index,
                       [](const Long& entry, std::size_t at) { return entry.index < at; });
  return static_cast<std::size_t>(place - long_.begin());
}

std::size_t LineCharacters::lengthOf(std::size_t index) const {
  const Small small = small_[index];
  return small.length != kLong ? small.length : long_[longPlace(index)].length;
}

std::size_t LineCharacters::columnsOf(std::size_t index) const {
  const Small small = small_[index];
  return small.length != kLong ? small.cells & kMostInline : long_[longPlace(index)].columns;
}

std::size_t LineCharacters::begin(std::size_t index) const {
  if (index == size()) return bytes_;
  const std::size_t landmark = index / kStride;
  std::size_t begin = landmarks_[landmark].begin;
  for (std::size_t at = landmark * kStride; at < index; ++at) begin += lengthOf(at);
  return begin;
}

std::size_t LineCharacters::firstFrom(std::size_t byte) const {
  if (byte >= bytes_) return size();
  // The last landmark at `byte` or before it, then the characters after it.
  const auto after = std::upper_bound(
      landmarks_.begin(), landmarks_.end(), byte,
      [](std::size_t at, const Landmark& landmark) { return at < landmark.begin; });
  const auto landmark = static_cast<std::size_t>(after - landmarks_.begin()) - 1;
  std::size_t index = landmark * kStride;
  for (std::size_t begin = landmarks_[landmark].begin; begin < byte; ++index) {
    begin += lengthOf(index);
  }
  return index;
}

Cells LineCharacters::cells(std::size_t index) const {
  const std::size_t landmark = index / kStride;
  std::size_t start = landmarks_[landmark].start;
  for (std::size_t at = landmark * kStride;; ++at) {
    if ((small_[at].cells & kBlank) != 0) ++start;
    if (at == index) return {start, start + columnsOf(at)};
    start += columnsOf(at);
  }
}

void LineCharacters::setCells(std::size_t index, std::size_t from, Cells cells) {
  const std::size_t columns = cells.end - cells.start;
  // A landmark keeps its own first cell; the others, whether a blank comes before theirs.
  const bool landmark = index % kStride == 0;
  if (landmark) landmarks_[index / kStride].start = cells.start;
  const bool blank = !landmark && cells.start != from;
  Small& small = small_[index];
  if (small.length == kLong) {
    long_[longPlace(index)].columns = columns;
  } else if (columns > kMostInline) {
    long_.insert(long_.begin() + static_cast<std::ptrdiff_t>(longPlace(index)),
                 Long{index, small.length, columns});
    small.length = kLong;
  }
  const std::size_t inlineColumns = small.length == kLong ? 0 : columns;
  small.cells = static_cast<std::uint8_t>((blank ? kBlank : 0) | inlineColumns);
}

void LineCharacters::append(std::size_t length) {
  if (size() % kStride == 0) landmarks_.push_back({bytes_, 0});
  if (length > 0xFF) {
    small_.push_back({kLong, 0});
    long_.push_back({size() - 1, length, 0});
  } else {
    small_.push_back({static_cast<std::uint8_t>(length), 0});
  }
  bytes_ += length;
}

void LineCharacters::truncate(std::size_t count) {
  bytes_ = begin(count);
  small_.resize(count);
  landmarks_.resize((count + kStride - 1) / kStride);
  long_.erase(std::lower_bound(long_.begin(), long_.end(), count,
                               [](const Long& entry, std::size_t at) { return entry.index < at; }),
              long_.end());
}

void LineCharacters::release() {
  small_ = {};
  long_ = {};
  landmarks_ = {};
  bytes_ = 0;
}
