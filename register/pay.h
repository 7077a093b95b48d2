// The pay of an employee: hours worked times the category's hourly rate.
#pragma once

#include <cstdint>

// The exact product, rounded once to single precision. For 32-bit hours and the category
// rates the product is exact in double precision, so only the final conversion rounds.
inline float payFor(std::int32_t hoursWorked, float payRate) {
  return static_cast<float>(static_cast<double>(hoursWorked) * static_cast<double>(payRate));
}
