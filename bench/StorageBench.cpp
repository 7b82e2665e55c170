// What one safe write costs, beside a bare POSIX program doing the same (write a temporary file,
// fsync it, rename it into place, fsync the folder), and what a preference change costs on the
// frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedTimer.h"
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

// The same durable replace with bare system calls.
bool BareAtomicWrite(const std::filesystem::path& folder, const std::string& bytes) {
  std::string temp = (folder / "bare.json.tmp").string();
  std::string target = (folder / "bare.json").string();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ok;
}

// About the size of the progress archive with six levels.
void BM_WriteFileAtomically(benchmark::State& state) {
  Scratch scratch;
  std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
  PairedTimer timer;
  timer.Run(
      state,
      [&] {
        engine::WriteResult result = engine::WriteFileAtomically(scratch.path / "save.json", bytes);
        if (!result.ok) state.SkipWithError(result.error.c_str());
      },
      [&] {
        if (!BareAtomicWrite(scratch.path, bytes)) state.SkipWithError("bare write failed");
      });
  timer.Report(state, "ms", 1e3);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteFileAtomically)->Arg(600)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->UseManualTime();

// One change in a store holding the ad placements' dozen keys, beside one bare durable write of
// the same file: what a PlayerPrefs.Set* costs on the frame (the write waits for the frame's end).
void BM_PreferenceSetInt(benchmark::State& state) {
  Scratch scratch;
  engine::PreferenceStore store(scratch.path / "PlayerPrefs.json");
  for (int i = 0; i < 12; ++i) store.SetInt("key" + std::to_string(i), i);
  int coins = 0;
  std::string bytes(300, 'x');
  PairedTimer timer;
  timer.Run(
      state, [&] { store.SetInt("Coin", ++coins); }, [&] { BareAtomicWrite(scratch.path, bytes); });
  timer.Report(state, "ms", 1e3);
}
// A fixed count: the change itself is quick (written at the frame's end), the bare write is not.
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

}  // namespace
