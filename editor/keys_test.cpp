/*
 * Feeds short byte strings to decodeKey() and checks how many bytes it takes and which kind of key
 * it reports. Two tables carry most of the cases: OneKey decodes input with another key's byte
 * behind it while more may still come, and StartOfAKey decodes the same unfinished input twice,
 * first while more may come and then when nothing can. Both use the editing characters in
 * kTerminal. The single tests cover other settings of those characters, none set among them, and a
 * character cut short.
 */
#include "editor/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/case_title.h"

namespace {

// One row of the OneKey table. A row may hold more than one key, and then `kind` and `length`
// describe the first alone: EscapeBeforeAnArrow has four bytes and a length of 1, because the
// second ESC begins a key of its own.
struct KeyCase {
  std::string title;
  std::string bytes;  // the key, then "z", the next key's
  KeyKind kind;
  std::size_t length;
};

// The terminal's own editing characters, as `stty erase ^O kill ^] werase ^^` sets them.
const EditingCharacters kTerminal{0x0F, 0x1D, 0x1E};

class OneKey : public testing::TestWithParam<KeyCase> {};

// Passing false for `complete` means a decoder that waited for more input would return 0 and fail
// here, so these rows also prove that a finished key is reported at once.
TEST_P(OneKey, IsTakenWholeAndNothingAfterIt) {
  Key key;
  // The added "z" ends what could otherwise still grow: a carriage return is seen not to be
  // followed by a line feed, and the two bytes of LeadCutByALetter can no longer become a
  // character. The string needs a name because key.bytes is a view into it and is read after the
  // call.
  const std::string bytes = GetParam().bytes + "z";
  EXPECT_EQ(decodeKey(bytes, false, kTerminal, key), GetParam().length);
  EXPECT_EQ(key.kind, GetParam().kind);
  EXPECT_EQ(key.bytes, bytes.substr(0, GetParam().length));
}

// The lengths follow from where the decoder stops. For F8 it skips "19" after ESC [, meets the
// final "~" at index 4 and takes 5 bytes. In SequenceCutByAControl the carriage return at index 3
// is no final byte, so 3 bytes are taken and the return is left to be Enter. In AnIntermediateByte
// the space lies in the range skipped before a final byte, so "q" ends the sequence at 5.
// AltAndAnAccentedLetter is ESC plus a whole two-byte character, hence 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, OneKey,
    testing::Values(
        KeyCase{"Letter", "a", KeyKind::text, 1},
        KeyCase{"TwoByteUtf8", "\xc3\xa9", KeyKind::text, 2},
        KeyCase{"ThreeByteUtf8", "\xe5\xb1\xb1", KeyKind::text, 3},
        KeyCase{"FourByteUtf8", "\xf0\x9f\x98\x80", KeyKind::text, 4},
        KeyCase{"ByteFF", "\xff", KeyKind::text, 1},
        KeyCase{"LoneContinuation", "\x80", KeyKind::text, 1},
        KeyCase{"OverlongLead", "\xc0\xaf", KeyKind::text, 1},
        KeyCase{"SurrogateInUtf8", "\xed\xa0\x80", KeyKind::text, 1},
        KeyCase{"LeadCutByALetter", "\xe5\xb1", KeyKind::text, 1},
        KeyCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", KeyKind::text, 1},
        KeyCase{"LastCodePoint", "\xf4\x8f\xbf\xbf", KeyKind::text, 4},
        KeyCase{"CarriageReturn", "\r", KeyKind::enter, 1},
        KeyCase{"LineFeed", "\n", KeyKind::enter, 1}, KeyCase{"CrLf", "\r\n", KeyKind::enter, 2},
        KeyCase{"Left", "\x1b[D", KeyKind::left, 3}, KeyCase{"Right", "\x1b[C", KeyKind::right, 3},
        KeyCase{"Up", "\x1b[A", KeyKind::up, 3}, KeyCase{"Down", "\x1b[B", KeyKind::down, 3},
        KeyCase{"ApplicationLeft", "\x1bOD", KeyKind::left, 3},
        KeyCase{"ApplicationUp", "\x1bOA", KeyKind::up, 3},
        KeyCase{"HomeCsiH", "\x1b[H", KeyKind::home, 3},
        KeyCase{"EndCsiF", "\x1b[F", KeyKind::end, 3},
        KeyCase{"HomeSs3H", "\x1bOH", KeyKind::home, 3},
        KeyCase{"EndSs3F", "\x1bOF", KeyKind::end, 3},
        KeyCase{"HomeTilde1", "\x1b[1~", KeyKind::home, 4},
        KeyCase{"EndTilde4", "\x1b[4~", KeyKind::end, 4},
        KeyCase{"HomeTilde7", "\x1b[7~", KeyKind::home, 4},
        KeyCase{"EndTilde8", "\x1b[8~", KeyKind::end, 4},
        KeyCase{"Delete", "\x1b[3~", KeyKind::deleteForward, 4},
        KeyCase{"ControlA", "\x01", KeyKind::home, 1},
        KeyCase{"ControlB", "\x02", KeyKind::left, 1},
        KeyCase{"ControlD", "\x04", KeyKind::deleteOrEnd, 1},
        KeyCase{"ControlE", "\x05", KeyKind::end, 1},
        KeyCase{"ControlF", "\x06", KeyKind::right, 1},
        KeyCase{"ControlH", "\x08", KeyKind::backspace, 1},
        KeyCase{"Rubout", "\x7f", KeyKind::backspace, 1},
        KeyCase{"ControlK", "\x0b", KeyKind::killToEnd, 1},
        KeyCase{"ControlL", "\x0c", KeyKind::redraw, 1},
        KeyCase{"ControlN", "\x0e", KeyKind::down, 1}, KeyCase{"ControlP", "\x10", KeyKind::up, 1},
        KeyCase{"ControlU", "\x15", KeyKind::killToStart, 1},
        KeyCase{"ControlW", "\x17", KeyKind::killSpacedWordBefore, 1},
        KeyCase{"TerminalsErase", "\x0f", KeyKind::backspace, 1},
        KeyCase{"TerminalsKill", "\x1d", KeyKind::killToStart, 1},
        KeyCase{"TerminalsWordErase", "\x1e", KeyKind::killSpacedWordBefore, 1},
        KeyCase{"Tab", "\t", KeyKind::complete, 1}, KeyCase{"ControlG", "\x07", KeyKind::cancel, 1},
        KeyCase{"ControlR", "\x12", KeyKind::searchBack, 1},
        KeyCase{"ControlT", "\x14", KeyKind::transpose, 1},
        KeyCase{"ControlY", "\x19", KeyKind::yank, 1},
        KeyCase{"ControlUnderscore", "\x1f", KeyKind::undo, 1},
        KeyCase{"ControlXControlU", "\x18\x15", KeyKind::undo, 2},
        KeyCase{"ControlXAndAnotherKey", "\x18\x19", KeyKind::unknown, 1},
        KeyCase{"ControlLeft", "\x1b[1;5D", KeyKind::wordLeft, 6},
        KeyCase{"ControlRight", "\x1b[1;5C", KeyKind::wordRight, 6},
        KeyCase{"ControlLeftOfOldXterms", "\x1b[5D", KeyKind::wordLeft, 4},
        KeyCase{"ControlRightOfOldXterms", "\x1b[5C", KeyKind::wordRight, 4},
        KeyCase{"RxvtControlLeft", "\x1bOd", KeyKind::wordLeft, 3},
        KeyCase{"RxvtControlRight", "\x1bOc", KeyKind::wordRight, 3},
        KeyCase{"ShiftLeft", "\x1b[1;2D", KeyKind::unknown, 6},
        KeyCase{"AltB",
                "\x1b"
                "b",
                KeyKind::wordLeft, 2},
        KeyCase{"AltShiftB",
                "\x1b"
                "B",
                KeyKind::wordLeft, 2},
        KeyCase{"AltF",
                "\x1b"
                "f",
                KeyKind::wordRight, 2},
        KeyCase{"AltD",
                "\x1b"
                "d",
                KeyKind::killWordAfter, 2},
        KeyCase{"AltBackspace", "\x1b\x7f", KeyKind::killWordBefore, 2},
        KeyCase{"AltControlH", "\x1b\x08", KeyKind::killWordBefore, 2},
        KeyCase{"ControlHome", "\x1b[1;5H", KeyKind::deleteToStart, 6},
        KeyCase{"ControlEnd", "\x1b[1;5F", KeyKind::deleteToEnd, 6},
        KeyCase{"ControlHomeTilde", "\x1b[1;5~", KeyKind::deleteToStart, 6},
        KeyCase{"ControlEndTilde", "\x1b[4;5~", KeyKind::deleteToEnd, 6},
        KeyCase{"RxvtControlHome", "\x1b[7^", KeyKind::deleteToStart, 4},
        KeyCase{"RxvtControlEnd", "\x1b[8^", KeyKind::deleteToEnd, 4},
        KeyCase{"Insert", "\x1b[2~", KeyKind::overwrite, 4},
        KeyCase{"PageUp", "\x1b[5~", KeyKind::searchPrefixBack, 4},
        KeyCase{"PageDown", "\x1b[6~", KeyKind::searchPrefixForward, 4},
        KeyCase{"F8", "\x1b[19~", KeyKind::searchPrefixBack, 5},
        KeyCase{"F9", "\x1b[20~", KeyKind::unknown, 5},
        KeyCase{"LowestFinalByte", "\x1b[@", KeyKind::unknown, 3},
        KeyCase{"HighestFinalByte", "\x1b[~", KeyKind::unknown, 3},
        KeyCase{"FunctionKey", "\x1bOP", KeyKind::unknown, 3},
        KeyCase{"AltAndALetter", "\x1bx", KeyKind::unknown, 2},
        KeyCase{"AltAndAnAccentedLetter", "\x1b\xc3\xa9", KeyKind::unknown, 3},
        KeyCase{"EscapeBeforeAnArrow", "\x1b\x1b[A", KeyKind::unknown, 1},
        KeyCase{"SequenceCutByAControl", "\x1b[1\r", KeyKind::unknown, 3},
        // The final byte counts as well as the parameter.
        KeyCase{"DeleteWithACaret", "\x1b[3^", KeyKind::unknown, 4},
        KeyCase{"HomesParameterBeforeA", "\x1b[1A", KeyKind::unknown, 4},
        KeyCase{"AnIntermediateByte", "\x1b[1 q", KeyKind::unknown, 5},
        KeyCase{"ControlF1", "\x1b[1;5P", KeyKind::unknown, 6},
        KeyCase{"InsertsParameterBeforeQ", "\x1b[2Q", KeyKind::unknown, 4}),
    CaseTitle());

