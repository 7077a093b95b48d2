// Tab at the first-name prompt of a register of 10^6 employees, through the line editor as on a
// terminal: the first Tab, which completes what it can, and the second, which lists the
// candidates or asks first. The typed text is shared by the first names of one employee, of
// 1,000 and of 100,000 (which asks before listing), and the rest of the register lies around
// them in the order. No copy of the register is made; the tree's trace of the insertions goes
// to a buffer that discards it. Each is measured warm, one Tab after another, and cold, the
// caches filled with other data before each, as an operator meets a Tab after typing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "console/name_completion.h"
#include "editor/keys.h"
#include "editor/line_editor.h"
#include "output/output_buffer.h"
#include "register/employee_tree.h"

namespace {

constexpr int kEmployees = 1000000;

std::ptrdiff_t discardWrite(int /*descriptor*/, const void* /*bytes*/, std::size_t size) {
  return static_cast<std::ptrdiff_t>(size);
}

int noRest(const char* /*bytes*/, std::size_t /*size*/, std::ptrdiff_t /*firstAnswer*/) {
  return 0;
}

// 10^6 employees in a random order of insertion: "Solo Lee", 999 of first names "Kim000" to
// "Kim998", 99,999 of first names "Ray00000" to "Ray99998", and first names "Zed" and six digits
// for the rest; the texts typed, "Sol", "Kim" and "Ray", are then shared by 1, 1,000 and 100,000
// first names with "Kim" and "Ray" themselves ("Kim Lee", "Ray Lee").
const EmployeeTree& registerOfAMillion() {
  static const EmployeeTree* const employees = [] {
    std::vector<std::string> names{"Solo Lee", "Kim Lee", "Ray Lee"};
    char digits[16];
    for (int i = 0; i < 999; ++i) {
      std::snprintf(digits, sizeof digits, "%03d", i);
      names.push_back(std::string("Kim") + digits + " Lee");
    }
    for (int i = 0; i < 99999; ++i) {
      std::snprintf(digits, sizeof digits, "%05d", i);
      names.push_back(std::string("Ray") + digits + " Lee");
    }
    for (int i = 0; names.size() < kEmployees; ++i) {
      std::snprintf(digits, sizeof digits, "%06d", i);
      names.push_back(std::string("Zed") + digits + " Lee");
    }
    std::shuffle(names.begin(), names.end(), std::mt19937_64(2027));
    OutputBuffer discard{{discardWrite, 1, noRest}};
    std::streambuf* const saved = std::cout.rdbuf(&discard);
    auto* tree = new EmployeeTree("Factory", 5.0F);
    for (std::string& name : names) tree->insert(std::move(name));
    std::cout.rdbuf(saved);
    return tree;
  }();
  return *employees;
}

const char* const kTyped[] = {"Sol", "Kim", "Ray"};

// Writes a buffer larger than a processor's last-level cache, which leaves none of the
// register in any cache, nor its pages in the TLB.
void fillTheCachesWithOtherData() {
  static std::vector<unsigned char> other(std::size_t{256} << 20);
  for (std::size_t at = 0; at < other.size(); at += 64) ++other[at];
  benchmark::ClobberMemory();
}

// Begins a line at the prompt of a terminal 80 by 24, types the text, and then `tabs` Tabs; the
// bytes drawn by the last Tab are counted.
void tabs(benchmark::State& state, int count, bool cold) {
  const EmployeeTree& employees = registerOfAMillion();
  const std::string typed = kTyped[state.range(0)];
  LineEditor editor;
  std::string drawn;
  const Key tab{KeyKind::complete, "\t"};
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      fillTheCachesWithOtherData();
      state.ResumeTiming();
    }
    editor.begin("Enter employee first name: ", 80, firstNameCandidates(employees), 24);
    editor.apply(Key{KeyKind::text, typed});
    for (int i = 0; i < count; ++i) {
      drawn.clear();
      editor.apply(tab);
      editor.draw(drawn);
    }
    benchmark::DoNotOptimize(drawn.data());
  }
  state.counters["drawn_bytes"] = static_cast<double>(drawn.size());
  state.SetLabel(typed + " -> " + editor.line());
}

void FirstTab(benchmark::State& state) { tabs(state, 1, false); }
void FirstAndSecondTab(benchmark::State& state) { tabs(state, 2, false); }
void FirstTabCold(benchmark::State& state) { tabs(state, 1, true); }
void FirstAndSecondTabCold(benchmark::State& state) { tabs(state, 2, true); }

}  // namespace

BENCHMARK(FirstTab)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstAndSecondTab)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
// A fill of the caches takes tens of milliseconds: a few dozen Tabs are enough.
BENCHMARK(FirstTabCold)->DenseRange(0, 2)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstAndSecondTabCold)->DenseRange(0, 2)->Iterations(30)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
