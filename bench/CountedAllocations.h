#pragma once

// Counts every heap allocation of the program: include it in one file of a benchmark program (it
// replaces the global operator new), then read AllocationsSoFar() around the work to measure.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<std::uint64_t> g_allocations{0};

inline std::uint64_t AllocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }

// How many heap allocations `work` made.
template <class Work>
std::uint64_t AllocationsDuring(Work&& work) {
  const std::uint64_t before = AllocationsSoFar();
  work();
  return AllocationsSoFar() - before;
}

}  // namespace bench_support

// Kept out of line: inlined, the compiler would see `new` paired with free() at each delete and
// warn of a mismatched pair, though both halves are these.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
