// Random operations applied to a register and to a plain model of it must agree, and the
// tree's invariants must hold after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "register/employee_tree.h"
#include "register/employee_tree_inspector.h"
#include "tests/support/stdout_capture.h"

namespace {

struct ModelEntry {
  std::int32_t hours = 0;
  bool deleted = false;
};

TEST(RegisterProperty, AgreesWithAModelAndKeepsItsInvariants) {
  std::mt19937 random(20261222);
  // Few distinct names, so that repeats, deleted names and misses are common.
  std::uniform_int_distribution<int> nameIndex(0, 400);
  std::uniform_int_distribution<int> operation(0, 3);
  std::uniform_int_distribution<std::int32_t> hours(0, 100000);

  EmployeeTree tree("Factory", 5.0F);
  std::map<std::string, ModelEntry> model;
  StdoutCapture out;

  for (int step = 0; step < 5000; ++step) {
    const std::string name = "Emp " + std::to_string(nameIndex(random));
    const auto known = model.find(name);
    const bool live = known != model.end() && !known->second.deleted;
    switch (operation(random)) {
      case 0:
        ASSERT_EQ(tree.insert(name), known == model.end()) << name;
        model.try_emplace(name);
        break;
      case 1:
        ASSERT_EQ(tree.remove(name), live) << name;
        if (live) known->second.deleted = true;
        break;
      case 2: {
        const EmployeeNode* found = tree.search(name);
        ASSERT_EQ(found != nullptr, live) << name;
        if (live) {
          EXPECT_EQ(found->name, name);
          EXPECT_EQ(found->hoursWorked, known->second.hours);
        }
        break;
      }
      default: {
        const std::int32_t newHours = hours(random);
        const EmployeeNode* updated = tree.updateHours(name, newHours);
        ASSERT_EQ(updated != nullptr, live) << name;
        if (live) {
          EXPECT_EQ(updated->hoursWorked, newHours);
          known->second.hours = newHours;
        }
      }
    }
    ASSERT_EQ(findInvariantViolation(EmployeeTreeInspector::root(tree)), "") << "step " << step;
    out.take();
  }
}

}  // namespace