// The terminal's own editing characters mean what they mean to the terminal, over the meaning
// the byte has by default: here `stty erase ^W kill ^K werase ^H`.
TEST(TerminalsOwnCharacters, WinOverTheDefaults) {
  // All three bytes have another meaning by default: 0x17 is Ctrl-W, 0x0B is Ctrl-K and 0x08 is
  // Ctrl-H. The test holds only while controlKey() compares the terminal's characters before it
  // reaches its switch.
  const EditingCharacters swapped{0x17, 0x0B, 0x08};
  Key key;
  for (const auto& [byte, kind] :
       {std::pair{"\x17", KeyKind::backspace}, std::pair{"\x0b", KeyKind::killToStart},
        std::pair{"\x08", KeyKind::killSpacedWordBefore}}) {
    // A control byte other than ESC and Ctrl-X begins no longer key that has to be waited for, so
    // one byte is enough even with `complete` false.
    EXPECT_EQ(decodeKey(byte, false, swapped, key), 1U);
    EXPECT_EQ(key.kind, kind) << testing::PrintToString(byte);
  }
}

// One row of the StartOfAKey table. The expected 0 of the first decoding is the same for the whole
// table, so a row holds only the outcome of the second.
struct PartCase {
  std::string title;
  std::string bytes;
  KeyKind kind;        // once no more come
  std::size_t length;  // once no more come
};

