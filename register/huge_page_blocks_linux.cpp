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
  void* mapped = mmap(nullptr, 2 * kHugePageBlockBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* const start = static_cast<char*>(mapped);
  const std::size_t lead =
      (kHugePageBlockBytes - reinterpret_cast<std::uintptr_t>(start) % kHugePageBlockBytes) %
      kHugePageBlockBytes;
  char* const block = start + lead;
  if (lead > 0) munmap(start, lead);
  munmap(block + kHugePageBlockBytes, kHugePageBlockBytes - lead);
  return block;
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
