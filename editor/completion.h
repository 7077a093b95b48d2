// What Tab completes at a prompt, and how: the line editor (editor/line_editor.h) and the
// Windows console's line input (terminal/windows_io.h) ask the prompt's candidates for the text
// before the cursor; whoever knows what the prompt asks for (the console, which knows the
// register) answers. Both complete as readline does: one candidate takes the text's place;
// several make it their longest common beginning, cut back to a whole character; a second Tab
// in a row lists them in columns that fit the width, each in its visible form, after asking
// completionQuestion() when the list would not fit the screen.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Tells `take` each candidate for `typed`, the text before the cursor, in the order they are to
// be listed, until `take` returns false. Every candidate begins with `typed`. Empty: the prompt
// completes nothing.
using CompletionCandidates = std::function<void(
    std::string_view typed, const std::function<bool(std::string_view candidate)>& take)>;

// What a Tab makes of `typed`: the text it adds after it, and the count of candidates. That
// count is exact with `countAll`; without it, the candidates are asked for as they are needed,
// and a text found ambiguous at once stops at the second (a count of 2). REQUIRES: candidates
// that are not empty.
struct TabCompletion {
  std::string added;
  std::size_t count = 0;
};
TabCompletion completeText(const CompletionCandidates& candidates, std::string_view typed,
                           bool countAll);

// The candidates listed in columns for a screen `width` columns wide, each row ended by LF, when
// they fit the rows below the prompt's of a screen `rows` high; empty when they would not (or
// there are none).
std::string listCandidatesThatFit(const CompletionCandidates& candidates, std::string_view typed,
                                  std::size_t count, std::size_t width, std::size_t rows);

// All the candidates listed, whatever their rows.
std::string listCandidates(const CompletionCandidates& candidates, std::string_view typed,
                           std::size_t width);

// The question before a list longer than the screen, and whether a key's text answers yes.
std::string completionQuestion(std::size_t count);
bool answersYes(std::string_view keyText);
