/*
 * Replaces the global allocation operators with ones that store each block's size in front of it,
 * so that a delete given only a pointer knows how much to subtract from the shared count.
 */
#include "editor/testing/counted_allocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::size_t> liveBytes{0};

// Each block begins with its size, in a header that keeps the block aligned as malloc's are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

std::size_t liveAllocatedBytes() { return liveBytes; }

void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  // Counts the bytes asked for, without the header, and delete subtracts the same number.
  liveBytes += size;
  return block + kHeader;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  // Steps back to the address malloc returned, the only one free accepts.
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  liveBytes -= size;
  std::free(block);
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* pointer) noexcept { operator delete(pointer); }
void operator delete(void* pointer, std::size_t /*size*/) noexcept { operator delete(pointer); }
void operator delete[](void* pointer, std::size_t /*size*/) noexcept { operator delete(pointer); }
