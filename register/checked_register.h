// Test support: a register beside a plain model of it (a map of names to hours and deletion
// marks). Every operation is applied to both; the result says where they disagree, or which of
// the tree's invariants no longer holds, and is empty when all is well.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "register/employee_tree.h"

class CheckedRegister {
 public:
  enum class Operation { insert, remove, search, updateHours };

  // One of the four operations below; `hours` is used by updateHours alone.
  std::string apply(Operation operation, const std::string& name, std::int32_t hours);

  std::string insert(const std::string& name);
  std::string remove(const std::string& name);
  std::string search(const std::string& name);
  std::string updateHours(const std::string& name, std::int32_t hours);

 private:
  struct Entry {
    std::int32_t hours = 0;
    bool deleted = false;
  };

  // The model's live entry of that name, or null.
  Entry* live(const std::string& name);
  // `fault`, or else the first broken invariant of the tree.
  std::string checked(std::string fault) const;

  EmployeeTree tree_{"Checked", 5.0F};
  std::map<std::string, Entry> model_;
};
