#include "console/name_entry.h"

#include <iostream>

#include "console/name_completion.h"
#include "console/stream_reads.h"
#include "output/output.h"
#include "terminal/terminal.h"

void trimSpaces(std::string& text) {
  const std::string::size_type last = text.find_last_not_of(' ');
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(' '));
}

void readEmployeeName(const EmployeeTree& employees, std::string& firstname,
                      std::string& lastname) {
  discardCharacter(std::cin);
  writeWholeLine("\n");
  // Through pipes and files nothing completes: the candidates are not even made.
  const bool completing = tabCompletes();
  if (completing) setCompletion(firstNameCandidates(employees));
  writePrompt("Enter employee first name: ");
  readLine(std::cin, firstname);
  trimSpaces(firstname);
  if (completing) setCompletion(lastNameCandidates(employees, firstname));
  writePrompt("Enter employee last name: ");
  readLine(std::cin, lastname);
  if (completing) setCompletion({});
  trimSpaces(lastname);
}

std::optional<std::string> readFullName(const EmployeeTree& employees) {
  std::string firstname;
  std::string lastname;
  readEmployeeName(employees, firstname, lastname);
  if (firstname.empty() || lastname.empty()) return std::nullopt;
  // The key is built in the first name's own buffer, which reading it has often left with
  // room to spare: a very long name is then never copied, and at most once otherwise.
  firstname.reserve(firstname.size() + 1 + lastname.size());
  firstname += ' ';
  firstname += lastname;
  return firstname;
}
