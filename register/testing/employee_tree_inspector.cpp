/*
 * Reads a tree without changing it, either spelling out its shape or checking its rules. The check
 * goes down with the bounds set by the ancestors' names and comes back up with heights counted
 * afresh, stopping at the first fault. Faults in the left subtree are thus reported before those
 * in the right, and both before a wrong height or balance at the entry itself.
 */
#include "register/testing/employee_tree_inspector.h"

#include <cstdlib>

std::string describeShape(const EmployeeNode* entry) {
  if (entry == nullptr) return "-";
  std::string text =
      entry->name + (entry->deleted ? "*" : "") + ":" + std::to_string(entry->height);
  if (entry->left != nullptr || entry->right != nullptr) {
    text += "(" + describeShape(entry->left) + "," + describeShape(entry->right) + ")";
  }
  return text;
}

namespace {

// Checks the subtree whose names must lie strictly between `low` and `high` (null: unbounded)
// and stores its height.
std::string check(const EmployeeNode* entry, const std::string* low, const std::string* high,
                  int& height) {
  if (entry == nullptr) {
    // An absent child counts as -1, so a leaf gets 0. An entry with one leaf child compares 0 with
    // -1 and passes; a chain of three compares 1 with -1 and is unbalanced.
    height = -1;
    return {};
  }
  // An equal name fails too, which catches duplicates. Bounds reach past the parent: below M's
  // left child F, a right child T is above F but not below M.
  if ((low != nullptr && entry->name.compare(*low) <= 0) ||
      (high != nullptr && entry->name.compare(*high) >= 0)) {
    return "order or uniqueness broken at " + entry->name;
  }
  int leftHeight = 0;
  int rightHeight = 0;
  if (std::string fault = check(entry->left, low, &entry->name, leftHeight); !fault.empty()) {
    return fault;
  }
  if (std::string fault = check(entry->right, &entry->name, high, rightHeight); !fault.empty()) {
    return fault;
  }
  height = (leftHeight > rightHeight ? leftHeight : rightHeight) + 1;
  if (entry->height != height) return "stored height wrong at " + entry->name;
  if (std::abs(leftHeight - rightHeight) > 1) return "unbalanced at " + entry->name;
  return {};
}

}  // namespace

std::string findInvariantViolation(const EmployeeNode* entry) {
  int height = 0;
  return check(entry, nullptr, nullptr, height);
}
