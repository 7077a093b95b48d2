// The blocks of full-size chunks on Linux: aligned to their size, advised for huge pages, and
// given back to the system whole when freed, on their own and with the arena that holds them;
// cut out of a mapping that the kernel did not align, with both ends given back; and, when no
// memory can be had, the kernel's refusal included, an allocation failure. The sanitizers and
// valgrind do not track mapped memory, so the release is checked here.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "register/entry_arena.h"
#include "register/huge_page_blocks.h"
#include "register/page_mapper.h"
#include "register/testing/entry_arena_inspector.h"

namespace {

const auto kPageBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

bool isMapped(const void* address) {
  const auto* byte = static_cast<const char*>(address);
  const char* page = byte - reinterpret_cast<std::uintptr_t>(byte) % kPageBytes;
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

TEST(HugePageBlock, IsAdvisedForHugePages) {
  void* block = allocateHugePageBlock();
  EXPECT_NE(mappingFlags(block).find(" hg"), std::string::npos) << mappingFlags(block);
  freeHugePageBlock(block);
}

TEST(HugePageBlock, IsAlignedAndGivenBackWholeWhenFreed) {
  void* block = allocateHugePageBlock();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBlockBytes, 0U);
  std::memset(block, 1, kHugePageBlockBytes);
  freeHugePageBlock(block);
  std::size_t pagesStillMapped = 0;
  for (std::size_t offset = 0; offset < kHugePageBlockBytes; offset += kPageBytes) {
    if (isMapped(static_cast<char*>(block) + offset)) ++pagesStillMapped;
  }
  EXPECT_EQ(pagesStillMapped, 0U);
}

TEST(HugePageBlock, TheArenaGivesBackItsFullSizeChunks) {
  // The smaller chunks filled, then three full-size ones, the last of each noted.
  const std::size_t belowFullSize = EntryArenaInspector::entriesBelowFullSize();
  const std::size_t perChunk = EntryArenaInspector::entriesPerFullSizeChunk;
  auto arena = std::make_unique<EntryArena>();
  std::vector<const EmployeeNode*> inFullSizeChunks;
  for (std::size_t i = 0; i < belowFullSize + 3 * perChunk; ++i) {
    const EmployeeNode* entry = arena->create("N " + std::to_string(i), 0);
    if (i >= belowFullSize && (i - belowFullSize) % perChunk == perChunk - 1) {
      inFullSizeChunks.push_back(entry);
    }
  }
  ASSERT_EQ(inFullSizeChunks.size(), 3U);
  for (const EmployeeNode* entry : inFullSizeChunks) ASSERT_TRUE(isMapped(entry));
  arena.reset();
  for (const EmployeeNode* entry : inFullSizeChunks) EXPECT_FALSE(isMapped(entry));
}

// Hands out real memory, placed `misalignment` bytes past a block boundary, and records what
// it is asked; it can also have no memory for the first `failures` requests.
class ScriptedPageMapper final : public PageMapper {
 public:
  explicit ScriptedPageMapper(std::size_t misalignment, int failures = 0)
      : misalignment_(misalignment), failures_(failures) {}
  ScriptedPageMapper(const ScriptedPageMapper&) = delete;
  ScriptedPageMapper& operator=(const ScriptedPageMapper&) = delete;
  ~ScriptedPageMapper() {
    for (const auto& [start, bytes] : reserved_) munmap(start, bytes);
  }

  void* map(std::size_t bytes) override {
    ++maps;
    if (failures_ > 0) {
      --failures_;
      return nullptr;
    }
    const std::size_t reservedBytes = bytes + 2 * kHugePageBlockBytes;
    void* reserved =
        mmap(nullptr, reservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED) throw std::bad_alloc();
    reserved_.emplace_back(reserved, reservedBytes);
    void* boundary = reserved;
    std::size_t space = reservedBytes;
    std::align(kHugePageBlockBytes, bytes + misalignment_, boundary, space);
    mapped = static_cast<char*>(boundary) + misalignment_;
    return mapped;
  }
  void unmap(void* start, std::size_t bytes) override { unmapped.emplace_back(start, bytes); }
  void adviseHugePages(void* start, std::size_t bytes) override {
    advised.emplace_back(start, bytes);
  }

