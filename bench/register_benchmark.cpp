// The register's operations against n employees, each beside the same work on a std::map, so
// that every figure has a ratio measured in the same run. The trace and the report go through
// the program's own output buffer, as in the program, to a writer that discards them.
//
// Like is measured with like, in two builds of this file. In register_benchmark the map writes
// the very trace lines the register writes for the same operation, recorded from a register
// beforehand (bench/recorded_trace.h). In register_benchmark_bare the register is built
// without its trace (register/trace.h) and the map writes none. The report is written in both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench/recorded_trace.h"
#include "output/output.h"
#include "output/output_buffer.h"
#include "register/employee_tree.h"
#include "register/pay.h"
#include "register/trace.h"

namespace {

std::ptrdiff_t discardWrite(int /*descriptor*/, const void* /*bytes*/, std::size_t size) {
  return static_cast<std::ptrdiff_t>(size);
}

int noRest(const char* /*bytes*/, std::size_t /*size*/, std::ptrdiff_t /*firstAnswer*/) {
  return 0;
}

// Sends std::cout to a buffer that discards what it is flushed while it lives; the
// benchmark's own report is written to std::cout too, between the measurements.
class SilencedOutput {
 public:
  SilencedOutput() : saved_(std::cout.rdbuf(&discard_)) {}
  ~SilencedOutput() { std::cout.rdbuf(saved_); }
  SilencedOutput(const SilencedOutput&) = delete;
  SilencedOutput& operator=(const SilencedOutput&) = delete;

 private:
  OutputBuffer discard_{{discardWrite, 1, noRest}};
  std::streambuf* saved_;
};

// The register under test. Its operations take a recorded trace, as the map's do, and leave it:
// the register writes its own.
class Register {
 public:
  static constexpr bool kReplaysTrace = false;

  bool insert(const std::string& name, const RecordedTrace& /*trace*/) {
    return tree_.insert(name);
  }
  bool search(const std::string& name, const RecordedTrace& /*trace*/) {
    return tree_.search(name) != nullptr;
  }
  bool updateHours(const std::string& name, std::int32_t hours, const RecordedTrace& /*trace*/) {
    return tree_.updateHours(name, hours) != nullptr;
  }
  bool remove(const std::string& name, const RecordedTrace& /*trace*/) {
    return tree_.remove(name);
  }
  void displayReport() const { tree_.displayReport(); }

 private:
  EmployeeTree tree_{"Factory", 5.0F};
};

// The same work on a std::map, writing the register's trace lines as the register does (none in
// the bare build); its report is written in name order.
class StdMap {
 public:
  static constexpr bool kReplaysTrace = kTraceWritten;

  bool insert(const std::string& name, const RecordedTrace& trace) {
    trace.writeTurns(trace_text::kInsertionTurns);
    const bool added = entries_.try_emplace(name).second;
    if (added) {
      traceLine(trace_text::kInserted);
      trace.writeRebalancing();
    }
    return added;
  }
  bool search(const std::string& name, const RecordedTrace& trace) {
    const bool found = live(name, trace) != nullptr;
    if (found) traceLine(trace_text::kSearched);
    return found;
  }
  bool updateHours(const std::string& name, std::int32_t hours, const RecordedTrace& trace) {
    Entry* entry = live(name, trace);
    if (entry != nullptr) {
      traceLine(trace_text::kUpdated);
      entry->hoursWorked = hours;
    }
    return entry != nullptr;
  }
  bool remove(const std::string& name, const RecordedTrace& trace) {
    Entry* entry = live(name, trace);
    if (entry != nullptr) {
      traceLine(trace_text::kDeleted);
      entry->deleted = true;
    }
    return entry != nullptr;
  }
  void displayReport() const {
    writeWholeLine("<Employee name> | <Hours Worked> | <Total Pay>\n");
    for (const auto& [name, entry] : entries_) {
      if (!entry.deleted)
        writeLine(name, " | ", entry.hoursWorked, " | ", payFor(entry.hoursWorked, 5.0F));
    }
  }

 private:
  struct Entry {
    std::int32_t hoursWorked = 0;
    bool deleted = false;
  };

  // The register writes its turns as it descends, before it knows the outcome.
  Entry* live(const std::string& name, const RecordedTrace& trace) {
    trace.writeTurns(trace_text::kLookupTurns);
    const auto found = entries_.find(name);
    return found == entries_.end() || found->second.deleted ? nullptr : &found->second;
  }

