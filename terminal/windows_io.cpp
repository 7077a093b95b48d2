#include "terminal/windows_io.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <utility>

#include "output/utf8.h"
#include "terminal/write_whole.h"

namespace {

constexpr char16_t kCtrlZ = 0x1A;
constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends the UTF-8 of `codePoint` at `to`: the count of bytes, 1 to 4.
std::size_t putUtf8(char32_t codePoint, char* to) {
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (codePoint < 0x80) {
    to[0] = byte(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    to[0] = byte(0xC0U | codePoint >> 6U);
    to[1] = byte(0x80U | (codePoint & 0x3FU));
    return 2;
  }
  if (codePoint < 0x10000) {
    to[0] = byte(0xE0U | codePoint >> 12U);
    to[1] = byte(0x80U | (codePoint >> 6U & 0x3FU));
    to[2] = byte(0x80U | (codePoint & 0x3FU));
    return 3;
  }
  to[0] = byte(0xF0U | codePoint >> 18U);
  to[1] = byte(0x80U | (codePoint >> 12U & 0x3FU));
  to[2] = byte(0x80U | (codePoint >> 6U & 0x3FU));
  to[3] = byte(0x80U | (codePoint & 0x3FU));
  return 4;
}

char32_t fromSurrogates(char16_t high, char16_t low) {
  return 0x10000U + ((high - 0xD800U) << 10U) + (low - 0xDC00U);
}

// Puts the UTF-16 of `codePoint` at `to`: the count of units, 1 or 2.
std::size_t putUtf16(char32_t codePoint, char16_t* to) {
  if (codePoint < 0x10000) {
    to[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  codePoint -= 0x10000;
  to[0] = static_cast<char16_t>(0xD800U + (codePoint >> 10U));
  to[1] = static_cast<char16_t>(0xDC00U + (codePoint & 0x3FFU));
  return 2;
}

// The code point of the UTF-8 at `at`, which it moves past: U+FFFD for a byte that begins no
// valid sequence, which it moves past alone.
char32_t takeCodePoint(std::string_view text, std::size_t& at) {
  const std::size_t length = utf8SequenceLength(text, at);
  if (length == 0) {
    ++at;
    return kReplacement;
  }
  const char32_t codePoint = utf8CodePoint(text, at, length);
  at += length;
  return codePoint;
}

// The virtual keys of Shift, Ctrl, Alt (each also as its left and right key), Caps Lock, the
// two Windows keys, Num Lock and Scroll Lock.
constexpr std::array<unsigned short, 14> kModifiersAndLocks{
    0x10, 0xA0, 0xA1, 0x11, 0xA2, 0xA3, 0x12, 0xA4, 0xA5, 0x14, 0x5B, 0x5C, 0x90, 0x91};

bool isModifierOrLock(unsigned short virtualKey) {
  return std::find(kModifiersAndLocks.begin(), kModifiersAndLocks.end(), virtualKey) !=
         kModifiersAndLocks.end();
}

}  // namespace

char32_t waitForConsoleKey(const WindowsCalls& calls) {
  char16_t high = 0;  // of a pair, whose low surrogate ends the key
  for (ConsoleInputRecord event; calls.readConsoleEvent(event) >= 0;) {
    if (event.eventType != kKeyEventType || !event.keyDown) continue;
    if (event.unit == 0) {
      if (high == 0 && event.virtualKey != 0 && !isModifierOrLock(event.virtualKey)) return 0;
      continue;
    }
    if (high == 0 && isHighSurrogate(event.unit)) {
      high = event.unit;
      continue;
    }
    if (high != 0 && isLowSurrogate(event.unit)) return fromSurrogates(high, event.unit);
    return event.unit;
  }
  return 0;
}

ConsoleSize consoleSize(const WindowsCalls& calls) {
  ConsoleWindow window;
  if (calls.consoleWindow(window) < 0) return {80, 25};
  const auto extent = [](long first, long last) {
    return last < first ? std::size_t{1} : static_cast<std::size_t>(last - first) + 1;
  };
  return {extent(window.left, window.right), extent(window.top, window.bottom)};
}

int writeToFile(const char* bytes, std::size_t size, const WindowsCalls& calls) {
  return writeWhole(bytes, size, [&](const char* from, std::size_t count) {
    return calls.writeFile(from, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
  });
}

int writeToConsole(const char* bytes, std::size_t size, const WindowsCalls& calls) {
  std::array<char16_t, 4096> units{};
  std::size_t used = 0;
  const auto send = [&] {
    const int error = writeWhole(units.data(), used, [&](const char16_t* from, std::size_t count) {
      return calls.writeConsole(from, static_cast<unsigned long>(count));
    });
    used = 0;
    return error;
  };
  const std::string_view text(bytes, size);
  for (std::size_t at = 0; at < text.size();) {
    if (units.size() - used < 2) {  // the most a code point takes: CR LF, or a surrogate pair
      if (const int error = send()) return error;
    }
    const char32_t codePoint = takeCodePoint(text, at);
    if (codePoint == '\n') units[used++] = '\r';
    used += putUtf16(codePoint, units.data() + used);
  }
  return send();
}

std::size_t LineEnds::toLf(char* bytes, std::size_t count) {
  const bool endsInCarriageReturn = count > 0 && bytes[count - 1] == '\r';
  if (endsInCarriageReturn) --count;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] == '\r' && i + 1 < count && bytes[i + 1] == '\n') continue;
    bytes[kept++] = bytes[i];
  }
  heldCarriageReturn_ = endsInCarriageReturn;
  return kept;
}

std::size_t LineEnds::takeHeld(char* to) {
  if (!heldCarriageReturn_) return 0;
  heldCarriageReturn_ = false;
  *to = '\r';
  return 1;
}

std::size_t FileInput::read(char* buffer, std::size_t size, const WindowsCalls& calls) {
  for (;;) {
    std::size_t count = lineEnds_.takeHeld(buffer);
    const int got = calls.readFile(
        buffer + count, static_cast<unsigned>(std::min<std::size_t>(size - count, INT_MAX)));
    if (got <= 0) return count;  // the CR held back, or the end
    const std::size_t kept = lineEnds_.toLf(buffer, count + static_cast<std::size_t>(got));
    if (kept > 0) return kept;  // else the read was a lone CR, held back
  }
}

std::size_t ConsoleInput::read(char* buffer, std::size_t size, const WindowsCalls& calls) {
  std::array<char16_t, 4096> units{};
  while (!ended_) {
    std::size_t count = lineEnds_.takeHeld(buffer);
    // A unit gives at most 3 bytes, a held high surrogate with its pair 4.
    const std::size_t room = std::min(units.size(), (size - count) / 3 - 1);
    const long got = readLine(units.data(), room, calls);
    if (got <= 0) {
      ended_ = true;
      if (heldHighSurrogate_ != 0) count += putUtf8(kReplacement, buffer + count);
      heldHighSurrogate_ = 0;
      return count;
    }
    // At a line's start nothing is held back: the last read ended with its line end.
    if (atLineStart_ && units[0] == kCtrlZ) {
      ended_ = true;
      return 0;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
      const char16_t unit = units[i];
      if (heldHighSurrogate_ != 0 && isLowSurrogate(unit)) {
        count += putUtf8(fromSurrogates(heldHighSurrogate_, unit), buffer + count);
        heldHighSurrogate_ = 0;
        continue;
      }
      if (heldHighSurrogate_ != 0) count += putUtf8(kReplacement, buffer + count);
      heldHighSurrogate_ = 0;
      if (isHighSurrogate(unit)) {
        heldHighSurrogate_ = unit;
      } else {
        count += putUtf8(isLowSurrogate(unit) ? kReplacement : char32_t{unit}, buffer + count);
      }
    }
    atLineStart_ = units[static_cast<std::size_t>(got) - 1] == '\n';
    const std::size_t kept = lineEnds_.toLf(buffer, count);
    if (kept > 0) return kept;  // else all of it is held back: a CR or half of a pair
  }
  return 0;
}

bool ConsoleInput::waitForKey(const std::function<bool()>& showPrompt,
                              const WindowsCalls& calls) const {
  if (ended_ || !showPrompt()) return false;
  waitForConsoleKey(calls);
  return true;
}

void ConsoleInput::completeWith(CompletionCandidates candidates, std::string prompt) {
  candidates_ = std::move(candidates);
  prompt_ = std::move(prompt);
}

long ConsoleInput::readLine(char16_t* units, std::size_t room, const WindowsCalls& calls) {
  // Only a read that begins a line knows the whole text before the cursor.
  const bool completing = candidates_ && atLineStart_;
  std::size_t initial = 0;
  bool afterTab = false;
  for (;;) {
    const long got = calls.readConsole(units, static_cast<unsigned long>(room),
                                       static_cast<unsigned long>(initial), completing);
    if (!completing || got <= 0 || units[got - 1] != '\t') return got;
    const auto typed = static_cast<std::size_t>(got) - 1;
    // Tab again with nothing typed since the last: the second Tab in a row.
    const bool secondTab = afterTab && typed == initial;
    initial = completeLine(units, typed, room, secondTab, calls);
    afterTab = true;
  }
}

std::size_t ConsoleInput::completeLine(char16_t* units, std::size_t typed, std::size_t room,
                                       bool secondTab, const WindowsCalls& calls) {
  std::string text;
  for (std::size_t i = 0; i < typed; ++i) {
    char32_t codePoint = units[i];
    if (isHighSurrogate(units[i]) && i + 1 < typed && isLowSurrogate(units[i + 1])) {
      codePoint = fromSurrogates(units[i], units[i + 1]);
      ++i;
    } else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i])) {
      codePoint = kReplacement;
    }
    std::array<char, 4> bytes{};
    text.append(bytes.data(), putUtf8(codePoint, bytes.data()));
  }
  const TabCompletion tab = completeText(candidates_, text, secondTab);
  std::string shown;
  std::size_t count = typed;
  if (tab.count == 0) {
    shown = "\a";
  } else if (!tab.added.empty()) {
    std::u16string added;
    for (std::size_t at = 0; at < tab.added.size();) {
      std::array<char16_t, 2> pair{};
      added.append(pair.data(), putUtf16(takeCodePoint(tab.added, at), pair.data()));
    }
    if (typed + added.size() >= room) return typed;  // no room left for the rest of the line
    std::copy(added.begin(), added.end(), units + typed);
    count += added.size();
    shown = tab.added;
  } else if (secondTab && tab.count > 1) {
    const ConsoleSize window = consoleSize(calls);
    shown = listCandidatesThatFit(candidates_, text, tab.count, window.columns, window.rows);
    if (shown.empty()) {
      writeToConsole("\n", 1, calls);
      const std::string question = completionQuestion(tab.count);
      writeToConsole(question.data(), question.size(), calls);
      std::array<char, 4> answer{};
      const char32_t key = waitForConsoleKey(calls);
      if (key != 0 && answersYes({answer.data(), putUtf8(key, answer.data())})) {
        shown = "\n" + listCandidates(candidates_, text, window.columns);
      } else {
        shown = "\n";
      }
    } else {
      shown.insert(0, "\n");
    }
    shown += prompt_ + text;
  }
  writeToConsole(shown.data(), shown.size(), calls);
  return count;
}
