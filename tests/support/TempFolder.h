#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh empty folder for one test, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Names of the files and folders directly inside, sorted; only those starting with `prefix`
  // when one is given.
  std::vector<std::string> Entries(const std::string& prefix = "") const;

 private:
  std::filesystem::path path_;
};

// Whole file as text; empty when it can't be read.
std::string ReadFileText(const std::filesystem::path& file);
// Plain (non-atomic) write, for setting up fixtures.
void WriteFileText(const std::filesystem::path& file, const std::string& text);

}  // namespace testing_support