// The start of a key waits for its rest, unless none can come.
class StartOfAKey : public testing::TestWithParam<PartCase> {};

// The kind is checked only after the second call: a return of 0 means that no key was taken,
// whatever the first call left in `key.kind`.
TEST_P(StartOfAKey, WaitsForTheRestOrIsAKeyOfItsOwn) {
  Key key;
  EXPECT_EQ(decodeKey(GetParam().bytes, false, kTerminal, key), 0U);
  EXPECT_EQ(decodeKey(GetParam().bytes, true, kTerminal, key), GetParam().length);
  EXPECT_EQ(key.kind, GetParam().kind);
}

// With nothing more to come, an unfinished escape sequence is taken whole as one unknown key, so
// that its parameters do not turn into text: Parameters gives 5. Unfinished UTF-8 gives up its
// first byte alone: TwoOfFour gives 1, and its second byte is left for the next call. AltAndALead
// joins the two rules, ESC and one byte, which makes 2.
INSTANTIATE_TEST_SUITE_P(Keys, StartOfAKey,
                         testing::Values(PartCase{"Escape", "\x1b", KeyKind::unknown, 1},
                                         PartCase{"EscapeBracket", "\x1b[", KeyKind::unknown, 2},
                                         PartCase{"Parameters", "\x1b[1;5", KeyKind::unknown, 5},
                                         PartCase{"EscapeO", "\x1bO", KeyKind::unknown, 2},
                                         PartCase{"AltAndALead", "\x1b\xc3", KeyKind::unknown, 2},
                                         PartCase{"ControlX", "\x18", KeyKind::unknown, 1},
                                         PartCase{"LeadByte", "\xe5", KeyKind::text, 1},
                                         PartCase{"TwoOfFour", "\xf0\x9f", KeyKind::text, 1}),
                         CaseTitle());

