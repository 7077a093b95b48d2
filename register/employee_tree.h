// The register of one employee category: its label, its hourly pay rate and its employees,
// held in a height-balanced (AVL) binary search tree keyed by full name.
//
// Invariants between operations:
//  - order: every name in an entry's left subtree sorts before the entry's name, every name in
//    its right subtree after it (std::string::compare: bytes as unsigned values, case-sensitive,
//    a proper prefix first);
//  - uniqueness: no two entries hold equal names, deleted ones included;
//  - heights: every entry's height is one more than its taller child's, an absent child
//    counting -1;
//  - balance: at every entry the two subtrees' heights differ by at most 1.
//
// Removal only marks an entry deleted: a deleted entry keeps its place, routes descents and
// counts in heights and balancing, and still holds its name, which therefore cannot be added
// again. Lookups, the hours update, removal and the report pass over it. Entries never move in
// memory, so a returned pointer stays valid for the register's whole life.
//
// Every operation traces its steps on standard output, a line at a time, each line flushed.
// The register is used from one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "register/employee_node.h"
#include "register/entry_arena.h"

class EmployeeTree {
 public:
  EmployeeTree(std::string categoryLabel, float ratePerHour);

  // The entries belong to the register's arena: a copy would share them.
  EmployeeTree(const EmployeeTree&) = delete;
  EmployeeTree& operator=(const EmployeeTree&) = delete;

  float getPayRate() const;

  // The operations take names by value: callers hand over names they no longer need.

  // Adds a live entry with 0 hours. Returns false, changing nothing, when an entry of that
  // name exists already, live or deleted.
  bool insert(std::string fullName);

  // Marks the live entry of that name deleted. Returns false when there is none.
  bool remove(std::string fullName);

  // The live entry of that name, or null.
  EmployeeNode* search(std::string fullName);

  // Sets the hours of the live entry of that name and returns it, or returns null when there
  // is none. The hours are stored as given.
  EmployeeNode* updateHours(std::string fullName, std::int32_t hoursWorked);

  // Writes the header and one line per live entry, in pre-order of the tree.
  void displayReport() const;

  // Tells `visit` the name of each live entry that begins with `prefix` and sorts at or after
  // `from`, in the register's order, until it returns false. These names lie in one run of the
  // order, so the walk passes the entries of one path down and those of the run (deleted ones
  // included), and no other. It is no operation of the register's: it writes no trace and
  // changes nothing.
  void visitNamesBeginningWith(std::string_view prefix, std::string_view from,
                               const std::function<bool(std::string_view)>& visit) const;

 private:
  static std::int32_t nodeHeight(const EmployeeNode* entry);
  static std::int32_t maxOf(std::int32_t a, std::int32_t b);
  static EmployeeNode* singleLeftRotation(EmployeeNode* entry);
  static EmployeeNode* singleRightRotation(EmployeeNode* entry);
  static EmployeeNode* doubleLeftRotation(EmployeeNode* entry);
  static EmployeeNode* doubleRightRotation(EmployeeNode* entry);

  static EmployeeNode* findLive(const std::string& key, EmployeeNode* entry);
  void displayReport(const EmployeeNode* entry) const;
  static bool visitNamesBeginningWith(const EmployeeNode* entry, std::string_view prefix,
                                      std::string_view from,
                                      const std::function<bool(std::string_view)>& visit);

  EntryArena entries;  // first, so that it outlives the links into it
  std::string label;
  float payRate;
  bool deleteFound = false;
  EmployeeNode* root = nullptr;
  EmployeeNode* foundEntry = nullptr;

  friend struct EmployeeTreeInspector;  // tests look at the shape
};
