// What the terminal layer writes, the same on every platform.
#pragma once

// ESC[H (cursor home), ESC[2J (clear the screen), ESC[3J (clear the scroll-back).
constexpr const char* kClearSequence = "\x1b[H\x1b[2J\x1b[3J";
constexpr const char* kWaitPrompt = "Press any key to continue . . .";
