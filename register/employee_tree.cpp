// Construction, insertion and rebalancing of the register.
#include "register/employee_tree.h"

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#include "register/name_order.h"
#include "register/prefetch.h"
#include "register/trace.h"

EmployeeTree::EmployeeTree(std::string categoryLabel, float ratePerHour)
    : label(std::move(categoryLabel)), payRate(ratePerHour) {}

float EmployeeTree::getPayRate() const { return payRate; }

// NOLINTNEXTLINE(performance-unnecessary-value-param): names are taken by value, see the header
bool EmployeeTree::insert(std::string fullName) {
  // The links followed on the way down, the root's first. A register of n entries is at most
  // 1.44 log2(n + 2) tall, so a path through the most entries a size_t can count is well within
  // one and a half links per bit.
  constexpr std::size_t kLongestPath = 3 * std::numeric_limits<std::size_t>::digits / 2 + 2;
  std::array<EmployeeNode**, kLongestPath> path;
  std::size_t depth = 0;
  EmployeeNode** link = &root;
  while (EmployeeNode* const entry = *link) {
    prefetchChildren(*entry);
    const int order = compareNames(entry->name, fullName);
    if (order == 0) return false;  // live or deleted, the name is taken
    // Selected, not branched on, as in the lookups (employee_tree_lookup.cpp).
    const bool toLeft = order > 0;
    traceLine(trace_text::kInsertionTurns[toLeft]);
    path[depth++] = link;
    link = toLeft ? &entry->left : &entry->right;
  }
  traceLine(trace_text::kInserted);
  *link = entries.create(std::move(fullName), 0);
  const std::string& key = (*link)->name;

  // Back up the path, each entry one taller than before, until one keeps its height (and so do
  // the entries above it) or is two taller on the side just grown: one rotation there gives
  // that subtree back the height it had, and nothing above changes.
  while (depth > 0) {
    EmployeeNode** const subtreeLink = path[--depth];
    EmployeeNode* const subtree = *subtreeLink;
    const std::int32_t leftHeight = nodeHeight(subtree->left);
    const std::int32_t rightHeight = nodeHeight(subtree->right);
    if (leftHeight - rightHeight == 2) {
      traceLine(trace_text::kLeftUnbalanced);
      if (compareNames(key, subtree->left->name) < 0) {
        traceLine(trace_text::kSingleLeftRotation);
        *subtreeLink = singleLeftRotation(subtree);
      } else {
        traceLine(trace_text::kDoubleLeftRotation);
        *subtreeLink = doubleLeftRotation(subtree);
      }
      break;
    }
    if (rightHeight - leftHeight == 2) {
      traceLine(trace_text::kRightUnbalanced);
      if (compareNames(key, subtree->right->name) > 0) {
        traceLine(trace_text::kSingleRightRotation);
        *subtreeLink = singleRightRotation(subtree);
      } else {
        traceLine(trace_text::kDoubleRightRotation);
        *subtreeLink = doubleRightRotation(subtree);
      }
      break;
    }
    const std::int32_t height = maxOf(leftHeight, rightHeight) + 1;
    if (height == subtree->height) break;
    subtree->height = height;
  }
  return true;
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
