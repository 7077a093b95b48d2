/*
 * Runs each operation on the tree and on the map, then compares the outcomes. Insert, remove,
 * search and updateHours return a disagreement at once and otherwise have checked walk the whole
 * tree, so a broken invariant shows right after the operation that left it. A removed name stays
 * in the map with its mark set, and live hides it. The report's expected text takes its names from
 * the tree but hours and marks from the map.
 */
#include "register/testing/checked_register.h"

#include <iostream>
#include <sstream>

#include "register/pay.h"
#include "register/testing/employee_tree_inspector.h"

CheckedRegister::Entry* CheckedRegister::live(const std::string& name) {
  const auto found = model_.find(name);
  return found == model_.end() || found->second.deleted ? nullptr : &found->second;
}

std::string CheckedRegister::checked(std::string fault) const {
  if (!fault.empty()) return fault;
  return findInvariantViolation(EmployeeTreeInspector::root(tree_));
}

std::string CheckedRegister::apply(Operation operation, const std::string& name,
                                   std::int32_t hours) {
  switch (operation) {
    case Operation::insert:
      return insert(name);
    case Operation::remove:
      return remove(name);
    case Operation::search:
      return search(name);
    case Operation::updateHours:
      return updateHours(name, hours);
    case Operation::report:
      return report();
  }
  // Reached only with a value outside the enumeration, such as a number cast to Operation.
  return "unknown operation";
}

std::string CheckedRegister::insert(const std::string& name) {
  // try_emplace leaves a name already in the map as it is, even one marked deleted, so inserting a
  // removed name again must answer false and does not revive it.
  const bool isNew = model_.try_emplace(name).second;
  return checked(tree_.insert(name) == isNew ? "" : "insert disagrees for " + name);
}

std::string CheckedRegister::remove(const std::string& name) {
  Entry* entry = live(name);
  if (entry != nullptr) entry->deleted = true;
  return checked(tree_.remove(name) == (entry != nullptr) ? "" : "remove disagrees for " + name);
}

std::string CheckedRegister::search(const std::string& name) {
  const Entry* entry = live(name);
  const EmployeeNode* found = tree_.search(name);
  if ((found != nullptr) != (entry != nullptr)) return "search disagrees for " + name;
  // Both pointers are null or neither is at this point, so a found node guarantees an entry to
  // compare hours with.
  if (found != nullptr && (found->name != name || found->hoursWorked != entry->hours)) {
    return "search found the wrong entry for " + name;
  }
  return checked("");
}

std::string CheckedRegister::updateHours(const std::string& name, std::int32_t hours) {
  Entry* entry = live(name);
  if (entry != nullptr) entry->hours = hours;
  const EmployeeNode* updated = tree_.updateHours(name, hours);
  if ((updated != nullptr) != (entry != nullptr)) return "updateHours disagrees for " + name;
  if (updated != nullptr && updated->hoursWorked != hours) return "hours not set for " + name;
  return checked("");
}

std::size_t CheckedRegister::expectedReport(const EmployeeNode* entry, std::string& lines) const {
  if (entry == nullptr) return 0;
  std::size_t added = 0;
  const auto modelled = model_.find(entry->name);
  // A deleted entry adds no line, yet the walk goes on to its children, since live entries can
  // hang below it.
  if (modelled != model_.end() && !modelled->second.deleted) {
    std::ostringstream line;
    line << entry->name << " | " << modelled->second.hours << " | "
         << payFor(modelled->second.hours, kPayRate) << "\n";
    lines += line.str();
    added = 1;
  }
  return added + expectedReport(entry->left, lines) + expectedReport(entry->right, lines);
}

std::string CheckedRegister::report() {
  std::ostringstream written;
  std::streambuf* const saved = std::cout.rdbuf(written.rdbuf());
  tree_.displayReport();
  std::cout.rdbuf(saved);

  std::string expected = "<Employee name> | <Hours Worked> | <Total Pay>\n";
  const std::size_t listed = expectedReport(EmployeeTreeInspector::root(tree_), expected);
  std::size_t live = 0;
  for (const auto& [name, entry] : model_) live += entry.deleted ? 0 : 1;
  // A live name that the tree has lost adds nothing to the expected text, so only the count
  // reveals it: three live names with two met in the tree give 2 against 3.
  if (listed != live) return "the tree holds other live entries than the model";
  return written.str() == expected ? "" : "report disagrees:\n" + written.str();
}
