/*
 * Records which source folders include which others and reports includes that break the layering.
 * Read walks the known folders and passes each source file to AddFile, which stores an edge for
 * every include that crosses from one folder to another. Violations then tests these edges for
 * rank, for the stricter rule on engine/core and for cycles. Tests can also call AddFile with
 * made-up text, as it never touches the disk.
 */
#include "support/IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace testing_support {
namespace {

// Rank, FolderOf and Read all rely on this set. A game folder left out of it is not scanned, and
// includes that point into it are dropped.
const std::set<std::string>& GameFolders() {
  static const std::set<std::string> folders{"session", "food",        "tribunal",
                                             "screens", "persistence", "publisher"};
  return folders;
}

// Layer rank: a folder may include folders of its own rank or lower only.
int Rank(const std::string& folder) {
  if (folder == "app") return 3;
  if (folder == "scenes") return 2;
  if (GameFolders().count(folder) != 0) return 1;
  return 0;  // engine modules
}

}  // namespace

// Engine modules count as folders of their own: "engine/core/Time.h" gives "engine/core" and
// "session/GameTables.h" gives "session". A path outside the known folders, or a file directly
// under engine, gives "", which callers treat as not part of the graph.
std::string IncludeGraph::FolderOf(const std::string& path) {
  std::size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string top = path.substr(0, slash);
  if (top == "engine") {
    std::size_t second = path.find('/', slash + 1);
    if (second == std::string::npos) return "";
    return path.substr(0, second);
  }
  if (top == "app" || top == "scenes" || GameFolders().count(top) != 0) return top;
  return "";
}

void IncludeGraph::AddFile(const std::string& path, const std::string& text) {
  std::string from = FolderOf(path);
  if (from.empty()) return;
  // Only quoted includes match; those in angle brackets are left out. The quoted path is read as
  // relative to the source root, so a bare file name has no folder and adds no edge.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    std::string target = m[1].str();
    std::string to = FolderOf(target);
    if (to.empty() || to == from) continue;
    edges_[from][to].push_back({path, target});
  }
}

IncludeGraph IncludeGraph::Read(const std::filesystem::path& root) {
  IncludeGraph graph;
  std::vector<std::string> tops{"engine", "app", "scenes"};
  tops.insert(tops.end(), GameFolders().begin(), GameFolders().end());
  for (const std::string& top : tops) {
    // A folder that does not exist is passed over, so a partial source tree can be read too.
    if (std::filesystem::is_directory(root / top)) graph.ReadFolder(root, root / top);
  }
  return graph;
}

void IncludeGraph::ReadFolder(const std::filesystem::path& root, const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (FolderOf(relative).empty()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    AddFile(relative, text.str());
  }
}

std::vector<std::string> IncludeGraph::Violations(
    const std::set<std::pair<std::string, std::string>>& allowedCycles) const {
  std::vector<std::string> out;
  // A permitted pair holds in both directions, whichever way round the caller wrote it.
  auto allowed = [&](const std::string& a, const std::string& b) {
    return allowedCycles.count({a, b}) != 0 || allowedCycles.count({b, a}) != 0;
  };
  for (const auto& [from, targets] : edges_) {
    for (const auto& [to, includes] : targets) {
      // One include stands for the whole folder pair, so ten bad includes from one folder to
      // another give one message.
      const Include& first = includes.front();
      if (Rank(to) > Rank(from)) {
        out.push_back(first.file + " includes " + first.include + ": " + from + " may not include " + to);
      } else if (from == "engine/core") {
        out.push_back(first.file + " includes " + first.include + ": engine/core includes no other module");
      }
    }
  }
  // Cycles: any folder reachable from one of its own includes, through folders of the same rank.
  auto reaches = [&](const std::string& start, const std::string& goal) {
    std::set<std::string> seen;
    std::function<bool(const std::string&)> walk = [&](const std::string& at) {
      if (at == goal) return true;
      // Each folder is entered once per search, which ends the recursion on loops that do not
      // contain the goal.
      if (!seen.insert(at).second) return false;
      auto it = edges_.find(at);
      if (it == edges_.end()) return false;
      for (const auto& [next, includes] : it->second) {
        // Edges between a permitted pair that include each other are not followed, so that known
        // loop does not make other folders look cyclic. If only one of the two includes the other,
        // the edge is followed as usual.
        if (allowed(at, next) && edges_.count(next) != 0 && edges_.at(next).count(at) != 0) continue;
        if (walk(next)) return true;
      }
      return false;
    };
    return walk(start);
  };
  for (const auto& [from, targets] : edges_) {
    for (const auto& [to, includes] : targets) {
      if (allowed(from, to)) continue;
      // An edge is part of a cycle when its target leads back to its source. Two folders that
      // include each other are thus reported twice, once from each side.
      if (reaches(to, from)) {
        const Include& first = includes.front();
        out.push_back(first.file + " includes " + first.include + ": " + from + " and " + to +
                      " include each other (directly or through other folders)");
      }
    }
  }
  // Sorting by text keeps the report's order independent of the order in which the checks ran.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testing_support
