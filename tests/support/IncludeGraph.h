#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The quoted includes between the source folders, and the rules they must keep:
//   app -> scenes -> the game folders -> engine -> libraries, and inside the engine from the
//   higher modules down to engine/core, which includes no other module.
// A folder is "app", "scenes", a game folder ("session", "food", ...) or an engine module
// ("engine/render"). Includes inside one folder, and of system headers, are not edges.
class IncludeGraph {
 public:
  struct Include {
    std::string file;     // "engine/render/RenderSystem.cpp"
    std::string include;  // "engine/ui/Canvas.h"
  };

  // Reads every .h and .cpp under the folders of `root` (a source tree).
  static IncludeGraph Read(const std::filesystem::path& root);
  // One file's text, with its path relative to the tree.
  void AddFile(const std::string& path, const std::string& text);

  // The folder a path of the tree belongs to ("" outside the layered folders: tests, bench...).
  static std::string FolderOf(const std::string& path);
  // What breaks the rules, one line each: includes that point up a layer, and include cycles
  // between folders other than `allowedCycles` (pairs of folders that call each other by design).
  std::vector<std::string> Violations(
      const std::set<std::pair<std::string, std::string>>& allowedCycles = {}) const;

 private:
  void ReadFolder(const std::filesystem::path& root, const std::filesystem::path& folder);

  std::map<std::string, std::map<std::string, std::vector<Include>>> edges_;  // from, to
};

}  // namespace testing_support
