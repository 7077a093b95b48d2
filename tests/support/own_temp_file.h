// Test support: a path under the tests' temporary folder that is this process's alone, so that
// two suites run at once on one machine never write the same file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string ownTempFile(const std::string& name) {
  return testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}