// Three bytes of a four-byte character are there, so this is the longest cut such a character can
// have. The length is still 1, not 3, and the two continuation bytes stay for later calls, which
// take a lone one as text of length 1.
TEST(CutShortCharacter, IsItsLeadByteAlone) {
  Key key;
  EXPECT_EQ(decodeKey("\xf0\x9f\x98", true, kTerminal, key), 1U);
  EXPECT_EQ(key.kind, KeyKind::text);
}

// Without editing characters of its own, the terminal's bytes are the defaults.
TEST(NoEditingCharacters, LeaveTheDefaults) {
  // An unset character is -1, which no byte value from 0 to 255 equals, so the comparisons with
  // the terminal's characters fail and the switch decides. The byte 0x0F is the erase character in
  // kTerminal but has no default meaning, while 0x15 is Ctrl-U and has one.
  Key key;
  decodeKey("\x0f", false, EditingCharacters{}, key);
  EXPECT_EQ(key.kind, KeyKind::unknown);
  decodeKey("\x15", false, EditingCharacters{}, key);
  EXPECT_EQ(key.kind, KeyKind::killToStart);
}

// A terminal whose erase character is Ctrl-X (`stty erase ^X`) keeps it: no Ctrl-X Ctrl-U.
TEST(TerminalsOwnCharacters, WinOverControlXsPrefix) {
  // decodeKey() treats Ctrl-X as a prefix only when controlKey() finds no meaning for it. Here it
  // is the erase character, so one byte is taken as backspace and the 0x15 behind it remains a key
  // of its own. Trying the prefix first would give undo and a length of 2.
  Key key;
  EXPECT_EQ(decodeKey("\x18\x15", false, EditingCharacters{0x18, -1, -1}, key), 1U);
  EXPECT_EQ(key.kind, KeyKind::backspace);
}

}  // namespace
