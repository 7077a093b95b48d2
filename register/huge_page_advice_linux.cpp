// Transparent huge pages, asked for with madvise: in their "madvise" mode, the system's
// default here, only advised memory gets them.
#include <sys/mman.h>

#include "register/huge_page_advice.h"

void adviseHugePages(void* block, std::size_t bytes) { madvise(block, bytes, MADV_HUGEPAGE); }
