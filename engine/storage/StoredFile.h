#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

// Reading a saved file whole, and keeping aside one that is damaged, for every store of saved
// files (the progress archive, the preferences).
//
// A file that exists but can't be read (no permission, an I/O error, a folder in its place) is
// not damaged: the caller leaves it where it is and keeps the run's changes in memory. Only a
// file that was read and is unusable (too large, not JSON, the wrong shape) is kept aside, under
// a name no later copy takes: NAME.corrupt-YYYYMMDD-HHMMSSZ (UTC, with -2, -3... when two go aside
// within one second). The newest kKeptCopies copies of each file stay; older ones are removed.
class StoredFile {
 public:
  static constexpr int kKeptCopies = 3;
  static constexpr const char* kKeptSuffix = ".corrupt-";

  enum class Status {
    Missing,     // no such file: a first launch
    Unreadable,  // there, but its bytes could not be read
    TooLarge,    // more bytes than the caller's bound
    Read,        // `text` holds the whole file
  };
  struct Contents {
    Status status = Status::Missing;
    std::string text;
    std::string error;  // why, for Unreadable and TooLarge
  };

  static Contents Read(const std::filesystem::path& file, std::size_t maxBytes);

  // Renames `file` to its next kept-aside name and drops the oldest copies beyond kKeptCopies.
  // Returns the new path, or an empty one (and `error`) when the rename failed. `now` sets the
  // time stamp (tests).
  static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string* error = nullptr,
                                         std::time_t now = std::time(nullptr));
};

}  // namespace engine
