// Where a register's entries live. Entries are placed one after another, each on a 64-byte
// boundary, in chunks that grow geometrically from 1 KiB to 2 MiB: a small register costs
// about what its entries do, and a large one is packed densely in chunks that the system may
// back with huge pages.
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
  // Room for one entry, its size rounded up to the alignment.
  struct alignas(64) Slot {
    unsigned char bytes[sizeof(EmployeeNode)];
  };

  struct Chunk {
    Slot* slots;
    std::size_t capacity;  // slots
    std::size_t used;      // slots holding an entry, from the first on
  };

  void addChunk();

  std::vector<Chunk> chunks_;

  friend struct EntryArenaInspector;  // tests look at the chunks
};
