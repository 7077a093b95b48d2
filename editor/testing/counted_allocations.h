// Test support: the bytes a test program has allocated with operator new and not yet freed.
// Linked into a program, counted_allocations.cpp replaces its operator new and delete with
// ones that count them.
#pragma once

#include <cstddef>

std::size_t liveAllocatedBytes();
