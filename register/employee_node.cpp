/*
 * Builds an unlinked, live leaf, taking over the key's string.
 */
#include "register/employee_node.h"

#include <utility>

EmployeeNode::EmployeeNode(std::string key, std::int32_t hours)
    : name(std::move(key)), hoursWorked(hours) {}
