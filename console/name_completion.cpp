#include "console/name_completion.h"

#include <string_view>
#include <utility>

CompletionCandidates firstNameCandidates(const EmployeeTree& employees) {
  return [&employees](std::string_view typed, const std::function<bool(std::string_view)>& take) {
    // The names of one candidate follow each other: those that go on past it with a space (a
    // name typed at a terminal holds no byte below the space). After each, the walk starts
    // again past them all, so a candidate costs one descent however many names share it.
    std::string from;
    for (bool more = true; more;) {
      std::string candidate;
      employees.visitNamesBeginningWith(typed, from, [&](std::string_view name) {
        candidate.assign(name.substr(0, name.find(' ', typed.size())));
        return false;
      });
      if (candidate.empty()) return;
      more = take(candidate);
      from = candidate + '!';  // the first text after every "candidate ..."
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