  using Range = std::pair<void*, std::size_t>;
  int maps = 0;
  char* mapped = nullptr;
  std::vector<Range> unmapped;
  std::vector<Range> advised;

 private:
  std::size_t misalignment_;
  int failures_;
  std::vector<Range> reserved_;
};

class MisalignedMapping : public testing::TestWithParam<std::size_t> {};

TEST_P(MisalignedMapping, IsCutToOneAlignedBlockWithBothEndsGivenBack) {
  const std::size_t misalignment = GetParam();
  ScriptedPageMapper pages(misalignment);
  auto* const block = static_cast<char*>(allocateHugePageBlock(pages));

  ASSERT_EQ(pages.maps, 1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBlockBytes, 0U);
  char* const mapped = pages.mapped;
  char* const mappedEnd = mapped + 2 * kHugePageBlockBytes;
  ASSERT_GE(block, mapped);
  ASSERT_LE(block + kHugePageBlockBytes, mappedEnd);
  std::vector<ScriptedPageMapper::Range> givenBack;
  if (block > mapped) givenBack.emplace_back(mapped, static_cast<std::size_t>(block - mapped));
  givenBack.emplace_back(block + kHugePageBlockBytes,
                         static_cast<std::size_t>(mappedEnd - (block + kHugePageBlockBytes)));
  EXPECT_EQ(pages.unmapped, givenBack);
  EXPECT_EQ(pages.advised, (std::vector<ScriptedPageMapper::Range>{{block, kHugePageBlockBytes}}));

  freeHugePageBlock(block, pages);
  EXPECT_EQ(pages.unmapped.back(), ScriptedPageMapper::Range(block, kHugePageBlockBytes));
}

INSTANTIATE_TEST_SUITE_P(Misalignments, MisalignedMapping,
                         testing::Values(0, kPageBytes, kHugePageBlockBytes / 2,
                                         kHugePageBlockBytes - kPageBytes),
                         [](const testing::TestParamInfo<std::size_t>& misalignment) {
                           return std::to_string(misalignment.param / kPageBytes) + "Pages";
                         });

// Restores the new handler that was in place, whatever the test set.
class NoMemoryForABlock : public testing::Test {
 protected:
  ~NoMemoryForABlock() override { std::set_new_handler(saved_); }

 private:
  std::new_handler saved_ = std::get_new_handler();
};

TEST_F(NoMemoryForABlock, ThrowsBadAllocWhenNoNewHandlerIsInstalled) {
  std::set_new_handler(nullptr);
  ScriptedPageMapper pages(0, 1);
  EXPECT_THROW(allocateHugePageBlock(pages), std::bad_alloc);
  EXPECT_EQ(pages.maps, 1);
}

int handlerCalls = 0;
void countCall() { ++handlerCalls; }

TEST_F(NoMemoryForABlock, TriesAgainAfterEachNewHandlerThatReturns) {
  handlerCalls = 0;
  std::set_new_handler(countCall);
  ScriptedPageMapper pages(0, 2);
  void* block = allocateHugePageBlock(pages);
  EXPECT_EQ(handlerCalls, 2);
  EXPECT_EQ(pages.maps, 3);
  EXPECT_EQ(block, pages.mapped);
}

// In a child whose address space may grow no further: 0 when the kernel's mapper answers
// null, 1 when it hands out anything else.
void mapWithNoMoreAddressSpace() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  limit.rlim_cur = 0;
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  _exit(systemPageMapper().map(2 * kHugePageBlockBytes) == nullptr ? 0 : 1);
}

// The kernel refuses a mapping with MAP_FAILED, which the block code must see as no memory.
TEST(SystemPageMapperDeathTest, AnswersNullWhenTheKernelHasNoMemory) {
  EXPECT_EXIT(mapWithNoMoreAddressSpace(), testing::ExitedWithCode(0), "");
}

}  // namespace
