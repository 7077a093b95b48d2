#include "console/name_completion.h"

#include <string_view>
#include <utility>

CompletionCandidates firstNameCandidates(const EmployeeTree& employees) {
  return [&employees](std::string_view typed, const std::function<bool(std::string_view)>& take) {
    // The names of one candidate follow each other: those that go on past it with a space (a
    // name typed at a terminal holds no byte below the space). A long run of them is passed by
    // a descent to the first name after them all, so that a candidate costs a few steps of the
    // walk and at most one descent, however many names share it.
    constexpr int kRunWalked = 8;
    std::string from;
    std::string taken;
    for (bool runPassed = true; runPassed;) {
      runPassed = false;
      int repeats = 0;
      employees.visitNamesBeginningWith(typed, from, [&](std::string_view name) {
        const std::string_view candidate = name.substr(0, name.find(' ', typed.size()));
        if (candidate == taken) {
          runPassed = ++repeats == kRunWalked;
          return !runPassed;
        }
        repeats = 0;
        taken.assign(candidate);
        return take(candidate);
      });
      from = taken + '!';  // the first text after every "candidate ..."
    }
  };
}

CompletionCandidates lastNameCandidates(const EmployeeTree& employees, std::string firstName) {
  return [&employees, first = std::move(firstName) + ' '](
             std::string_view typed, const std::function<bool(std::string_view)>& take) {
    const std::string prefix = first + std::string(typed);
    employees.visitNamesBeginningWith(
        prefix, {}, [&](std::string_view name) { return take(name.substr(first.size())); });
  };
}
