#include "editor/keys.h"

#include "output/utf8.h"

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kDelete = 0x7F;

constexpr unsigned char control(char letter) { return static_cast<unsigned char>(letter & 0x1F); }

unsigned char byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

KeyKind controlKey(unsigned char byte, const EditingCharacters& terminal) {
  if (byte == terminal.erase) return KeyKind::backspace;
  if (byte == terminal.kill) return KeyKind::killToStart;
  if (byte == terminal.wordErase) return KeyKind::killSpacedWordBefore;
  switch (byte) {
    case control('A'):
      return KeyKind::home;
    case control('B'):
      return KeyKind::left;
    case control('D'):
      return KeyKind::deleteOrEnd;
    case control('E'):
      return KeyKind::end;
    case control('F'):
      return KeyKind::right;
    case control('G'):
      return KeyKind::cancel;
    case control('H'):
    case kDelete:
      return KeyKind::backspace;
    case control('I'):
      return KeyKind::complete;
    case control('K'):
      return KeyKind::killToEnd;
    case control('L'):
      return KeyKind::redraw;
    case control('N'):
      return KeyKind::down;
    case control('P'):
      return KeyKind::up;
    case control('R'):
      return KeyKind::searchBack;
    case control('T'):
      return KeyKind::transpose;
    case control('U'):
      return KeyKind::killToStart;
    case control('W'):
      return KeyKind::killSpacedWordBefore;
    case control('Y'):
      return KeyKind::yank;
    case control('_'):
      return KeyKind::undo;
    case kCarriageReturn:
    case kLineFeed:
      return KeyKind::enter;
    default:
      return KeyKind::unknown;
  }
}

// The key of an escape sequence's final byte, with the parameters before it: xterm's, with
// ";5" for Ctrl, rxvt's and the Linux console's.
KeyKind sequenceKey(std::string_view parameters, unsigned char final) {
  const bool plain = parameters.empty();
  const bool withControl = parameters == "1;5" || parameters == "5";
  switch (final) {
    case 'A':
      return plain ? KeyKind::up : KeyKind::unknown;
    case 'B':
      return plain ? KeyKind::down : KeyKind::unknown;
    case 'C':
      return plain ? KeyKind::right : withControl ? KeyKind::wordRight : KeyKind::unknown;
    case 'D':
      return plain ? KeyKind::left : withControl ? KeyKind::wordLeft : KeyKind::unknown;
    case 'H':
      return plain ? KeyKind::home : withControl ? KeyKind::deleteToStart : KeyKind::unknown;
    case 'F':
      return plain ? KeyKind::end : withControl ? KeyKind::deleteToEnd : KeyKind::unknown;
    case '^':  // rxvt's Ctrl with the editing keys
      if (parameters == "7") return KeyKind::deleteToStart;
      if (parameters == "8") return KeyKind::deleteToEnd;
      return KeyKind::unknown;
    case '~':
      break;
    default:
      return KeyKind::unknown;
  }
  if (parameters == "1" || parameters == "7") return KeyKind::home;
  if (parameters == "4" || parameters == "8") return KeyKind::end;
  if (parameters == "1;5") return KeyKind::deleteToStart;
  if (parameters == "4;5") return KeyKind::deleteToEnd;
  if (parameters == "2") return KeyKind::overwrite;
  if (parameters == "3") return KeyKind::deleteForward;
  if (parameters == "5") return KeyKind::searchPrefixBack;
  if (parameters == "6") return KeyKind::searchPrefixForward;
  if (parameters == "19") return KeyKind::searchPrefixBack;  // F8
  return KeyKind::unknown;
}

// The key of ESC O and a final byte: the cursor keys in the terminal's application mode,
// rxvt's Ctrl-Left and Ctrl-Right.
KeyKind singleShiftKey(unsigned char final) {
  switch (final) {
    case 'c':
      return KeyKind::wordRight;
    case 'd':
      return KeyKind::wordLeft;
    default:
      return sequenceKey({}, final);
  }
}

// Alt and a key, as ESC and that key: readline's word keys.
KeyKind altKey(std::string_view key) {
  if (key.size() != 1) return KeyKind::unknown;
  switch (byteAt(key, 0)) {
    case 'b':
    case 'B':
      return KeyKind::wordLeft;
    case 'f':
    case 'F':
      return KeyKind::wordRight;
    case 'd':
    case 'D':
      return KeyKind::killWordAfter;
    case kDelete:
    case control('H'):
      return KeyKind::killWordBefore;
    default:
      return KeyKind::unknown;
  }
}

// A character's bytes: 0 while they may still come.
std::size_t textLength(std::string_view bytes, bool complete) {
  const std::size_t length = utf8LengthOnceComplete(bytes, 0);
  if (length == 0) return 1;
  if (bytes.size() >= length) return length;
  return complete ? 1 : 0;
}

// After ESC: 0 while the sequence may still come.
std::size_t escapeLength(std::string_view bytes, bool complete, Key& key) {
  key.kind = KeyKind::unknown;
  if (bytes.size() == 1) return complete ? 1 : 0;
  const unsigned char second = byteAt(bytes, 1);
  if (second == kEscape) return 1;  // a lone ESC, then another key
  if (second == '[') {
    std::size_t at = 2;
    while (at < bytes.size() && byteAt(bytes, at) >= 0x20 && byteAt(bytes, at) < 0x40) ++at;
    if (at == bytes.size()) return complete ? at : 0;
    const unsigned char final = byteAt(bytes, at);
    if (final < 0x40 || final > 0x7E) return at;  // cut short by a byte of another key
    key.kind = sequenceKey(bytes.substr(2, at - 2), final);
    return at + 1;
  }
  if (second == 'O') {
    if (bytes.size() == 2) return complete ? 2 : 0;
    key.kind = singleShiftKey(byteAt(bytes, 2));
    return 3;
  }
  // Alt and a key: the whole of that key.
  const std::size_t length = textLength(bytes.substr(1), complete);
  if (length == 0) return 0;
  key.kind = altKey(bytes.substr(1, length));
  return 1 + length;
}

// After Ctrl-X: Ctrl-U with it is undo; any other key is one of its own, and Ctrl-X alone
// nothing. 0 while the next byte may still come.
std::size_t prefixedLength(std::string_view bytes, bool complete, Key& key) {
  key.kind = KeyKind::unknown;
  if (bytes.size() == 1) return complete ? 1 : 0;
  if (byteAt(bytes, 1) != control('U')) return 1;
  key.kind = KeyKind::undo;
  return 2;
}

}  // namespace

std::size_t decodeKey(std::string_view bytes, bool complete, const EditingCharacters& terminal,
                      Key& key) {
  const unsigned char first = byteAt(bytes, 0);
  std::size_t length = 1;
  if (first == kEscape) {
    length = escapeLength(bytes, complete, key);
  } else if (first == control('X') && controlKey(first, terminal) == KeyKind::unknown) {
    length = prefixedLength(bytes, complete, key);
  } else if (first < 0x20 || first == kDelete) {
    key.kind = controlKey(first, terminal);
    if (first == kCarriageReturn && bytes.size() > 1 && byteAt(bytes, 1) == kLineFeed) length = 2;
  } else {
    key.kind = KeyKind::text;
    length = textLength(bytes, complete);
  }
  if (length != 0) key.bytes = bytes.substr(0, length);
  return length;
}
