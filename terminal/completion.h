// What Tab completes at a prompt. The line editor (terminal/line_editor.h) asks it for the
// candidates of the text before the cursor; whoever knows what the prompt asks for (the console,
// which knows the register) answers.
#pragma once

#include <functional>
#include <string_view>

// Tells `take` each candidate for `typed`, the text before the cursor, in the order they are to
// be listed, until `take` returns false. Every candidate begins with `typed`. Empty: the prompt
// completes nothing.
using CompletionCandidates = std::function<void(
    std::string_view typed, const std::function<bool(std::string_view candidate)>& take)>;
