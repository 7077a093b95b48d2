// Random operations applied to a register and to a plain model of it must agree, and the
// tree's invariants must hold after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "register/testing/checked_register.h"
#include "tests/support/stdout_capture.h"

namespace {

TEST(RegisterProperty, AgreesWithAModelAndKeepsItsInvariants) {
  std::mt19937 random(20261222);
  // Few distinct names, so that repeats, deleted names and misses are common.
  std::uniform_int_distribution<int> nameIndex(0, 400);
  std::uniform_int_distribution<int> operation(0, CheckedRegister::kOperations - 1);
  std::uniform_int_distribution<std::int32_t> hours(0, 100000);

  CheckedRegister employees;
  StdoutCapture out;
  for (int step = 0; step < 5000; ++step) {
    const std::string name = "Emp " + std::to_string(nameIndex(random));
    const auto kind = static_cast<CheckedRegister::Operation>(operation(random));
    const std::string fault = employees.apply(kind, name, hours(random));
    ASSERT_EQ(fault, "") << "step " << step;
    out.take();
  }
}

}  // namespace
