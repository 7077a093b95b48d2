// The blocks of full-size chunks on Linux: aligned to their size, advised for huge pages, and
// given back to the system when freed, on their own and with the arena that holds them. The
// sanitizers and valgrind do not track mapped memory, so the release is checked here.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "register/entry_arena.h"
#include "register/huge_page_blocks.h"

namespace {

bool isMapped(const void* address) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto* byte = static_cast<const char*>(address);
  const char* page = byte - reinterpret_cast<std::uintptr_t>(byte) % pageSize;
  unsigned char resident = 0;
  return mincore(const_cast<char*>(page), 1, &resident) == 0 || errno != ENOMEM;
}

// The "VmFlags" of the mapping that holds the address, as /proc/self/smaps lists them.
std::string mappingFlags(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inMapping = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> start >> dash >> end && dash == '-') {
      inMapping = start <= wanted && wanted < end;
    } else if (inMapping && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

TEST(HugePageBlock, IsAlignedAdvisedAndGivenBackWhenFreed) {
  void* block = allocateHugePageBlock();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBlockBytes, 0U);
  std::memset(block, 1, kHugePageBlockBytes);
  EXPECT_NE(mappingFlags(block).find(" hg"), std::string::npos) << mappingFlags(block);
  freeHugePageBlock(block);
  EXPECT_FALSE(isMapped(block));
}

TEST(HugePageBlock, TheArenaGivesBackItsFullSizeChunks) {
  constexpr int kEntries = 100000;  // 32,752 in the smaller chunks, the rest in three full-size
  auto arena = std::make_unique<EntryArena>();
  std::vector<const EmployeeNode*> inFullSizeChunks;
  for (int i = 0; i < kEntries; ++i) {
    const EmployeeNode* entry = arena->create("N " + std::to_string(i), i);
    if (i % 32768 == 32767) inFullSizeChunks.push_back(entry);
  }
  for (const EmployeeNode* entry : inFullSizeChunks) ASSERT_TRUE(isMapped(entry));
  arena.reset();
  for (const EmployeeNode* entry : inFullSizeChunks) EXPECT_FALSE(isMapped(entry));
}

}  // namespace
