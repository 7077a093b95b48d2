/*
 * Places entries in the last chunk, adding a larger one when it is full, and at the end destroys
 * the entries chunk by chunk before releasing their memory.
 */
#include "register/entry_arena.h"

#include <algorithm>
#include <new>
#include <utility>

#include "register/huge_page_blocks.h"

namespace {

constexpr std::size_t kFirstChunkBytes = std::size_t{1} << 10;
constexpr std::size_t kLargestChunkBytes = kHugePageBlockBytes;

}  // namespace

EntryArena::~EntryArena() {
  for (const Chunk& chunk : chunks_) {
    for (std::size_t i = 0; i < chunk.used; ++i) {
      std::launder(reinterpret_cast<EmployeeNode*>(&chunk.slots[i]))->~EmployeeNode();
    }
    // The size alone tells where a chunk came from, so this test must stay the same as the one in
    // addChunk.
    if (chunk.bytes == kLargestChunkBytes) {
      freeHugePageBlock(chunk.slots);
    } else {
      ::operator delete (chunk.slots, std::align_val_t{alignof(Slot)});
    }
  }
}

EmployeeNode* EntryArena::create(std::string key, std::int32_t hours) {
  if (chunks_.empty() || chunks_.back().used == chunks_.back().bytes / sizeof(Slot)) addChunk();
  Chunk& chunk = chunks_.back();
  EmployeeNode* entry = new (chunk.slots[chunk.used].bytes) EmployeeNode(std::move(key), hours);
  // Counted only once constructed: if the constructor throws, the slot stays free and the
  // destructor does not touch it.
  ++chunk.used;
  return entry;
}

void EntryArena::addChunk() {
  const std::size_t bytes =
      chunks_.empty() ? kFirstChunkBytes : std::min(2 * chunks_.back().bytes, kLargestChunkBytes);
  chunks_.reserve(chunks_.size() + 1);  // so that the chunk, once had, is always recorded
  void* memory = bytes == kLargestChunkBytes
                     ? allocateHugePageBlock()
                     : ::operator new (bytes, std::align_val_t{alignof(Slot)});
  chunks_.push_back(Chunk{static_cast<Slot*>(memory), bytes, 0});
}
