// One employee entry of a category register: a plain record linked into the register's tree.
//
// The register creates entries and owns them in its arena; the menus read an entry's
// fields directly through the pointers the register hands out. An entry is never moved or
// freed while its register lives, and `name`, its key, never changes after construction.
#pragma once

#include <cstdint>
#include <string>

struct EmployeeNode {
  EmployeeNode(std::string key, std::int32_t hours);

  std::string name;
  std::int32_t hoursWorked;
  std::int32_t height = 0;  // of the subtree rooted here; a leaf has 0
  EmployeeNode* left = nullptr;
  EmployeeNode* right = nullptr;
  bool deleted = false;  // set once by removal, never cleared
};
