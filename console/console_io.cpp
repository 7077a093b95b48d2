/*
 * Reads the dialogue's numbers from std::cin and, after bad input, makes the stream usable again
 * for the next read.
 */
#include "console/console_io.h"

#include <cctype>
#include <iostream>

#include "console/stream_reads.h"
#include "output/output.h"

namespace {

void discardRestOfLine() {
  // A stream in a failed state refuses further reads, so the state is cleared before discarding.
  std::cin.clear();
  discardLine(std::cin);
}

}  // namespace

std::optional<std::int32_t> readChoice() {
  std::int32_t choice = 0;
  if (readNumber(std::cin, choice)) return choice;
  // Tested before discardRestOfLine, whose clear would erase the end-of-input state.
  if (std::cin.eof()) return 0;
  discardRestOfLine();
  writeWholeLine("Error: Invalid choice, please enter a number.\n");
  return std::nullopt;
}

std::optional<std::int32_t> readHours() {
  std::int32_t hoursWorked = 0;
  if (readNumber(std::cin, hoursWorked)) {
    const auto next = peekCharacter(std::cin);
    if (next == std::istream::traits_type::eof() || std::isspace(next) != 0) return hoursWorked;
  }
  if (!std::cin.eof()) discardRestOfLine();
  return std::nullopt;
}
