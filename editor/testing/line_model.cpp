/*
 * Models a line editor's keys with plain strings and whole-line snapshots. Each key enters through
 * apply(), which first lets a pending question or a running search take it and otherwise switches
 * on its kind. Edits go through change(), which saves a snapshot for undo, and every new line goes
 * through setLine(), which rebuilds the character starts that the cursor indexes. recalled_ says
 * which history line is shown, history_.size() standing for the line being typed, whose text waits
 * in typed_ while another is shown.
 */
#include "editor/testing/line_model.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "editor/completion.h"
#include "output/text_clusters.h"
#include "output/unicode_table.h"
#include "output/utf8.h"

namespace {

constexpr std::size_t kHistoryLines = 1000;

bool beginsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix compares unequal, so it needs no length check.
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The history, the killed text and the last search text outlive the prompt; clearing killedLast_
// makes the first kill here start a new text instead of joining the old one.
void LineModel::begin(std::string prompt, std::size_t width, std::size_t rows) {
  prompt_ = std::move(prompt);
  width_ = width;
  rows_ = rows;
  question_.clear();
  setLine("", 0);
  overwriting_ = false;
  undo_.clear();
  typing_ = false;
  killedLast_ = false;
  lastKey_ = KeyKind::unknown;
  recalled_ = history_.size();
  typed_.clear();
  searching_ = false;
}

std::string LineModel::shownPrompt() const {
  if (!searching_) return prompt_;
  return (failed_ ? "(failed reverse-i-search)`" : "(reverse-i-search)`") + drawnOnOneRow(query_) +
         "': ";
}

// starts_ ends with the line's size, so it is never empty and byteAt(count()) is the line's end:
// "ab" gives {0, 1, 2}. A cursorByte inside a character puts the cursor at that character's end.
void LineModel::setLine(std::string line, std::size_t cursorByte) {
  line_ = std::move(line);
  starts_.clear();
  for (std::size_t at = 0; at < line_.size(); at = clusterEnd(line_, at)) starts_.push_back(at);
  starts_.push_back(line_.size());
  cursor_ = 0;
  while (starts_[cursor_] < cursorByte && cursor_ < count()) ++cursor_;
}

LineModel::Outcome LineModel::apply(const Key& key) {
  if (!question_.empty()) {  // the key answers the question, and does nothing more
    question_.clear();
    return Outcome::editing;
  }
  if (key.kind != KeyKind::text) typing_ = false;
  // Cleared for each key and set again only by a kill that took something out, so any other key
  // between two kills separates their texts.
  const bool killedBefore = killedLast_;
  killedLast_ = false;
  // search() returns false for a key that ends the search, and that key then goes on to the switch
  // below as an ordinary one.
  if ((searching_ || key.kind == KeyKind::searchBack) && search(key)) {
    lastKey_ = key.kind;
    return Outcome::editing;
  }
  const KeyKind before = lastKey_;
  lastKey_ = key.kind;
  const std::size_t here = cursorByte();
  // Equals `here` at the line's end, so overwriting there inserts and deleting forward does
  // nothing.
  const std::size_t next = cursor_ < count() ? byteAt(cursor_ + 1) : here;
  switch (key.kind) {
    case KeyKind::enter:
      if (!line_.empty()) {
        history_.erase(std::remove(history_.begin(), history_.end(), line_), history_.end());
        if (history_.size() == kHistoryLines) history_.erase(history_.begin());
        history_.push_back(line_);
      }
      return Outcome::entered;
    case KeyKind::text:
      change(here, overwriting_ ? next : here, std::string(key.bytes), true);
      break;
    case KeyKind::left:
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::right:
      if (cursor_ < count()) ++cursor_;
      break;
    case KeyKind::wordLeft:
      cursor_ = wordStartBefore(cursor_);
      break;
    case KeyKind::wordRight:
      cursor_ = wordEndAfter(cursor_);
      break;
    case KeyKind::home:
      cursor_ = 0;
      break;
    case KeyKind::end:
      cursor_ = count();
      break;
    case KeyKind::deleteOrEnd:
      if (line_.empty()) return Outcome::endOfInput;
      [[fallthrough]];
    case KeyKind::deleteForward:
      if (next > here) change(here, next, "", false);
      break;
    case KeyKind::backspace:
      if (cursor_ > 0) change(byteAt(cursor_ - 1), here, "", false);
      break;
    case KeyKind::deleteToStart:
      if (here > 0) change(0, here, "", false);
      break;
    case KeyKind::deleteToEnd:
      if (here < line_.size()) change(here, line_.size(), "", false);
      break;
    case KeyKind::killToEnd:
    case KeyKind::killToStart:
    case KeyKind::killSpacedWordBefore:
    case KeyKind::killWordBefore:
    case KeyKind::killWordAfter: {
      // `to` is a character index, not a byte; it lies before the cursor for backward kills and
      // after it for forward ones.
      const std::size_t to = key.kind == KeyKind::killToEnd        ? count()
                             : key.kind == KeyKind::killToStart    ? 0
                             : key.kind == KeyKind::killWordAfter  ? wordEndAfter(cursor_)
                             : key.kind == KeyKind::killWordBefore ? wordStartBefore(cursor_)
                                                                   : spacedWordStartBefore(cursor_);
      const std::size_t from = std::min(byteAt(to), here);
      const std::size_t end = std::max(byteAt(to), here);
      if (from == end) break;
      const std::string text = line_.substr(from, end - from);
      if (!killedBefore) killed_.clear();
      // A backward kill goes in front so that the text keeps the line's order: from "a b", killing
      // "b" and then "a " backwards leaves "a b" to yank.
      killed_ = to < cursor_ ? text + killed_ : killed_ + text;
      killedLast_ = true;
      change(from, end, "", false);
      break;
    }
    case KeyKind::yank:
      if (!killed_.empty()) change(here, here, killed_, false);
      break;
    case KeyKind::transpose:
      if (cursor_ > 0 && count() >= 2) {
        // At the line's end the last two characters are swapped, elsewhere the ones on either side
        // of the cursor. In "abc", cursor 3 gives "acb" and cursor 1 gives "bac"; the cursor ends
        // after the pair.
        const std::size_t second = cursor_ == count() ? count() - 1 : cursor_;
        const std::size_t start = byteAt(second - 1);
        const std::size_t middle = byteAt(second);
        const std::size_t end = byteAt(second + 1);
        change(start, end, line_.substr(middle, end - middle) + line_.substr(start, middle - start),
               false);
      }
      break;
    case KeyKind::undo:
      if (!undo_.empty()) {
        Snapshot last = std::move(undo_.back());
        undo_.pop_back();
        // Only snapshots from a walk or a search carry `recalled`. If the line being typed is
        // shown, its text must go to typed_ before recalled_ changes, or a later walk down would
        // show an old one.
        if (last.recalled) {
          if (recalled_ == history_.size()) typed_ = line_;
          recalled_ = *last.recalled;
        }
        setLine(std::move(last.line), last.cursorByte);
      }
      break;
    case KeyKind::overwrite:
      overwriting_ = !overwriting_;
      break;
    case KeyKind::up:
      if (recalled_ > 0) walk(recalled_ - 1);
      break;
    case KeyKind::down:
      if (recalled_ < history_.size()) walk(recalled_ + 1);
      break;
    case KeyKind::searchPrefixBack:
    case KeyKind::searchPrefixForward:
      searchPrefix(key.kind == KeyKind::searchPrefixBack);
      break;
    case KeyKind::complete:
      complete(before == KeyKind::complete);
      break;
    default:
      break;
  }
  return Outcome::editing;
}

void LineModel::change(std::size_t from, std::size_t to, const std::string& text, bool typed) {
  // A run of typing is undone at once, the cursor then where the run began; any other change
  // alone, the cursor after what it took out, or where it stood when it took out nothing.
  if (!typed || !typing_) {
    // Only the first change of a typing run saves a snapshot. Deleting bytes 4 to 5 forward saves
    // cursor 5, though the cursor stood at 4.
    undo_.push_back({line_, !typed && to > from ? to : cursorByte(), std::nullopt});
  }
  typing_ = typed;
  setLine(line_.substr(0, from) + text + line_.substr(to), from + text.size());
}

// REQUIRES: character < count(), as the callers' loops check first. A sequence length of 0 counts
// as no letter or digit.
bool LineModel::beginsAWord(std::size_t character) const {
  const std::size_t at = byteAt(character);
  const std::size_t length = utf8SequenceLength(line_, at);
  return length != 0 && propertiesOf(utf8CodePoint(line_, at, length)).letterOrDigit;
}

// Passes over separators first, then over the word itself: in "foo bar" with two spaces after it,
// 9 goes to 7 and then to 4.
std::size_t LineModel::wordStartBefore(std::size_t character) const {
  while (character > 0 && !beginsAWord(character - 1)) --character;
  while (character > 0 && beginsAWord(character - 1)) --character;
  return character;
}

std::size_t LineModel::wordEndAfter(std::size_t character) const {
  while (character < count() && !beginsAWord(character)) ++character;
  while (character < count() && beginsAWord(character)) ++character;
  return character;
}

// Only a space divides words here: from the end of "rm a-b" this gives 3, where wordStartBefore()
// gives 5.
std::size_t LineModel::spacedWordStartBefore(std::size_t character) const {
  while (character > 0 && line_[byteAt(character - 1)] == ' ') --character;
  while (character > 0 && line_[byteAt(character - 1)] != ' ') --character;
  return character;
}

void LineModel::walk(std::size_t index) {
  // Must come before recalled_ changes, since this test is what tells the line being typed from a
  // recalled one. Edits to a recalled line are not written to the history; they live on only in
  // the snapshot.
  if (recalled_ == history_.size()) typed_ = line_;
  undo_.push_back({line_, line_.size(), recalled_});
  typing_ = false;
  recalled_ = index;
  const std::string& shown = index == history_.size() ? typed_ : history_[index];
  setLine(shown, shown.size());
}

void LineModel::searchPrefix(bool back) {
  const std::size_t here = cursorByte();
  const std::string prefix = line_.substr(0, here);
  std::optional<std::size_t> found;
  if (back) {
    for (std::size_t index = recalled_; index > 0 && !found; --index) {
      if (beginsWith(history_[index - 1], prefix)) found = index - 1;
    }
  } else {
    for (std::size_t index = recalled_ + 1; index < history_.size() && !found; ++index) {
      if (beginsWith(history_[index], prefix)) found = index;
    }
    // The line being typed counts as the one after the latest history line, so a forward search
    // tries it last, and only while a history line is shown.
    if (!found && recalled_ < history_.size() && beginsWith(typed_, prefix)) {
      found = history_.size();
    }
  }
  if (!found) return;
  walk(*found);
  // walk() left the cursor at the line's end; this puts it back after the prefix, so that
  // repeating the key searches for the same text.
  setLine(line_, here);
}

bool LineModel::search(const Key& key) {
  const auto findBack = [&](std::size_t before) -> bool {
    // `before` is exclusive: typed text passes recalled_ + 1 so that the line shown may match
    // again, while a repeated search passes recalled_ to move past it. A miss changes neither the
    // line nor recalled_.
    for (std::size_t index = std::min(before, history_.size()); index > 0; --index) {
      const std::size_t at = history_[index - 1].rfind(query_);
      if (at != std::string::npos) {
        recalled_ = index - 1;
        setLine(history_[index - 1], at);
        return true;
      }
    }
    return false;
  };
  const auto showLineBefore = [&] {
    recalled_ = *beforeSearch_.recalled;
    setLine(beforeSearch_.line, beforeSearch_.cursorByte);
  };
  if (!searching_) {
    searching_ = true;
    query_.clear();
    failed_ = false;
    // Saved here because findBack() changes recalled_ and the line without going through walk().
    if (recalled_ == history_.size()) typed_ = line_;
    beforeSearch_ = {line_, cursorByte(), recalled_};
    return true;
  }
  switch (key.kind) {
    case KeyKind::text:
      query_ += key.bytes;
      // Once the search has failed, more text is added to the query without searching; backspace
      // clears the failure.
      failed_ = failed_ || !findBack(recalled_ + 1);
      return true;
    case KeyKind::backspace: {
      if (query_.empty()) return true;
      std::size_t last = 0;
      // Leaves `last` at the start of the final character, so resizing drops that character whole,
      // however many bytes it has.
      for (std::size_t at = 0; at < query_.size(); at = clusterEnd(query_, at)) last = at;
      query_.resize(last);
      failed_ = false;
      // Searches again from where the search began, not from the line shown, because a shorter
      // text may match a later line that the longer one passed over.
      if (query_.empty() || !findBack(*beforeSearch_.recalled + 1)) {
        showLineBefore();
        failed_ = !query_.empty();
      }
      return true;
    }
    case KeyKind::searchBack:
      if (query_.empty()) query_ = lastQuery_;
      if (!query_.empty() && !failed_) failed_ = !findBack(recalled_);
      return true;
    case KeyKind::cancel:
      // Gives back the line with no undo entry, and leaves lastQuery_ as it was.
      showLineBefore();
      searching_ = false;
      return true;
    default:
      searching_ = false;
      lastQuery_ = query_;
      // The whole search becomes one undo step, and none if it ended on the same text. Clearing
      // typing_ keeps later typing from joining a run older than this snapshot.
      if (line_ != beforeSearch_.line) {
        undo_.push_back({beforeSearch_.line, beforeSearch_.line.size(), beforeSearch_.recalled});
        typing_ = false;
      }
      return false;
  }
}

void LineModel::complete(bool listing) {
  const std::string typed = line_.substr(0, cursorByte());
  std::vector<std::string> found;
  for (const std::string& candidate : candidates_) {
    if (beginsWith(candidate, typed)) found.push_back(candidate);
  }
  if (found.empty()) return;
  // Starts at the first candidate's full length and can only shrink: "print" and "prior" leave 3,
  // for "pri".
  std::size_t common = found[0].size();
  for (const std::string& candidate : found) {
    std::size_t same = 0;
    while (same < common && same < candidate.size() && candidate[same] == found[0][same]) ++same;
    common = same;
  }
  // Cut back to the end of a whole character of the first.
  std::size_t whole = 0;
  for (std::size_t at = 0; at < found[0].size();) {
    const std::size_t end = clusterEnd(found[0], at);
    if (end > common) break;
    whole = at = end;
  }
  // A sole candidate is inserted to its end; several give only their common part. With "pr" typed,
  // the two above add "i".
  const std::size_t grown = found.size() == 1 ? found[0].size() : whole;
  if (grown > typed.size()) {
    // An empty range at the cursor, so the text after it stays, and the completion is undone on
    // its own.
    change(typed.size(), typed.size(), found[0].substr(typed.size(), grown - typed.size()), false);
  } else if (listing && found.size() > 1) {
    // A list changes nothing of the line; one that would not fit the screen is asked about.
    const std::vector<std::string> candidates = found;
    const CompletionCandidates listed =
        [&candidates](std::string_view, const std::function<bool(std::string_view)>& take) {
          for (const std::string& candidate : candidates) {
            if (!take(candidate)) return;
          }
        };
    if (listCandidatesThatFit(listed, typed, found.size(), width_, rows_).empty()) {
      question_ = completionQuestion(found.size());
    }
  }
}
