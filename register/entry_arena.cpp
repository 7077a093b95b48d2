#include "register/entry_arena.h"

#include <algorithm>
#include <new>
#include <utility>

#include "register/huge_page_advice.h"

namespace {

constexpr std::size_t kFirstChunkBytes = std::size_t{1} << 10;
constexpr std::size_t kLargestChunkBytes = std::size_t{2} << 20;

// A full-size chunk is aligned to its own size, so that it can be one huge page.
std::align_val_t alignmentOf(std::size_t chunkBytes, std::size_t slotAlignment) {
  return std::align_val_t{chunkBytes == kLargestChunkBytes ? kLargestChunkBytes : slotAlignment};
}

}  // namespace

EntryArena::~EntryArena() {
  for (const Chunk& chunk : chunks_) {
    for (std::size_t i = 0; i < chunk.used; ++i) {
      std::launder(reinterpret_cast<EmployeeNode*>(chunk.slots[i].bytes))->~EmployeeNode();
    }
    ::operator delete(chunk.slots, alignmentOf(chunk.capacity * sizeof(Slot), alignof(Slot)));
  }
}

EmployeeNode* EntryArena::create(std::string key, std::int32_t hours) {
  if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) addChunk();
  Chunk& chunk = chunks_.back();
  EmployeeNode* entry = new (chunk.slots[chunk.used].bytes) EmployeeNode(std::move(key), hours);
  ++chunk.used;
  return entry;
}

void EntryArena::addChunk() {
  const std::size_t bytes =
      chunks_.empty() ? kFirstChunkBytes
                      : std::min(2 * chunks_.back().capacity * sizeof(Slot), kLargestChunkBytes);
  chunks_.reserve(chunks_.size() + 1);  // so that the chunk, once had, is always recorded
  void* memory = ::operator new(bytes, alignmentOf(bytes, alignof(Slot)));
  if (bytes == kLargestChunkBytes) adviseHugePages(memory, bytes);
  chunks_.push_back(Chunk{static_cast<Slot*>(memory), bytes / sizeof(Slot), 0});
}
