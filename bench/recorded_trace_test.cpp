// A recorded trace, written again, is the register's trace line for line: what the map beside
// the register writes in the benchmarks is the very output the register writes.
#include "bench/recorded_trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "register/employee_tree.h"
#include "tests/support/stdout_capture.h"

namespace {

// Names in an order that makes the register rebalance in each of its four ways.
std::vector<std::string> someNames() {
  std::vector<std::string> names(300);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter('a', 'z');
  for (std::string& name : names) {
    name = {static_cast<char>(letter(random)), static_cast<char>(letter(random)),
            static_cast<char>(letter(random))};
  }
  return names;
}

TEST(RecordedTrace, WrittenAgainIsTheRegistersInsertionTraceLineForLine) {
  const std::vector<std::string> names = someNames();
  StdoutCapture out;
  {
    EmployeeTree employees("Factory", 5.0F);
    for (const std::string& name : names) employees.insert(name);
  }
  const std::string registers = out.take();
  for (const char* rotation :
       {"Single left rotation applied.\n", "Double left rotation applied.\n",
        "Single right rotation applied.\n", "Double right rotation applied.\n"}) {
    ASSERT_NE(registers.find(rotation), std::string::npos) << rotation;
  }

  std::vector<RecordedTrace> traces;
  std::vector<bool> added;
  {
    EmployeeTree employees("Factory", 5.0F);
    TraceRecorder recorder;
    for (const std::string& name : names) {
      added.push_back(employees.insert(name));  // a name met twice is not added again
      traces.push_back(recorder.take());
    }
  }
  for (std::size_t i = 0; i < traces.size(); ++i) {
    traces[i].writeTurns(trace_text::kInsertionTurns);
    if (added[i]) {
      writeWholeLine("Inserted.\n");
      traces[i].writeRebalancing();
    }
  }
  EXPECT_EQ(out.take(), registers);
}

TEST(RecordedTrace, WrittenAgainIsTheRegistersLookupTraceLineForLine) {
  const std::vector<std::string> names = someNames();
  EmployeeTree employees("Factory", 5.0F);
  StdoutCapture out;
  for (std::size_t i = 0; i < names.size(); i += 2) employees.insert(names[i]);
  out.take();
  for (const std::string& name : names) employees.search(name);
  const std::string registers = out.take();
  std::vector<RecordedTrace> traces;
  std::vector<bool> found;
  {
    TraceRecorder recorder;
    for (const std::string& name : names) {
      found.push_back(employees.search(name) != nullptr);
      traces.push_back(recorder.take());
    }
  }
  for (std::size_t i = 0; i < traces.size(); ++i) {
    traces[i].writeTurns(trace_text::kLookupTurns);
    if (found[i]) writeWholeLine("Searched!\n");
  }
  EXPECT_EQ(out.take(), registers);
}

// Past 32 turns, each still has its own side: a descent as deep as a register of many
// millions takes.
TEST(RecordedTrace, KeepsEachTurnOfALongDescent) {
  std::string turns;
  RecordedTrace trace;
  for (int turn = 0; turn < 40; ++turn) {
    const bool toLeft = turn % 3 == 0 || turn == 39;
    ASSERT_TRUE(trace.addTurn(toLeft));
    turns += toLeft ? "L\n" : "R\n";
  }
  StdoutCapture out;
  trace.writeTurns({"R\n", "L\n"});
  EXPECT_EQ(out.take(), turns);
}

TEST(TraceRecorderDeathTest, StopsAtALineThatIsNotTheRegistersTrace) {
  EXPECT_DEATH(
      {
        const TraceRecorder recorder;
        writeWholeLine("Went to the right.\n");
        writeWholeLine("Employee has been successfully inserted.\n");
      },
      "not a line of the register's trace: \"Employee has been successfully inserted.\n\"");
}

TEST(TraceRecorderDeathTest, StopsAtADescentPastItsSixtyFourthTurn) {
  const auto turns = [](int count) {
    const TraceRecorder recorder;
    for (int i = 0; i < count; ++i) writeWholeLine("Went to the left.\n");
  };
  turns(64);
  EXPECT_DEATH(turns(65), "a descent of more than 64 turns");
}

}  // namespace
