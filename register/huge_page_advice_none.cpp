// Systems where the program asks for no huge pages.
#include "register/huge_page_advice.h"

void adviseHugePages(void* /*block*/, std::size_t /*bytes*/) {}
