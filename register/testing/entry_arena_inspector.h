// Test support: a look at an arena's chunks, which its public interface does not give.
#pragma once

#include <cstddef>
#include <vector>

#include "register/entry_arena.h"
#include "register/huge_page_blocks.h"

struct EntryArenaInspector {
  // The bytes had for each chunk, in the order they were added.
  static std::vector<std::size_t> chunkBytes(const EntryArena& arena) {
    std::vector<std::size_t> bytes;
    for (const EntryArena::Chunk& chunk : arena.chunks_) bytes.push_back(chunk.bytes);
    return bytes;
  }

  static constexpr std::size_t slotBytes = sizeof(EntryArena::Slot);

  // The entries that the chunks below the full size, 1 KiB to 1 MiB, hold together, and
  // those that one full-size chunk holds.
  static constexpr std::size_t entriesBelowFullSize() {
    std::size_t entries = 0;
    for (std::size_t bytes = 1024; bytes < kHugePageBlockBytes; bytes *= 2) {
      entries += bytes / slotBytes;
    }
    return entries;
  }
  static constexpr std::size_t entriesPerFullSizeChunk = kHugePageBlockBytes / slotBytes;
};
