// What Tab completes at the name prompts of a category's options: the names of its register
// that a search would find, read from the register without a trace (register/employee_tree.h).
#pragma once

#include <string>

#include "editor/completion.h"
#include "register/employee_tree.h"

// At the first-name prompt: the live names that begin with the text, each up to the end of the
// word the text reaches into ("Mary Ann Lee" gives "Mary" for "Ma", "Mary Ann" for "Mary "),
// each once. The register must outlive the candidates.
CompletionCandidates firstNameCandidates(const EmployeeTree& employees);

// At the last-name prompt, after `firstName`: the rest of each live name that begins with the
// first name, a space and the text.
CompletionCandidates lastNameCandidates(const EmployeeTree& employees, std::string firstName);
