// The register's trace of one operation, recorded so that the std::map beside the register in
// the benchmarks can write the very lines the register wrote, through the same output buffer,
// and the two are measured doing the same output work.
//
// A trace is kept small enough to hold one for each of ten million operations: the turns of
// its descent (at most 64, where a register of ten million entries takes at most 34) and the
// rebalancing an insertion ended with. The lines that follow from the operation's outcome
// ("Inserted.", "Searched!" and the like) are the map's own to write.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string_view>

#include "output/output_buffer.h"
#include "register/trace.h"

class RecordedTrace {
 public:
  // The rebalancing an insertion ended with: its two lines, or none.
  enum class Rebalancing : std::uint8_t { none, singleLeft, doubleLeft, singleRight, doubleRight };

  // Writes the turns again, each with its text of `turnTexts`, indexed as the register's are
  // by whether the turn is to the left.
  void writeTurns(const std::string_view (&turnTexts)[2]) const {
    for (unsigned turn = 0; turn < turns_; ++turn) traceLine(turnTexts[(leftTurns_ >> turn) & 1U]);
  }

  // Writes the two lines of the insertion's rebalancing again, if it had one.
  void writeRebalancing() const;

  // Takes the next turn of the descent: false, taking nothing, past the 64th.
  bool addTurn(bool toLeft);
  void setRebalancing(Rebalancing rebalancing) { rebalancing_ = rebalancing; }

 private:
  std::uint64_t leftTurns_ = 0;  // bit i: the i-th turn was to the left
  std::uint8_t turns_ = 0;
  Rebalancing rebalancing_ = Rebalancing::none;
};

// Puts itself behind std::cout while it lives and takes what the register writes there as
// recorded traces, an operation at a time. A line that no register operation writes ends the
// process with a message: a recording that lost it would not be the register's trace.
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // The trace written since the last take, or since the recorder was made.
  RecordedTrace take();

 private:
  static std::ptrdiff_t record(int descriptor, const void* bytes, std::size_t size);
  static int recordNothingMore(const char* bytes, std::size_t size, std::ptrdiff_t firstAnswer);

  RecordedTrace current_;
  OutputBuffer buffer_{{record, 1, recordNothingMore}};
  std::streambuf* saved_;
};
