/*
 * Finds where characters begin, in bytes and in cells, by adding up stored lengths and widths from
 * a nearby known place. append() adds characters without cells, setCells() gives them theirs in
 * order, and replace() swaps one run for another. Lookups are const yet move lastBegin_ or
 * lastStart_, so an edit that shifts what lies behind those places must set them to one that still
 * holds. A kLong length in small_ goes with an entry in long_, which stays sorted by index for the
 * binary search.
 */
#include "editor/line_characters.h"

#include <algorithm>
#include <cstddef>

namespace {

std::size_t stepsBetween(std::size_t from, std::size_t to) {
  return from < to ? to - from : from - to;
}

}  // namespace

// Also the number of long characters before `index`, which truncate() and replace() use as a
// bound.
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

// REQUIRES: index < size(), as begin() answers the end itself. For index 60 of 61, the landmark at
// 32 is 28 steps off and a last lookup at 58 is 2, but the end is 1, so one length is taken from
// bytes_.
std::size_t LineCharacters::beginFromNearest(std::size_t index) const {
  const std::size_t landmark = index / kStride;
  Place from{landmark * kStride, landmarks_[landmark].begin};
  if (stepsBetween(lastBegin_.index, index) < index - from.index) from = lastBegin_;
  if (size() - index < stepsBetween(from.index, index)) from = {size(), bytes_};
  std::size_t at = from.at;
  for (std::size_t i = from.index; i < index; ++i) at += lengthOf(i);
  for (std::size_t i = from.index; i > index;) at -= lengthOf(--i);
  lastBegin_ = {index, at};
  return at;
}

std::size_t LineCharacters::firstFrom(std::size_t byte) const {
  if (byte >= bytes_) return size();
  // From the last character looked up when `byte` is among the landmark's it is after, else
  // from the last landmark at `byte` or before it.
  Place from = lastBegin_;
  // The last lookup may stand at size(), which for 64 characters gives region 2 where only 0 and 1
  // exist.
  const std::size_t region = std::min(from.index / kStride, landmarks_.size() - 1);
  const bool near = landmarks_[region].begin <= byte &&
                    (region + 1 == landmarks_.size() || byte <= landmarks_[region + 1].begin);
  if (!near) {
    const auto after = std::upper_bound(
        landmarks_.begin(), landmarks_.end(), byte,
        [](std::size_t at, const Landmark& landmark) { return at < landmark.begin; });
    // The first landmark begins at byte 0, so upper_bound is past it and the subtraction cannot
    // wrap.
    const auto landmark = static_cast<std::size_t>(after - landmarks_.begin()) - 1;
    from = {landmark * kStride, landmarks_[landmark].begin};
  }
  // Forward to the first beginning at or after `byte`, then back while the one before also
  // qualifies. With three characters of 3 bytes, byte 4 stops at index 2, which begins at 6.
  std::size_t index = from.index;
  std::size_t at = from.at;
  while (at < byte) at += lengthOf(index++);
  while (index > 0 && at >= byte + lengthOf(index - 1)) at -= lengthOf(--index);
  lastBegin_ = {index, at};
  return index;
}

Cells LineCharacters::cells(std::size_t index) const {
  const std::size_t landmark = index / kStride;
  Place from{landmark * kStride, landmarks_[landmark].start};
  if (stepsBetween(lastStart_.index, index) < index - from.index) from = lastStart_;
  std::size_t start = from.at;
  // A blank belongs to the character after it: if one starts at cell 10 and takes 2, the next
  // starts at 12, or at 13 with a blank. Going back undoes the two in reverse.
  for (std::size_t i = from.index; i < index;) {
    start += columnsOf(i);
    if (blankBefore(++i)) ++start;
  }
  for (std::size_t i = from.index; i > index;) {
    if (blankBefore(i)) --start;
    start -= columnsOf(--i);
  }
  lastStart_ = {index, start};
  return {start, start + columnsOf(index)};
}

void LineCharacters::put(std::size_t index, std::size_t length, std::size_t columns, bool blank) {
  Small& small = small_[index];
  const auto blankBit = static_cast<std::uint8_t>(blank ? kBlank : 0);
  // More than 0x7F columns would run into the kBlank bit, so 128 columns make even a one-byte
  // character long.
  const bool isLong = length > 0xFF || columns > kMostInline;
  if (!isLong && small.length != kLong) {
    small = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(blankBit | columns)};
    return;
  }
  const std::size_t place = longPlace(index);
  const auto at = long_.begin() + static_cast<std::ptrdiff_t>(place);
  if (!isLong) {
    long_.erase(at);
    small = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(blankBit | columns)};
  } else if (small.length == kLong) {
    *at = {index, length, columns};
    small = {kLong, blankBit};
  } else {
    long_.insert(at, {index, length, columns});
    small = {kLong, blankBit};
  }
}