  std::map<std::string, Entry> entries_;
};

// 2n distinct names of at most 15 bytes in random order: the first n are employees, the
// rest are never added.
class Names {
 public:
  explicit Names(std::int64_t n) : n_(static_cast<std::size_t>(n)) {
    std::mt19937_64 random(n_);
    std::uniform_int_distribution<int> letter('a', 'z');
    auto word = [&] {
      std::string text(1, static_cast<char>(letter(random) - 'a' + 'A'));
      for (int i = 0; i < 6; ++i) text += static_cast<char>(letter(random));
      return text;
    };
    std::unordered_set<std::string> seen;
    while (names_.size() < 2 * n_) {
      std::string name = word() + " " + word();
      if (seen.insert(name).second) names_.push_back(std::move(name));
    }
  }

  const std::string& employee(std::size_t i) const { return names_[i % n_]; }
  const std::string& absent(std::size_t i) const { return names_[n_ + i % n_]; }

 private:
  std::size_t n_;
  std::vector<std::string> names_;
};

const Names& namesFor(std::int64_t n) {
  static std::map<std::int64_t, std::unique_ptr<Names>> cache;
  std::unique_ptr<Names>& names = cache[n];
  if (!names) names = std::make_unique<Names>(n);
  return *names;
}

// A store holding the n employees, built once per n, store and purpose (lookups leave it as it
// is, removals mark every entry in turn).
enum class Purpose { lookups, removals };

const RecordedTrace kNoTrace;

template <class Store>
Store& filled(std::int64_t n, Purpose purpose) {
  static std::map<std::pair<std::int64_t, Purpose>, std::unique_ptr<Store>> cache;
  std::unique_ptr<Store>& store = cache[{n, purpose}];
  if (!store) {
    store = std::make_unique<Store>();
    const Names& names = namesFor(n);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      store->insert(names.employee(i), kNoTrace);
    }
  }
  return *store;
}

// The register's trace of each insertion when the names come in `order`, for a store that
// writes them again.
template <class Store>
void recordInsertions(const std::vector<const std::string*>& order,
                      std::vector<RecordedTrace>& traces) {
  traces.assign(order.size(), kNoTrace);
  if constexpr (Store::kReplaysTrace) {
    EmployeeTree employees("Factory", 5.0F);
    TraceRecorder recorder;
    for (std::size_t i = 0; i < order.size(); ++i) {
      employees.insert(*order[i]);
      traces[i] = recorder.take();
    }
  }
}

