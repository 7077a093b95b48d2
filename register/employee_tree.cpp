// Construction, insertion and rebalancing of the register.
#include "register/employee_tree.h"

#include <utility>

#include "register/name_order.h"
#include "register/prefetch.h"
#include "register/trace.h"

EmployeeTree::EmployeeTree(std::string categoryLabel, float ratePerHour)
    : label(std::move(categoryLabel)), payRate(ratePerHour) {}

float EmployeeTree::getPayRate() const { return payRate; }

// NOLINTNEXTLINE(performance-unnecessary-value-param): names are taken by value, see the header
bool EmployeeTree::insert(std::string fullName) {
  bool added = false;
  root = insert(fullName, root, added);
  return added;
}

EmployeeNode* EmployeeTree::insert(const std::string& key, EmployeeNode* subtree, bool& added) {
  if (subtree == nullptr) {
    traceLine("Inserted.");
    subtree = entries.create(key, 0);
    added = true;
  } else {
    prefetchChildren(*subtree);
    const int order = compareNames(subtree->name, key);
    if (order > 0) {
      traceLine("Went to the Left. ");
      subtree->left = insert(key, subtree->left, added);
      if (nodeHeight(subtree->left) - nodeHeight(subtree->right) == 2) {
        traceLine("Unbalanced on the tree left branch detected.");
        if (compareNames(key, subtree->left->name) < 0) {
          traceLine("Single left rotation applied.");
          subtree = singleLeftRotation(subtree);
        } else {
          traceLine("Double left rotation applied.");
          subtree = doubleLeftRotation(subtree);
        }
      }
    } else if (order < 0) {
      traceLine("Went to the right. ");
      subtree->right = insert(key, subtree->right, added);
      if (nodeHeight(subtree->right) - nodeHeight(subtree->left) == 2) {
        traceLine("Unbalanced on the tree right branch detected.");
        if (compareNames(key, subtree->right->name) > 0) {
          traceLine("Single right rotation applied.");
          subtree = singleRightRotation(subtree);
        } else {
          traceLine("Double right rotation applied.");
          subtree = doubleRightRotation(subtree);
        }
      }
    }
    // An equal name, live or deleted, changes nothing.
  }
  subtree->height = maxOf(nodeHeight(subtree->left), nodeHeight(subtree->right)) + 1;
  return subtree;
}

std::int32_t EmployeeTree::nodeHeight(const EmployeeNode* entry) {
  return entry == nullptr ? -1 : entry->height;
}

std::int32_t EmployeeTree::maxOf(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

// Each rotation is named after the side that is too tall and promotes that side's child. The
// demoted entry's height is computed first, from its new children.

EmployeeNode* EmployeeTree::singleLeftRotation(EmployeeNode* entry) {
  EmployeeNode* promoted = entry->left;
  entry->left = promoted->right;
  promoted->right = entry;
  entry->height = maxOf(nodeHeight(entry->left), nodeHeight(entry->right)) + 1;
  promoted->height = maxOf(nodeHeight(promoted->left), entry->height) + 1;
  return promoted;
}

EmployeeNode* EmployeeTree::singleRightRotation(EmployeeNode* entry) {
  EmployeeNode* promoted = entry->right;
  entry->right = promoted->left;
  promoted->left = entry;
  entry->height = maxOf(nodeHeight(entry->left), nodeHeight(entry->right)) + 1;
  promoted->height = maxOf(nodeHeight(promoted->right), entry->height) + 1;
  return promoted;
}

EmployeeNode* EmployeeTree::doubleLeftRotation(EmployeeNode* entry) {
  entry->left = singleRightRotation(entry->left);
  return singleLeftRotation(entry);
}

EmployeeNode* EmployeeTree::doubleRightRotation(EmployeeNode* entry) {
  entry->right = singleLeftRotation(entry->right);
  return singleRightRotation(entry);
}
