// Test support: a look inside a register, which its public interface does not give.
#pragma once

#include <string>

#include "register/employee_tree.h"

struct EmployeeTreeInspector {
  static const EmployeeNode* root(const EmployeeTree& tree) { return tree.root; }
};

// The shape below `entry` as text: "name:height(left,right)" with "-" for an absent child and
// "*" after the name of a deleted entry, a leaf written as "name:0".
std::string describeShape(const EmployeeNode* entry);

// An empty string when order, uniqueness, heights and balance hold below `entry`, otherwise a
// description of the first violation found.
std::string findInvariantViolation(const EmployeeNode* entry);
