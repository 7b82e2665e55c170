#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// Runs the game binary and returns what it printed on stdout (and on stderr when `withErrors`).
std::string RunGame(const std::string& arguments, int* exitCode = nullptr, bool withErrors = false);

// What a scripted headless run of the game printed.
struct ScriptedRun {
  int exitCode = -1;
  std::vector<nlohmann::ordered_json> dumps;  // the lines that are JSON objects, in order
  std::string otherLines;                     // every other line, each ending in a newline
  std::vector<std::string> hostCalls;         // the host methods the dumps report called, in order
};

// Writes `script` (one command a line) to `folder`/script.txt and runs the game headless with
// `options`, that script and the data folder `folder`/data. `withErrors`: stderr's lines are
// read too (into `otherLines`).
ScriptedRun RunScript(const std::filesystem::path& folder, const std::string& options,
                      const std::string& script, bool withErrors = false);

// The object at `path` in a dump, among the scene's objects and then the persistent ones; null
// when there is none.
const nlohmann::ordered_json* DumpObject(const nlohmann::ordered_json& dump, const std::string& path);

// The fields of the first component of type `type` on the object at `path`, or on any object
// when `path` is empty (the scene's first, then the persistent ones); null when there is none.
const nlohmann::ordered_json* DumpFields(const nlohmann::ordered_json& dump, const std::string& type,
                                         const std::string& path = {});

// Whether the object at `path` is in the dump and active.
bool DumpShows(const nlohmann::ordered_json& dump, const std::string& path);

}  // namespace testing_support
