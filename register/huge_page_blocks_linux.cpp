// Blocks mapped straight from the kernel and advised with madvise: in the "madvise" mode of
// transparent huge pages, the usual default, only advised memory gets them. The advice is a
// hint; where it is refused, the block works the same in small pages.
#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "register/huge_page_blocks.h"

namespace {

// Twice the size is mapped, and what lies outside the aligned block is given back.
void* mapAlignedBlock() {
  constexpr std::size_t kMapped = 2 * kHugePageBlockBytes;
  void* mapped = mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t block = (start + kHugePageBlockBytes - 1) & ~(kHugePageBlockBytes - 1);
  const std::uintptr_t end = start + kMapped;
  if (block > start) munmap(mapped, block - start);
  if (end > block + kHugePageBlockBytes) {
    munmap(reinterpret_cast<void*>(block + kHugePageBlockBytes), end - block - kHugePageBlockBytes);
  }
  return reinterpret_cast<void*>(block);
}

}  // namespace

void* allocateHugePageBlock() {
  for (;;) {
    if (void* block = mapAlignedBlock()) {
      madvise(block, kHugePageBlockBytes, MADV_HUGEPAGE);
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void freeHugePageBlock(void* block) noexcept { munmap(block, kHugePageBlockBytes); }
