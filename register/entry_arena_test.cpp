// Entries from the arena: each on a 64-byte boundary, none moved or overwritten by those made
// after it, across chunks of every size; names too long for the string's own buffer are freed
// with the arena (the sanitizers' leak check and valgrind see to that).
#include "register/entry_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string nameFor(int i) {
  // Every third name is too long for the string's inline buffer.
  return (i % 3 == 0 ? "A name longer than inline " : "N ") + std::to_string(i);
}

TEST(EntryArena, EntriesAreAlignedAndStayPutAcrossChunks) {
  constexpr int kEntries = 150000;  // past the first few 2 MiB chunks
  EntryArena arena;
  std::vector<EmployeeNode*> entries;
  entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) entries.push_back(arena.create(nameFor(i), i));
  for (int i = 0; i < kEntries; ++i) {
    const EmployeeNode* entry = entries[static_cast<std::size_t>(i)];
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(entry) % 64, 0U) << i;
    ASSERT_EQ(entry->name, nameFor(i));
    ASSERT_EQ(entry->hoursWorked, i);
    ASSERT_EQ(entry->left, nullptr);
    ASSERT_FALSE(entry->deleted);
  }
}

}  // namespace
