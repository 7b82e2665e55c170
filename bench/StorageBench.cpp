// What one safe write costs: the preference store writes the whole file on every change, so
// this is the price of a PlayerPrefs.Set*, and of saving the progress archive.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SafeFileWriter.h"

namespace {

// A scratch folder in the system's temporary folder, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carbcourt-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Scratch() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// About the size of the progress archive with six levels.
void BM_WriteFileAtomically(benchmark::State& state) {
  Scratch scratch;
  std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    engine::WriteResult result = engine::WriteFileAtomically(scratch.path / "save.json", bytes);
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteFileAtomically)->Arg(600)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

// One change in a store holding the ad placements' dozen keys.
void BM_PreferenceSetInt(benchmark::State& state) {
  Scratch scratch;
  engine::PreferenceStore store(scratch.path / "PlayerPrefs.json");
  for (int i = 0; i < 12; ++i) store.SetInt("key" + std::to_string(i), i);
  int coins = 0;
  for (auto _ : state) store.SetInt("Coin", ++coins);
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