// The names in a new random order for every register built, for the reason LookupOrder gives.
template <class Store>
void insert(benchmark::State& state) {
  const SilencedOutput silenced;
  const std::int64_t n = state.range(0);
  const Names& names = namesFor(n);
  std::vector<const std::string*> order;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) order.push_back(&names.employee(i));
  std::vector<RecordedTrace> traces;
  std::mt19937_64 random(static_cast<std::uint64_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    std::shuffle(order.begin(), order.end(), random);
    recordInsertions<Store>(order, traces);
    auto store = std::make_unique<Store>();
    state.ResumeTiming();
    for (std::size_t i = 0; i < order.size(); ++i) store->insert(*order[i], traces[i]);
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The order in which the lookups take the names: random, in a sequence far longer than the
// branch predictor can learn. Taken in the same order every n lookups, as they once were, the
// names' paths were learnt by heart at n = 1,000: a std::map found a present name in a quarter
// of the time it took in random order, a figure of that repetition, which no session has.
class LookupOrder {
 public:
  explicit LookupOrder(std::int64_t n) : indices_(kLength) {
    std::mt19937_64 random(static_cast<std::uint64_t>(n));
    std::uniform_int_distribution<std::uint32_t> anyName(0, static_cast<std::uint32_t>(n - 1));
    for (std::uint32_t& index : indices_) index = anyName(random);
  }

  std::size_t operator[](std::size_t i) const { return indices_[i % kLength]; }

  static constexpr std::size_t kLength = std::size_t{1} << 20;

 private:
  std::vector<std::uint32_t> indices_;
};

// The register's trace of the i-th lookup in the lookup order, of an employee and of an absent
// name, in the register that filled() builds: a search, an update and a removal take the same
// path. Kept in the order the lookups take them, so that the map reads them one after another
// and not, as it would by name, at a random place each time.
class LookupTraces {
 public:
  explicit LookupTraces(std::int64_t n)
      : employees_(LookupOrder::kLength), absent_(LookupOrder::kLength) {
    const Names& names = namesFor(n);
    EmployeeTree employees("Factory", 5.0F);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
      employees.insert(names.employee(i));
    const LookupOrder order(n);
    TraceRecorder recorder;
    for (std::size_t i = 0; i < LookupOrder::kLength; ++i) {
      employees.search(names.employee(order[i]));
      employees_[i] = recorder.take();
      employees.search(names.absent(order[i]));
      absent_[i] = recorder.take();
    }
  }

  const RecordedTrace& employee(std::size_t i) const {
    return employees_[i % LookupOrder::kLength];
  }
  const RecordedTrace& absent(std::size_t i) const { return absent_[i % LookupOrder::kLength]; }

 private:
  std::vector<RecordedTrace> employees_;
  std::vector<RecordedTrace> absent_;
};

// Recorded only for a store that writes them again.
template <class Store>
const LookupTraces* lookupTracesFor(std::int64_t n) {
  if constexpr (!Store::kReplaysTrace) return nullptr;
  static std::map<std::int64_t, std::unique_ptr<LookupTraces>> cache;
  std::unique_ptr<LookupTraces>& traces = cache[n];
  if (!traces) traces = std::make_unique<LookupTraces>(n);
  return traces.get();
}

// One operation per iteration on the filled store: the i-th in the lookup order, with a name
// of the employees or of the absent names and the register's trace of that lookup.
template <class Store, class Operation>
void eachName(benchmark::State& state, Purpose purpose, Operation operation) {
  const SilencedOutput silenced;
  const std::int64_t n = state.range(0);
  const Names& names = namesFor(n);
  Store& store = filled<Store>(n, purpose);
  const LookupTraces* const traces = lookupTracesFor<Store>(n);
  const LookupOrder order(n);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(store, names, order, traces, i));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class Store>
void searchPresent(benchmark::State& state) {
  eachName<Store>(state, Purpose::lookups,
                  [](Store& store, const Names& names, const LookupOrder& order,
                     const LookupTraces* traces, std::size_t i) {
                    return store.search(names.employee(order[i]),
                                        traces ? traces->employee(i) : kNoTrace);
                  });
}

template <class Store>
void searchAbsent(benchmark::State& state) {
  eachName<Store>(state, Purpose::lookups,
                  [](Store& store, const Names& names, const LookupOrder& order,
                     const LookupTraces* traces, std::size_t i) {
                    return store.search(names.absent(order[i]),
                                        traces ? traces->absent(i) : kNoTrace);
                  });
}

template <class Store>
void updateHours(benchmark::State& state) {
  eachName<Store>(state, Purpose::lookups,
                  [](Store& store, const Names& names, const LookupOrder& order,
                     const LookupTraces* traces, std::size_t i) {
                    return store.updateHours(names.employee(order[i]),
                                             static_cast<std::int32_t>(order[i] % 80),
                                             traces ? traces->employee(i) : kNoTrace);
                  });
}

// Soon every name is marked, and a removal walks the same path to find it so.
template <class Store>
void remove(benchmark::State& state) {
  eachName<Store>(state, Purpose::removals,
                  [](Store& store, const Names& names, const LookupOrder& order,
                     const LookupTraces* traces, std::size_t i) {
                    return store.remove(names.employee(order[i]),
                                        traces ? traces->employee(i) : kNoTrace);
                  });
}

template <class Store>
void displayReport(benchmark::State& state) {
  const SilencedOutput silenced;
  const std::int64_t n = state.range(0);
  const Store& store = filled<Store>(n, Purpose::lookups);
  for (auto _ : state) store.displayReport();
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

#define CARROWICK_BENCHMARK(operation, store) \
  BENCHMARK_TEMPLATE(operation, store)->RangeMultiplier(10)->Range(1000, 10000000)

#define CARROWICK_BENCHMARK_PAIR(operation)                                \
  CARROWICK_BENCHMARK(operation, Register)->Unit(benchmark::kMicrosecond); \
  CARROWICK_BENCHMARK(operation, StdMap)->Unit(benchmark::kMicrosecond)

CARROWICK_BENCHMARK_PAIR(insert);
CARROWICK_BENCHMARK_PAIR(searchPresent);
CARROWICK_BENCHMARK_PAIR(searchAbsent);
CARROWICK_BENCHMARK_PAIR(updateHours);
CARROWICK_BENCHMARK_PAIR(remove);
CARROWICK_BENCHMARK_PAIR(displayReport);

BENCHMARK_MAIN();
