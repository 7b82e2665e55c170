#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Times the engine doing some work beside a bare-library program doing the same work, in turns
// (engine, bare, engine, bare, ...) so that load on a shared machine falls on both alike. Each
// benchmark reports three counters: the engine's median, the bare median and their ratio.
class PairedTimer {
 public:
  // Runs `engineWork` and `bareWork` once each per benchmark iteration; the iteration's time is
  // the engine's (benchmarks using this set UseManualTime).
  template <class Engine, class Bare>
  void Run(benchmark::State& state, Engine&& engineWork, Bare&& bareWork) {
    RunSelfTimed(
        state, [&] { return Seconds(engineWork); }, [&] { return Seconds(bareWork); });
  }

  // The same for work that times itself: each returns the seconds that count (a program's start
  // up to a line it writes, without its exit after).
  template <class Engine, class Bare>
  void RunSelfTimed(benchmark::State& state, Engine&& engineWork, Bare&& bareWork) {
    engine_.reserve(static_cast<std::size_t>(state.max_iterations));
    bare_.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
      double e = engineWork();
      double b = bareWork();
      engine_.push_back(e);
      bare_.push_back(b);
      state.SetIterationTime(e);
    }
  }

  // Adds "<unit>" (engine), "bare_<unit>" and "ratio" counters, medians in `scale` per second.
  void Report(benchmark::State& state, const std::string& unit = "us", double scale = 1e6) {
    if (engine_.empty()) return;
    double e = Median(engine_) * scale;
    double b = Median(bare_) * scale;
    state.counters[unit] = e;
    state.counters["bare_" + unit] = b;
    state.counters["ratio"] = b > 0.0 ? e / b : 0.0;
  }

 private:
  template <class Work>
  static double Seconds(Work& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  static double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }

  std::vector<double> engine_;
  std::vector<double> bare_;
};
