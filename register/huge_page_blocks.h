// The memory of a register's full-size chunks: blocks of kHugePageBlockBytes, each aligned to
// its own size so that the system can back it with one huge page. Where the system has
// transparent huge pages, a block is mapped fresh and advised for them: memory that the
// allocator recycles has been touched in small pages already and would keep them. Elsewhere
// a block is an ordinary aligned allocation. One file a platform implements this.
//
// 2 MiB is the huge page of x86-64, and of arm64 with 4 KiB pages, but not everyone's: arm64
// with 64 KiB pages has 512 MiB huge pages, ppc64 with the hash MMU 16 MiB ones. There a block
// is simply memory advised in vain; the size is a hint, correct on every target.
//
// A block that cannot be had is an allocation failure like any other: the new handler runs,
// or std::bad_alloc is thrown when there is none.
#pragma once

#include <cstddef>

inline constexpr std::size_t kHugePageBlockBytes = std::size_t{2} << 20;

void* allocateHugePageBlock();
void freeHugePageBlock(void* block) noexcept;
