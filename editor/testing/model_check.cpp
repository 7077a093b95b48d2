/*
 * Types one list of keys into a LineEditor and a LineModel and reports the first place where they
 * part. For a typed key the outcome is compared first, then the line's bytes, then its UTF-8, then
 * the screen. The editor's output goes to one TerminalScreen that lasts the whole run, while
 * screenDifference lays the model's line out on a fresh one and compares the two. A resize or a
 * stop skips decoding and is checked on the screen alone. When a key ends the line, both sides
 * begin again at a new prompt.
 */
#include "editor/testing/model_check.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string_view>

#include "editor/keys.h"
#include "editor/line_editor.h"
#include "editor/testing/line_model.h"
#include "editor/testing/terminal_screen.h"
#include "output/text_clusters.h"
#include "output/unicode_table.h"
#include "output/utf8.h"

namespace {

const std::string kPrompt = "P> ";
// "Ann" is both a whole candidate and the beginning of "Anna", and "A" begins three names while
// "B" begins one.
const std::vector<std::string> kCandidates{"Al", "Ann", "Anna", "Bo"};
const std::vector<std::size_t> kWidths{80, 20, 7, 3, 2, 1};
// randomKeys finds the mark by comparing bytes, so this must stay equal to an entry of kText.
const std::string kMark = "\xcc\x81";

// The text keys, the common ones again so that words and lines grow.
const std::vector<std::string> kText{
    "a",
    "a",
    "n",
    "n",
    "A",
    "b",
    "1",
    " ",
    " ",
    "-",
    "\xc3\xa9",  // é
    "\xcc\x81",  // a combining acute
    "\xcc\x81",
    "\xe5\xb1\xb1",      // U+5C71, two columns
    "\xf0\x9f\x91\xa9",  // a woman, two columns
    "\xe2\x80\x8d",      // a joiner
    "\xf0\x9f\x87\xb5",
    "\xf0\x9f\x87\xb1",  // two flags' halves
    "\xe2\x80\xae",      // a bidi override
};
// Each byte is a key of its own: \xe5, \xb1, \xb1 picked in a row spell U+5C71.
const std::vector<std::string> kInvalid{"\xff", "\x80", "\xe5", "\xb1", "\xf0", "\x9f"};
// Each entry must decode as exactly one key, as the two bytes \x18\x15 do, or the check stops with
// "not one key". An entry listed twice is picked twice as often.
const std::vector<std::string> kEditing{
    "\x1b[D",   "\x1b[C",   "\x1b[H",  "\x1b[F", "\x1b[1;5D", "\x1b[1;5C",
    "\x1b\x62",  // Alt-B
    "\x1b\x66",  // Alt-F
    "\x7f",     "\x7f",     "\x1b[3~", "\x04",   "\x1b[1;5H", "\x1b[1;5F", "\x0b",   "\x15",
    "\x17",
    "\x1b\x64",  // Alt-D
    "\x1b\x7f", "\x19",     "\x14",    "\x1f",   "\x18\x15",  "\x1b[2~",   "\x1b[A", "\x1b[B",
    "\x1b[5~",  "\x1b[19~", "\x1b[6~", "\x12",   "\x12",      "\x07",      "\t",     "\t",
    "\x0c",     "\r",       "\x02",    "\x06",   "\x01",      "\x05",      "\x0e",   "\x10"};

CompletionCandidates candidates() {
  return [](std::string_view typed, const std::function<bool(std::string_view)>& take) {
    for (const std::string& name : kCandidates) {
      // An empty `typed` matches every name, and one longer than the name matches none. A false
      // from `take` ends the listing early.
      if (name.compare(0, typed.size(), typed) == 0 && !take(name)) return;
    }
  };
}

bool validUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8SequenceLength(text, at);
    // A length of 0 marks bytes that form no sequence; going on would leave `at` where it is for
    // good.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// The columns of the first code point of `drawn`, a character's visible form.
std::size_t firstColumns(const std::string& drawn) {
  const std::size_t length = utf8SequenceLength(drawn, 0);
  return length <= 1 ? 1 : propertiesOf(utf8CodePoint(drawn, 0, length)).columns;
}

// The key at `upTo` is included. Brackets part the keys, so a bracket inside one is written in
// hex: "a" and then Left give [a][\x1b\x5bD].
std::string escaped(const std::vector<std::string>& keys, std::size_t upTo) {
  std::string text;
  for (std::size_t i = 0; i <= upTo && i < keys.size(); ++i) {
    text += '[';
    for (const char byte : keys[i]) {
      const auto value = static_cast<unsigned char>(byte);
      if (value >= 0x21 && value < 0x7F && byte != '[' && byte != ']' && byte != '\\') {
        text += byte;
      } else {
        static const char kHex[] = "0123456789abcdef";
        text += "\\x";
        text += kHex[value >> 4U];
        text += kHex[value & 0xFU];
      }
    }
    text += ']';
  }
  return text;
}

// What the screen shows of the prompt and the line, against what the model says it should.
std::string screenDifference(const TerminalScreen& screen, const LineModel& model,
                             std::size_t width) {
  TerminalScreen expected(width);
  expected.write(model.shownPrompt());
  TerminalScreen::Cell cursor{0, 0};
  const std::vector<std::size_t>& starts = model.starts();
  // Neighbouring entries of `starts` bound one character and the last entry is the line's end, so
  // there is one entry more than there are characters.
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    const std::string drawn =
        drawnOnOneRow(std::string_view(model.line()).substr(starts[i], starts[i + 1] - starts[i]));
    // Asked before the write, because the character may wrap: a wide one due in the last column
    // puts the cursor at column 0 of the next row.
    if (i == model.cursor()) cursor = expected.nextCell(firstColumns(drawn));
    expected.write(drawn);
  }
  // Past the last character the cursor stands where a one-column character would go, which after a
  // full row is the start of the next.
  if (model.cursor() + 1 == starts.size()) cursor = expected.nextCell(1);
  if (!model.question().empty()) {
    expected.write("\n" + model.question());
    cursor = {expected.cursorRow(), expected.cursorColumn()};
  }
  if (!screen.unknownSequence().empty()) return "a sequence the screen does not know";
  // Earlier prompts may stand above this one, so the screen's row may be greater than the model's
  // but not smaller. This also keeps the subtraction for `top` from wrapping below zero.
  if (screen.cursorRow() < cursor.row || screen.cursorColumn() != cursor.column) {
    return "the cursor at row " + std::to_string(screen.cursorRow()) + " column " +
           std::to_string(screen.cursorColumn()) + ", where the model's is row " +
           std::to_string(cursor.row) + " column " + std::to_string(cursor.column) +
           " of the prompt's rows";
  }
  // With the screen's cursor on row 9 and the model's on row 2, the prompt begins on row 7.
  const std::size_t top = screen.cursorRow() - cursor.row;
  for (std::size_t row = 0; row < expected.rowCount(); ++row) {
    if (screen.row(top + row) != expected.row(row)) {
      return "row " + std::to_string(row) + " of the prompt's shows \"" + screen.row(top + row) +
             "\" where the model's is \"" + expected.row(row) + "\"";
    }
  }
  // With `top` 7, two expected rows and the cursor on row 2, anything shown beyond the screen's
  // first 10 rows is a difference.
  if (screen.rowCount() > top + std::max(expected.rowCount(), cursor.row + 1)) {
    return "a row below the line shows \"" + screen.row(screen.rowCount() - 1) + "\"";
  }
  return {};
}

}  // namespace

