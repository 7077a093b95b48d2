// Systems where the program asks for no huge pages: a block is an aligned allocation.
#include <new>

#include "register/huge_page_blocks.h"

void* allocateHugePageBlock() {
  return ::operator new (kHugePageBlockBytes, std::align_val_t{kHugePageBlockBytes});
}

void freeHugePageBlock(void* block) noexcept {
  ::operator delete (block, std::align_val_t{kHugePageBlockBytes});
}
