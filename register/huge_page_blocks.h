// The memory of a register's full-size chunks: blocks of kHugePageBlockBytes, each aligned to
// its own size so that the system can back it with one huge page. Where the system has
// transparent huge pages, a block is mapped fresh and advised for them: memory that the
// allocator recycles has been touched in small pages already and would keep them. Elsewhere
// a block is an ordinary aligned allocation. One file a platform implements this.
//
// A block that cannot be had is an allocation failure like any other: the new handler runs,
// or std::bad_alloc is thrown when there is none.
#pragma once

#include <cstddef>

inline constexpr std::size_t kHugePageBlockBytes = std::size_t{2} << 20;

void* allocateHugePageBlock();
void freeHugePageBlock(void* block) noexcept;
