// Test support: a look at an arena's chunks, which its public interface does not give.
#pragma once

#include <cstddef>
#include <vector>

#include "register/entry_arena.h"

struct EntryArenaInspector {
  // The size in bytes of each chunk, in the order they were added.
  static std::vector<std::size_t> chunkBytes(const EntryArena& arena) {
    std::vector<std::size_t> bytes;
    for (const EntryArena::Chunk& chunk : arena.chunks_) {
      bytes.push_back(chunk.capacity * sizeof(EntryArena::Slot));
    }
    return bytes;
  }
};
