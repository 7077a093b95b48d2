// The keyed descents of the register: removal, search and the hours update.
#include "register/employee_tree.h"
#include "register/name_order.h"
#include "register/prefetch.h"
#include "register/trace.h"

// NOLINTNEXTLINE(performance-unnecessary-value-param): names are taken by value, see the header
bool EmployeeTree::remove(std::string fullName) {
  deleteFound = false;
  if (EmployeeNode* entry = findLive(fullName, root)) {
    traceLine(trace_text::kDeleted);
    deleteFound = true;
    entry->deleted = true;
  }
  return deleteFound;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): names are taken by value, see the header
EmployeeNode* EmployeeTree::search(std::string fullName) {
  foundEntry = findLive(fullName, root);
  if (foundEntry != nullptr) traceLine(trace_text::kSearched);
  return foundEntry;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): names are taken by value, see the header
EmployeeNode* EmployeeTree::updateHours(std::string fullName, std::int32_t hoursWorked) {
  foundEntry = findLive(fullName, root);
  if (foundEntry != nullptr) {
    traceLine(trace_text::kUpdated);
    foundEntry->hoursWorked = hoursWorked;
  }
  return foundEntry;
}

// One path down from `entry`, a direction line for every entry passed, also when the child
// moved to is absent. A deleted entry with the key ends the descent: no other entry can hold
// that name.
EmployeeNode* EmployeeTree::findLive(const std::string& key, EmployeeNode* entry) {
  while (entry != nullptr) {
    prefetchChildren(*entry);
    const int order = compareNames(entry->name, key);
    if (order == 0) return entry->deleted ? nullptr : entry;
    // The turn is taken by selecting, not by branching: a search for a name turns at random,
    // and a branch would be mispredicted at every other entry passed.
    const bool toLeft = order > 0;
    traceLine(trace_text::kLookupTurns[toLeft]);
    entry = toLeft ? entry->left : entry->right;
  }
  return nullptr;
}