const std::string kResize = "(resize)";
const std::string kStop = "(stop)";

std::vector<std::string> modelKeys(bool withInvalidBytes) {
  std::vector<std::string> keys = kText;
  if (withInvalidBytes) keys.insert(keys.end(), kInvalid.begin(), kInvalid.end());
  keys.insert(keys.end(), kEditing.begin(), kEditing.end());
  keys.insert(keys.end(), {kResize, kResize, kStop, kStop});
  return keys;
}

std::vector<std::string> randomKeys(std::uint32_t seed, std::size_t count, bool withInvalidBytes) {
  const std::vector<std::string> keys = modelKeys(withInvalidBytes);
  std::mt19937 generator(seed);  // its numbers are the same on every platform
  std::vector<std::string> picked;
  while (picked.size() < count) {
    // A seed gives the same keys only while modelKeys keeps its size and order; one entry added
    // changes the sequences.
    const std::string& key = keys[generator() % keys.size()];
    // Tab now and then twice, to list; a mark now and then many times.
    const std::size_t times = key == "\t" && generator() % 2 == 0    ? 2
                              : key == kMark && generator() % 8 == 0 ? 130
                                                                     : 1;
    // The repeats go in whole, so the result can be up to 129 keys longer than `count`.
    picked.insert(picked.end(), times, key);
  }
  return picked;
}

