// Test support: a register beside a plain model of it (a map of names to hours and deletion
// marks). Every operation is applied to both; the result says where they disagree, or which of
// the tree's invariants no longer holds, and is empty when all is well.
//
// The report is read back from std::cout, which it swaps for a buffer of its own meanwhile; the
// other operations leave their trace wherever std::cout writes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "register/employee_tree.h"

class CheckedRegister {
 public:
  enum class Operation { insert, remove, search, updateHours, report };
  static constexpr int kOperations = 5;

  // One of the operations below; `name` is not used by the report, `hours` only by
  // updateHours.
  std::string apply(Operation operation, const std::string& name, std::int32_t hours);

  std::string insert(const std::string& name);
  std::string remove(const std::string& name);
  std::string search(const std::string& name);
  std::string updateHours(const std::string& name, std::int32_t hours);
  // The report must list the model's live entries, with their hours and pay, in the pre-order
  // of the tree's shape.
  std::string report();

 private:
  struct Entry {
    std::int32_t hours = 0;
    bool deleted = false;
  };

  // The model's live entry of that name, or null.
  Entry* live(const std::string& name);
  // `fault`, or else the first broken invariant of the tree.
  std::string checked(std::string fault) const;
  // Adds the report's lines for the live entries below `entry`, from the model; returns how
  // many it added.
  std::size_t expectedReport(const EmployeeNode* entry, std::string& lines) const;

  static constexpr float kPayRate = 5.0F;
  EmployeeTree tree_{"Checked", kPayRate};
  std::map<std::string, Entry> model_;
};
