// Where a register's entries live. Entries are placed one after another, each in a slot of its
// own, in chunks that grow geometrically from 1 KiB to 2 MiB: a small register costs about
// what its entries do, and a large one is packed densely in chunks that the system may back
// with huge pages.
//
// On 64-bit targets an entry takes 57 bytes and its slot is one 64-byte cache line, on a line
// boundary. On 32-bit targets the entry is 44 bytes, 4-byte aligned, and its slot is exactly
// that: a 64-byte slot there would waste 20 bytes of every 64. Measured on i386 at 10^6
// employees, the entry's own size takes 44.1 bytes per employee against 65.1, and a search
// 1,124 against 1,150 ns (medians of 18 interleaved rounds, either ranging over 30 %): a third
// less memory, where the address space is 4 GiB at most, for the same speed.
//
// An entry never moves and is never freed on its own. Destroying the arena destroys every
// entry it made, then releases every chunk at once.
//
// A chunk that cannot be had is an allocation failure like any other: the new handler runs,
// or std::bad_alloc is thrown when there is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "register/employee_node.h"

class EntryArena {
 public:
  EntryArena() = default;
  ~EntryArena();

  EntryArena(const EntryArena&) = delete;
  EntryArena& operator=(const EntryArena&) = delete;

  // A new entry, made from its fields.
  EmployeeNode* create(std::string key, std::int32_t hours);

 private:
  static constexpr std::size_t kSlotAlignment = sizeof(void*) >= 8 ? 64 : alignof(EmployeeNode);

  // Room for one entry, its size rounded up to the alignment.
  struct alignas(kSlotAlignment) Slot {
    unsigned char bytes[sizeof(EmployeeNode)];
  };
  static_assert(sizeof(void*) < 8 || sizeof(Slot) == 64,
                "An employee entry has outgrown its 64-byte slot: every entry would take 128 "
                "bytes, twice the memory per employee. Keep the entry within 64 bytes, or "
                "change the slot and the arena's header on purpose.");

  struct Chunk {
    Slot* slots;
    std::size_t bytes;  // had for it, which the slots may not fill to the last byte
    std::size_t used;   // slots holding an entry, from the first on
  };

  void addChunk();

  std::vector<Chunk> chunks_;

  friend struct EntryArenaInspector;  // tests look at the chunks
};