std::string differenceFromTheModel(const std::vector<std::string>& keys, std::size_t width,
                                   std::size_t rows) {
  LineEditor editor;
  LineModel model(kCandidates);
  TerminalScreen screen(width);
  // Not set back at a new prompt, since the editor's history can bring an earlier line's bytes
  // back.
  bool typedValid = true;  // every byte typed so far, at this prompt or an earlier one
  // Captures `width` by reference, so a prompt begun after a resize gets the new width.
  const auto begin = [&] {
    screen.write(kPrompt);
    editor.begin(kPrompt, width, candidates(), rows);
    model.begin(kPrompt, width, rows);
  };
  const auto at = [&](const std::string& difference, std::size_t i) {
    return difference + ", at width " + std::to_string(width) + " after " + escaped(keys, i);
  };
  begin();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == kResize || keys[i] == kStop) {
      std::string drawn;
      if (keys[i] == kResize) {
        const auto next = std::find(kWidths.begin(), kWidths.end(), width);
        // From 20 the next width is 7; from 1, or from a width not in the list, it is 80.
        width = next == kWidths.end() || next + 1 == kWidths.end() ? kWidths[0] : *(next + 1);
        editor.resize(width, drawn);
        model.resize(width);
        // Set before `drawn` is written, so that the redrawing wraps at the new width.
        screen.setWidth(width);
      } else {
        // The model gets no call, as a stop must change neither the line nor the cursor. The
        // shell's text ends in LF, so the prompt is drawn again from the start of a row.
        editor.leave(drawn);
        drawn += "$ fg\n";
        editor.drawAgain(drawn);
      }
      screen.write(drawn);
      const std::string difference = screenDifference(screen, model, width);
      if (!difference.empty()) return at(difference, i);
      continue;
    }
    Key key;
    if (keys[i].empty() || decodeKey(keys[i], true, EditingCharacters{}, key) != keys[i].size()) {
      return "not one key: " + escaped(keys, i);
    }
    if (key.kind == KeyKind::text && !validUtf8(key.bytes)) typedValid = false;
    const LineEditor::Outcome outcome = editor.apply(key);
    const LineModel::Outcome expected = model.apply(key);
    std::string drawn;
    editor.draw(drawn);
    if (outcome == LineEditor::Outcome::endOfInput) editor.leave(drawn);
    screen.write(drawn);
    std::string difference;
    // Two separate enums are compared by number, so both must list their outcomes in the same
    // order.
    if (static_cast<int>(outcome) != static_cast<int>(expected)) {
      difference = "the key's outcome is not the model's";
    } else if (editor.line() != model.line()) {
      difference = "the line is \"" + editor.line() + "\", the model's \"" + model.line() + "\"";
    } else if (typedValid && !validUtf8(editor.line())) {
      difference = "the line is not UTF-8, though every byte typed was";
    } else if (outcome == LineEditor::Outcome::editing) {
      // Compared only while the line is still being edited.
      difference = screenDifference(screen, model, width);
    }
    if (!difference.empty()) return at(difference, i);
    // Comes after the report, because begin() moves both sides on to a new prompt.
    if (outcome != LineEditor::Outcome::editing) begin();
  }
  return {};
}
