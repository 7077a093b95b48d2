// Entries from the arena: each on its slot's boundary, none moved or overwritten by those made
// after it, across chunks of every size; chunks that double up to the full size and stay
// there; and everything given back when the arena goes: the names' own buffers and every
// chunk. The sanitizers and valgrind are not needed to see the last: this program counts its
// allocations itself.
#include "register/entry_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "register/huge_page_blocks.h"
#include "register/testing/entry_arena_inspector.h"

namespace {

// What this test program holds from operator new, plain and over-aligned. One thread.
long liveAllocations = 0;
long liveAlignedAllocations = 0;

}  // namespace

void* operator new(std::size_t bytes) {
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  ++liveAllocations;
  return memory;
}

void operator delete(void* memory) noexcept {
  if (memory == nullptr) return;
  --liveAllocations;
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*bytes*/) noexcept { operator delete(memory); }

void* operator new(std::size_t bytes, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  void* memory = std::aligned_alloc(align, (bytes + align - 1) / align * align);
  if (memory == nullptr) throw std::bad_alloc();
  ++liveAlignedAllocations;
  return memory;
}

void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept {
  if (memory == nullptr) return;
  --liveAlignedAllocations;
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*bytes*/, std::align_val_t alignment) noexcept {
  operator delete(memory, alignment);
}

namespace {

constexpr auto kEntriesBelowFullSize =
    static_cast<int>(EntryArenaInspector::entriesBelowFullSize());
constexpr auto kEntriesPerFullSizeChunk =
    static_cast<int>(EntryArenaInspector::entriesPerFullSizeChunk);

std::string nameFor(int i) {
  // Every third name is too long for the string's inline buffer.
  return (i % 3 == 0 ? "A name longer than inline " : "N ") + std::to_string(i);
}

// On 64-bit targets every entry takes one 64-byte cache line, on a line boundary; on 32-bit
// targets it takes its own size, at its own alignment.
constexpr bool k64Bit = sizeof(void*) >= 8;
constexpr std::size_t kSlotAlignment = k64Bit ? 64 : alignof(EmployeeNode);
constexpr std::size_t kSlotBytes = k64Bit ? 64 : sizeof(EmployeeNode);

TEST(EntryArena, EntriesAreAlignedAndStayPutAcrossChunks) {
  constexpr int kEntries = 150000;  // past the first few 2 MiB chunks
  EntryArena arena;
  std::vector<EmployeeNode*> entries;
  entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) entries.push_back(arena.create(nameFor(i), i));
  // Within a chunk each entry follows the one before it at one slot's distance.
  std::size_t slotApart = 0;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const auto gap = reinterpret_cast<std::uintptr_t>(entries[i]) -
                     reinterpret_cast<std::uintptr_t>(entries[i - 1]);
    if (gap == kSlotBytes) ++slotApart;
  }
  EXPECT_EQ(slotApart, entries.size() - EntryArenaInspector::chunkBytes(arena).size());
  for (int i = 0; i < kEntries; ++i) {
    const EmployeeNode* entry = entries[static_cast<std::size_t>(i)];
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(entry) % kSlotAlignment, 0U) << i;
    ASSERT_EQ(entry->name, nameFor(i));
    ASSERT_EQ(entry->hoursWorked, i);
    ASSERT_EQ(entry->left, nullptr);
    ASSERT_FALSE(entry->deleted);
  }
}

TEST(EntryArena, ChunksDoubleFromOneKibibyteUpToTheFullSizeAndStayThere) {
  std::vector<std::size_t> expected;
  for (std::size_t bytes = 1024; bytes <= kHugePageBlockBytes; bytes *= 2)
    expected.push_back(bytes);
  expected.insert(expected.end(), 2, kHugePageBlockBytes);

  EntryArena arena;
  for (int i = 0; i < kEntriesBelowFullSize + 3 * kEntriesPerFullSizeChunk; ++i) {
    arena.create("N", i);
  }
  EXPECT_EQ(EntryArenaInspector::chunkBytes(arena), expected);  // every chunk full

  arena.create("N", 0);
  expected.push_back(kHugePageBlockBytes);
  EXPECT_EQ(EntryArenaInspector::chunkBytes(arena), expected);
}

// The arena's small chunks come from aligned operator new, the names' buffers from the plain
// one; the full-size chunks are mapped (register/huge_page_blocks_linux_test.cpp).
TEST(EntryArena, DestructionFreesEveryNameAndEverySmallChunk) {
  const long plainBefore = liveAllocations;
  const long alignedBefore = liveAlignedAllocations;
  {
    EntryArena arena;
    for (int i = 0; i < 5000; ++i) arena.create(nameFor(i), i);  // chunks of 1 KiB to 256 KiB
  }
  EXPECT_EQ(liveAllocations - plainBefore, 0) << "names left allocated";
  EXPECT_EQ(liveAlignedAllocations - alignedBefore, 0) << "chunks left allocated";
}

}  // namespace
