// Test support: names each case of a parameterized test after its `title` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseTitle {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& testCase) const {
    return testCase.param.title;
  }
};
