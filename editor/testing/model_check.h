// Test support: LineEditor held to the model of editor/testing/line_model.h, key by key, with
// the screen it draws on (editor/testing/terminal_screen.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Two keys that no keyboard sends: the terminal resized to the next of the widths 80, 20, 7, 3,
// 2 and 1, and a stop and continue from the shell.
extern const std::string kResize;
extern const std::string kStop;

// The keys the checks type: every key of the README's table, a resize and a stop, and text of
// ASCII, letters with accents, combining marks, wide characters, flags' halves, a joiner, a
// bidi control and, where `withInvalidBytes`, bytes that are not UTF-8 and a character's bytes
// typed apart.
std::vector<std::string> modelKeys(bool withInvalidBytes);

// `keys`, each one key's bytes, typed at prompts on a screen `width` columns wide and `rows`
// high into a LineEditor and the model, a new prompt after each Enter or end of input, the
// history going on. After every key: the line's bytes are the model's; the line is valid UTF-8
// unless a key typed a byte that is not; the screen shows exactly the prompt and the line's
// visible forms laid out at the width, and the question below them while it waits, with the
// cursor on the model's cell and nothing below. Returns what differed first, with the keys up
// to it; empty when nothing did.
std::string differenceFromTheModel(const std::vector<std::string>& keys, std::size_t width,
                                   std::size_t rows);

// `count` keys of modelKeys(withInvalidBytes), picked by a generator seeded with `seed`; Tab
// now and then comes twice in a row, and a combining mark 130 times, a character of over 255
// bytes.
std::vector<std::string> randomKeys(std::uint32_t seed, std::size_t count, bool withInvalidBytes);
