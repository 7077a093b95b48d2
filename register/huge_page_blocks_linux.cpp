// Blocks mapped straight from the kernel and advised with madvise: in the "madvise" mode of
// transparent huge pages, the usual default, only advised memory gets them. The advice is a
// hint; where it is refused, the block works the same in small pages.
#include <sys/mman.h>

#include <memory>
#include <new>
#include <type_traits>

#include "register/huge_page_blocks.h"
#include "register/page_mapper.h"

namespace {

class SystemPageMapper final : public PageMapper {
 public:
  void* map(std::size_t bytes) override {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
  }
  void unmap(void* start, std::size_t bytes) override { munmap(start, bytes); }
  void adviseHugePages(void* start, std::size_t bytes) override {
    madvise(start, bytes, MADV_HUGEPAGE);
  }
};
static_assert(std::is_trivially_destructible_v<SystemPageMapper>);

// The kernel aligns a mapping to its page size only, so twice the size is mapped, and what
// lies outside the aligned block is given back.
void* mapAlignedBlock(PageMapper& pages) {
  void* mapped = pages.map(2 * kHugePageBlockBytes);
  if (mapped == nullptr) return nullptr;
  void* aligned = mapped;
  std::size_t space = 2 * kHugePageBlockBytes;
  std::align(kHugePageBlockBytes, kHugePageBlockBytes, aligned, space);  // always room
  auto* const block = static_cast<char*>(aligned);
  const auto lead = static_cast<std::size_t>(block - static_cast<char*>(mapped));
  if (lead > 0) pages.unmap(mapped, lead);
  pages.unmap(block + kHugePageBlockBytes, kHugePageBlockBytes - lead);
  return block;
}

}  // namespace

PageMapper& systemPageMapper() {
  static SystemPageMapper pages;  // never destroyed: usable by the destructors after main
  return pages;
}

void* allocateHugePageBlock(PageMapper& pages) {
  for (;;) {
    if (void* block = mapAlignedBlock(pages)) {
      pages.adviseHugePages(block, kHugePageBlockBytes);
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void freeHugePageBlock(void* block, PageMapper& pages) noexcept {
  pages.unmap(block, kHugePageBlockBytes);
}

void* allocateHugePageBlock() { return allocateHugePageBlock(systemPageMapper()); }

void freeHugePageBlock(void* block) noexcept { freeHugePageBlock(block, systemPageMapper()); }
