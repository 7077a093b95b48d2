// Text as a terminal should show it, never obey it: the visible form of a name.
//
// The C0 controls but TAB, and DEL, are shown in caret notation ("^[" for ESC, "^M" for CR,
// "^?" for DEL); the C1 controls (U+0080 to U+009F, as UTF-8) and every byte that is not part
// of a valid UTF-8 sequence are shown as their hex value in angle brackets ("<9B>"). The
// bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069), which
// would reorder the rest of the line, the line and paragraph separators (U+2028, U+2029), and
// the invisible U+200B, U+2060 and U+FEFF are shown as their code point ("<U+202E>"). Other valid
// UTF-8 text, accents, emoji, the directional marks and the joiners included, and TAB stay as
// they are.
#pragma once

#include <string>
#include <string_view>

// Whether `text` is shown as it is: printable ASCII and TAB alone.
bool isPlainText(std::string_view text);

// Appends the visible form of `text` to `shown`.
void appendVisibleForm(std::string_view text, std::string& shown);
