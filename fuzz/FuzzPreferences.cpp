// The preference file: loaded from disk as the game does, read, changed and written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace {

// A folder of its own on tmpfs, so the writes' syncs cost little.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::filesystem::path f = base / ("carbcourt-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  std::filesystem::path file = Folder() / "PlayerPrefs.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::PreferenceStore store(file);
  store.GetInt("Coin");
  store.GetFloat("volume");
  store.GetString("beforeTime");
  store.SetInt("Coin", 1);  // the write of everything that was read
  return 0;
}
