// The register's operations against n employees, each beside the same work on a std::map, so
// that every figure has a ratio measured in the same run. The trace and the report go to a
// stream buffer that discards them, after being formatted as usual.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "register/employee_tree.h"
#include "register/pay.h"
#include "tests/support/discarding_buffer.h"

namespace {

// Sends std::cout to the discarding buffer while it lives; the benchmark's own report is
// written to std::cout too, between the measurements.
struct SilencedOutput {
  SilencedOutput() : saved(std::cout.rdbuf(&discard)) {}
  ~SilencedOutput() { std::cout.rdbuf(saved); }
  SilencedOutput(const SilencedOutput&) = delete;
  SilencedOutput& operator=(const SilencedOutput&) = delete;

  DiscardingBuffer discard;
  std::streambuf* saved;
};

// 2n distinct names of at most 15 bytes in random order: the first n are employees, the
// rest are never added.
const std::vector<std::string>& namesFor(std::int64_t n) {
  static std::map<std::int64_t, std::vector<std::string>> cache;
  std::vector<std::string>& names = cache[n];
  if (names.empty()) {
    std::mt19937_64 random(static_cast<std::uint64_t>(n));
    std::uniform_int_distribution<int> letter('a', 'z');
    std::unordered_set<std::string> seen;
    while (seen.size() < static_cast<std::size_t>(2 * n)) {
      std::string name(1, static_cast<char>(letter(random) - 'a' + 'A'));
      for (int i = 0; i < 6; ++i) name += static_cast<char>(letter(random));
      name += ' ';
      name += static_cast<char>(letter(random) - 'a' + 'A');
      for (int i = 0; i < 6; ++i) name += static_cast<char>(letter(random));
      if (seen.insert(name).second) names.push_back(name);
    }
  }
  return names;
}

const std::string& employeeName(std::int64_t n, std::size_t i) {
  return namesFor(n)[i % static_cast<std::size_t>(n)];
}

const std::string& absentName(std::int64_t n, std::size_t i) {
  return namesFor(n)[static_cast<std::size_t>(n) + i % static_cast<std::size_t>(n)];
}

struct MapEntry {
  std::int32_t hoursWorked = 0;
  bool deleted = false;
};
using Baseline = std::map<std::string, MapEntry>;

// A register and a map holding the n employees, built once per n and kind of use.
template <class Store>
Store& filled(std::int64_t n, int use) {
  static std::map<std::pair<std::int64_t, int>, std::unique_ptr<Store>> cache;
  std::unique_ptr<Store>& store = cache[{n, use}];
  if (!store) {
    if constexpr (std::is_same_v<Store, EmployeeTree>) {
      store = std::make_unique<EmployeeTree>("Factory", 5.0F);
      for (std::int64_t i = 0; i < n; ++i)
        store->insert(employeeName(n, static_cast<std::size_t>(i)));
    } else {
      store = std::make_unique<Baseline>();
      for (std::int64_t i = 0; i < n; ++i)
        store->try_emplace(employeeName(n, static_cast<std::size_t>(i)));
    }
  }
  return *store;
}

enum Use { forLookups, forRemoval };

void registerInsert(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  namesFor(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<EmployeeTree>("Factory", 5.0F);
    state.ResumeTiming();
    for (std::int64_t i = 0; i < n; ++i) tree->insert(employeeName(n, static_cast<std::size_t>(i)));
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void mapInsert(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  namesFor(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto map = std::make_unique<Baseline>();
    state.ResumeTiming();
    for (std::int64_t i = 0; i < n; ++i)
      map->try_emplace(employeeName(n, static_cast<std::size_t>(i)));
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

template <bool present>
void registerSearch(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  EmployeeTree& tree = filled<EmployeeTree>(n, forLookups);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.search(present ? employeeName(n, i) : absentName(n, i)));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

template <bool present>
void mapSearch(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  Baseline& map = filled<Baseline>(n, forLookups);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto found = map.find(present ? employeeName(n, i) : absentName(n, i));
    benchmark::DoNotOptimize(found != map.end() && !found->second.deleted);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void registerUpdateHours(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  EmployeeTree& tree = filled<EmployeeTree>(n, forLookups);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tree.updateHours(employeeName(n, i), static_cast<std::int32_t>(i % 80)));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void mapUpdateHours(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  Baseline& map = filled<Baseline>(n, forLookups);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto found = map.find(employeeName(n, i));
    if (found != map.end() && !found->second.deleted) {
      found->second.hoursWorked = static_cast<std::int32_t>(i % 80);
    }
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// After n removals every name is marked, and a removal walks the same path to find it so.
void registerRemove(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  EmployeeTree& tree = filled<EmployeeTree>(n, forRemoval);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.remove(employeeName(n, i)));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void mapRemove(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  Baseline& map = filled<Baseline>(n, forRemoval);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto found = map.find(employeeName(n, i));
    const bool live = found != map.end() && !found->second.deleted;
    if (live) found->second.deleted = true;
    benchmark::DoNotOptimize(live);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void registerDisplayReport(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  const EmployeeTree& tree = filled<EmployeeTree>(n, forLookups);
  for (auto _ : state) tree.displayReport();
  state.SetItemsProcessed(state.iterations() * n);
}

void mapDisplayReport(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const SilencedOutput silenced;
  const Baseline& map = filled<Baseline>(n, forLookups);
  for (auto _ : state) {
    std::cout << "<Employee name> | <Hours Worked> | <Total Pay>" << std::endl;
    for (const auto& [name, entry] : map) {
      if (entry.deleted) continue;
      std::cout << name << " | " << entry.hoursWorked << " | " << payFor(entry.hoursWorked, 5.0F)
                << std::endl;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

#define CARROWICK_BENCHMARK(function) BENCHMARK(function)->RangeMultiplier(10)->Range(1000, 1000000)

CARROWICK_BENCHMARK(registerInsert)->Unit(benchmark::kMillisecond);
CARROWICK_BENCHMARK(mapInsert)->Unit(benchmark::kMillisecond);
CARROWICK_BENCHMARK(registerSearch<true>);
CARROWICK_BENCHMARK(mapSearch<true>);
CARROWICK_BENCHMARK(registerSearch<false>);
CARROWICK_BENCHMARK(mapSearch<false>);
CARROWICK_BENCHMARK(registerUpdateHours);
CARROWICK_BENCHMARK(mapUpdateHours);
CARROWICK_BENCHMARK(registerRemove);
CARROWICK_BENCHMARK(mapRemove);
CARROWICK_BENCHMARK(registerDisplayReport)->Unit(benchmark::kMillisecond);
CARROWICK_BENCHMARK(mapDisplayReport)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
