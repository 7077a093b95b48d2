// How the Linux block code deals with the kernel: mapping, unmapping and advising pages. The
// block code takes the mapper as a parameter, so that a test can hand it what this kernel
// never does, such as a mapping that is not aligned to the block size, or no mapping at all.
#pragma once

#include <cstddef>

// Not destroyed through this interface: the kernel's mapper lives until the process ends,
// past the destructors of the registers whose blocks it frees.
class PageMapper {
 public:
  // `bytes` of fresh, zeroed, readable and writable memory, or null when there is none.
  virtual void* map(std::size_t bytes) = 0;
  virtual void unmap(void* start, std::size_t bytes) = 0;
  // A hint that the range should be backed by huge pages; refusal is harmless.
  virtual void adviseHugePages(void* start, std::size_t bytes) = 0;

 protected:
  ~PageMapper() = default;
};

// The kernel's own mapper.
PageMapper& systemPageMapper();

// As allocateHugePageBlock and freeHugePageBlock (register/huge_page_blocks.h), on `pages`.
void* allocateHugePageBlock(PageMapper& pages);
void freeHugePageBlock(void* block, PageMapper& pages) noexcept;
