// Test support: the program the end-to-end tests run. It is this build's own program unless
// the environment's CARROWICK_PROGRAM names another build of the same sources (one made with
// another compiler or standard library), so those tests can check that build too.
#pragma once

#include <cstdlib>
#include <string>

inline std::string programUnderTest() {
  const char* chosen = std::getenv("CARROWICK_PROGRAM");  // NOLINT(concurrency-mt-unsafe)
  return chosen != nullptr && *chosen != '\0' ? chosen : CARROWICK_BUILT_PROGRAM;
}
