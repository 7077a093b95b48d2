// The payroll report of the register.
#include "output/output.h"
#include "register/employee_tree.h"
#include "register/pay.h"

void EmployeeTree::displayReport() const {
  writeWholeLine("<Employee name> | <Hours Worked> | <Total Pay>\n");
  displayReport(root);
}

// Pre-order: an entry, then its left subtree, then its right one. A deleted entry writes no
// line, but the live entries below it are still listed in their places.
void EmployeeTree::displayReport(const EmployeeNode* entry) const {
  if (entry == nullptr) return;
  if (!entry->deleted) {
    writeLine(Name{entry->name}, " | ", entry->hoursWorked, " | ",
              payFor(entry->hoursWorked, payRate));
  }
  displayReport(entry->left);
  displayReport(entry->right);
}
