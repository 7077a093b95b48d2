// A descent writes a trace line at every entry it passes. Asking for an entry's children
// before that write lets the load of the next entry overlap with it, instead of following it,
// which matters once the tree no longer fits in the cache.
#pragma once

#include "register/employee_node.h"

inline void prefetchChildren([[maybe_unused]] const EmployeeNode& entry) {
#if defined(__GNUC__)  // GCC and Clang; elsewhere the loads simply are not overlapped
  __builtin_prefetch(entry.left);
  __builtin_prefetch(entry.right);
#endif
}
