/*
 * Turns the lines an operation writes to std::cout into a compact trace, and writes such a trace
 * out as lines again. While a recorder lives, std::cout's buffer hands its output to the static
 * record, which matches each line against the known texts and updates the current trace through
 * the file-level pointer. Calling take after each operation keeps traces apart; without it the
 * next operation's turns are appended to the same trace.
 */
#include "bench/recorded_trace.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

using trace_text::kDeleted;
using trace_text::kDoubleLeftRotation;
using trace_text::kDoubleRightRotation;
using trace_text::kInserted;
using trace_text::kInsertionTurns;
using trace_text::kLeftUnbalanced;
using trace_text::kLookupTurns;
using trace_text::kRightUnbalanced;
using trace_text::kSearched;
using trace_text::kSingleLeftRotation;
using trace_text::kSingleRightRotation;
using trace_text::kUpdated;

// The trace of the living recorder, which the buffer's writer reaches only through this; one
// recorder records at a time.
RecordedTrace* recording = nullptr;

[[noreturn]] void stop(const char* why, std::string_view line) {
  // The view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "trace recorder: %s: \"%.*s\"\n", why, static_cast<int>(line.size()),
               line.data());
  std::abort();
}

}  // namespace

void RecordedTrace::writeRebalancing() const {
  // Only the rotation is stored; the line about the unbalanced side is derived from it and comes
  // first.
  switch (rebalancing_) {
    case Rebalancing::none:
      return;
    case Rebalancing::singleLeft:
      traceLine(kLeftUnbalanced);
      return traceLine(kSingleLeftRotation);
    case Rebalancing::doubleLeft:
      traceLine(kLeftUnbalanced);
      return traceLine(kDoubleLeftRotation);
    case Rebalancing::singleRight:
      traceLine(kRightUnbalanced);
      return traceLine(kSingleRightRotation);
    case Rebalancing::doubleRight:
      traceLine(kRightUnbalanced);
      return traceLine(kDoubleRightRotation);
  }
}

bool RecordedTrace::addTurn(bool toLeft) {
  // Shifting a 64-bit value by 64 is undefined, so a 65th turn is refused before the shift.
  if (turns_ == 64) return false;
  // Turns left, right, left set bits 0 and 2: leftTurns_ is 5 and turns_ is 3.
  leftTurns_ |= std::uint64_t{toLeft} << turns_;
  ++turns_;
  return true;
}

TraceRecorder::TraceRecorder() : saved_(std::cout.rdbuf(&buffer_)) { recording = &current_; }

TraceRecorder::~TraceRecorder() {
  // Must precede the destruction of buffer_, or std::cout would keep a dangling pointer.
  std::cout.rdbuf(saved_);
  recording = nullptr;
}

RecordedTrace TraceRecorder::take() {
  const RecordedTrace taken = current_;
  // The next operation starts again from zero turns and no rebalancing.
  current_ = {};
  return taken;
}

// Every line leaves in a write of its own: no prompt is written before one.
std::ptrdiff_t TraceRecorder::record(int /*descriptor*/, const void* bytes, std::size_t size) {
  const std::string_view line(static_cast<const char*>(bytes), size);
  using Rebalancing = RecordedTrace::Rebalancing;
  if (line == kLookupTurns[0] || line == kInsertionTurns[0] || line == kLookupTurns[1] ||
      line == kInsertionTurns[1]) {
    if (!recording->addTurn(line == kLookupTurns[1] || line == kInsertionTurns[1])) {
      stop("a descent of more than 64 turns", line);
    }
  } else if (line == kSingleLeftRotation) {
    recording->setRebalancing(Rebalancing::singleLeft);
  } else if (line == kDoubleLeftRotation) {
    recording->setRebalancing(Rebalancing::doubleLeft);
  } else if (line == kSingleRightRotation) {
    recording->setRebalancing(Rebalancing::singleRight);
  } else if (line == kDoubleRightRotation) {
    recording->setRebalancing(Rebalancing::doubleRight);
  } else if (line != kLeftUnbalanced && line != kRightUnbalanced && line != kInserted &&
             line != kSearched && line != kUpdated && line != kDeleted) {
    // Outcome and unbalanced lines pass the test above unrecorded; anything else ends here.
    stop("not a line of the register's trace", line);
  }
  return static_cast<std::ptrdiff_t>(size);
}

int TraceRecorder::recordNothingMore(const char* /*bytes*/, std::size_t /*size*/,
                                     std::ptrdiff_t /*firstAnswer*/) {
  return 0;
}
