// Test support: names each case of a parameterized test after its `title` field, or after the
// signal it is.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

struct CaseTitle {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& testCase) const {
    return testCase.param.title;
  }
};

struct SignalTitle {
  std::string operator()(const testing::TestParamInfo<int>& signalCase) const {
    return sigabbrev_np(signalCase.param);
  }
};