// Landmarks must come through here, since the short path in setCells() leaves their start alone.
void LineCharacters::setCellsApart(std::size_t index, std::size_t from, Cells cells) {
  if (index % kStride == 0) landmarks_[index / kStride].start = cells.start;
  put(index, lengthOf(index), cells.end - cells.start, cells.start != from);
  lastStart_ = {index, cells.start};
}

void LineCharacters::append(std::size_t length) {
  // Before the character is added, size() is its index; after, size() - 1 is.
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
  // Looked up while the lengths are still there to add.
  bytes_ = begin(count);
  small_.resize(count);
  // Rounded up: 33 characters need two landmarks, 32 need one.
  landmarks_.resize((count + kStride - 1) / kStride);
  long_.resize(longPlace(count));
}

void LineCharacters::replace(std::size_t first, std::size_t count, const LineCharacters& with) {
  const std::size_t firstBegin = begin(first);
  const std::size_t removedBytes = begin(first + count) - firstBegin;
  if (with.size() == count) {
    // Each keeps the cells of the one it replaces; the landmarks after them move with the bytes.
    for (std::size_t i = 0; i < count; ++i) {
      // The old columns and blank are read before put() overwrites them. Widths stay the same, so
      // landmark starts and lastStart_ still hold.
      put(first + i, with.lengthOf(i), columnsOf(first + i), blankBefore(first + i));
    }
    std::size_t at = firstBegin;
    for (std::size_t i = first; i < first + count; ++i) {
      if (i % kStride == 0) landmarks_[i / kStride].begin = at;
      at += lengthOf(i);
    }
    // The first landmark not before the end of the run: a run ending at 33 gives landmark 2, at
    // character 64.
    for (std::size_t landmark = (first + count + kStride - 1) / kStride;
         landmark < landmarks_.size(); ++landmark) {
      landmarks_[landmark].begin = landmarks_[landmark].begin - removedBytes + with.bytes_;
    }
    bytes_ = bytes_ - removedBytes + with.bytes_;
    lastBegin_ = {first, firstBegin};
    return;
  }
  // The cells from `first` on are to be set again: the last known is the one before. (A
  // character's cells are asked for only once set, which moves the last known to it.)
  if (first > 0 && lastStart_.index >= first) lastStart_ = {first - 1, cells(first - 1).start};
  if (first + count == size()) {
    // At the end, as typing and pasting are: the new ones appended.
    truncate(first);
    for (std::size_t i = 0; i < with.size(); ++i) append(with.lengthOf(i));
    lastBegin_ = {first, firstBegin};
    return;
  }
  const auto firstSmall = small_.begin() + static_cast<std::ptrdiff_t>(first);
  small_.insert(small_.erase(firstSmall, firstSmall + static_cast<std::ptrdiff_t>(count)),
                with.small_.begin(), with.small_.end());
  const auto firstLong = long_.begin() + static_cast<std::ptrdiff_t>(longPlace(first));
  const auto afterLong = long_.begin() + static_cast<std::ptrdiff_t>(longPlace(first + count));
  // Shifted before the new entries go in between. With 2 characters replaced by 5, the entry for
  // 40 becomes 43.
  for (auto entry = afterLong; entry != long_.end(); ++entry) {
    entry->index = entry->index - count + with.size();
  }
  const auto inserted =
      long_.insert(long_.erase(firstLong, afterLong), with.long_.begin(), with.long_.end());
  for (auto entry = inserted; entry != inserted + static_cast<std::ptrdiff_t>(with.long_.size());
       ++entry) {
    // Indexes in `with` count from its own first character.
    entry->index += first;
  }
  landmarks_.resize((size() + kStride - 1) / kStride);
  std::size_t at = firstBegin;
  // Other characters now fall on the multiples of kStride, so begins are added up anew to the
  // line's end; the landmarks' starts wait for setCells().
  for (std::size_t i = first; i < size(); ++i) {
    if (i % kStride == 0) landmarks_[i / kStride].begin = at;
    at += lengthOf(i);
  }
  bytes_ = at;
  lastBegin_ = {first, firstBegin};
}

void LineCharacters::clear() {
  small_.clear();
  long_.clear();
  landmarks_.clear();
  bytes_ = 0;
  // A place left from the old characters would be taken as a start for the new ones. lastStart_
  // moves when the new character 0 gets its cells.
  lastBegin_ = {0, 0};
}

void LineCharacters::release() {
  // A container assigned an empty one keeps its memory: swapped with one, it gives it back.
  std::vector<Small>().swap(small_);
  std::vector<Long>().swap(long_);
  std::vector<Landmark>().swap(landmarks_);
  bytes_ = 0;
  lastBegin_ = {0, 0};
}
