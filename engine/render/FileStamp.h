#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// What tells a file apart from the one read before under the same name: whether it is there,
// its size and its last write time. Caches of parsed files compare stamps to notice a changed
// file or a different folder.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};

  static FileStamp Of(const std::filesystem::path& file) {
    FileStamp stamp;
    std::error_code ec;
    stamp.size = std::filesystem::file_size(file, ec);
    if (ec) return FileStamp{};
    stamp.written = std::filesystem::last_write_time(file, ec);
    stamp.exists = !ec;
    return stamp.exists ? stamp : FileStamp{};
  }
  bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
