// A hint to the system that a block of memory is best backed by huge pages, so that walking a
// large register takes fewer page-table misses. Only a hint: where the system has no huge
// pages, or refuses, nothing changes. One file a platform implements it.
#pragma once

#include <cstddef>

void adviseHugePages(void* block, std::size_t bytes);
