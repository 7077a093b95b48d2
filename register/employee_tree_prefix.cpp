// The register's names by their beginning: a read-only walk of the tree, for completion.
#include "register/employee_tree.h"
#include "register/name_order.h"

void EmployeeTree::visitNamesBeginningWith(
    std::string_view prefix, std::string_view from,
    const std::function<bool(std::string_view)>& visit) const {
  visitNamesBeginningWith(root, prefix, from, visit);
}

// In order, within the run of names that begin with `prefix` and sort at or after `from`: an
// entry whose name sorts before the run has all of its left subtree before it too, one after
// the run all of its right subtree after it. False once `visit` has asked to stop.
bool EmployeeTree::visitNamesBeginningWith(const EmployeeNode* entry, std::string_view prefix,
                                           std::string_view from,
                                           const std::function<bool(std::string_view)>& visit) {
  while (entry != nullptr) {
    const int order = compareNames(std::string_view(entry->name).substr(0, prefix.size()), prefix);
    if (order < 0 || (order == 0 && compareNames(entry->name, from) < 0)) {
      entry = entry->right;
    } else if (order > 0) {
      entry = entry->left;
    } else {
      if (!visitNamesBeginningWith(entry->left, prefix, from, visit)) return false;
      if (!entry->deleted && !visit(entry->name)) return false;
      entry = entry->right;
    }
  }
  return true;
}
