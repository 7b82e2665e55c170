/*
 * Runs the game binary as a child process and turns its printed lines into data a test can query.
 * RunScript writes the script file, starts the binary through RunGame and sorts the output into
 * JSON dumps and other lines; the Dump functions then search one such dump. The pointers they
 * return lead into the dump passed in, so it must outlive them.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "support/TempFolder.h"

namespace testing_support {

using Json = nlohmann::ordered_json;

std::string RunGame(const std::string& arguments, int* exitCode, bool withErrors) {
  std::string command =
      std::string(CARBCOURT_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  // The deleter closes the pipe if reading throws before the normal close below.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  // release() hands the pipe over so that it is closed once only, here, where the exit status can
  // be read.
  int status = pclose(pipe.release());
  // pclose gives a wait status, not the exit code itself: a game that exits with 3 yields 768,
  // from which the macro takes 3.
  if (exitCode != nullptr) *exitCode = WEXITSTATUS(status);
  return out;
}

// Runs given the same folder share its data subfolder, so a later run starts with whatever an
// earlier one left there.
ScriptedRun RunScript(const std::filesystem::path& folder, const std::string& options,
                      const std::string& script, bool withErrors) {
  const std::filesystem::path scriptFile = folder / "script.txt";
  WriteFileText(scriptFile, script);
  ScriptedRun run;
  std::istringstream lines(RunGame("--headless " + options + " --script " + scriptFile.string() +
                                       " --data-dir " + (folder / "data").string(),
                                   &run.exitCode, withErrors));
  for (std::string line; std::getline(lines, line);) {
    // The first character alone decides: a line that starts with a brace but is not valid JSON
    // makes the parser throw.
    if (line.empty() || line.front() != '{') {
      run.otherLines += line + "\n";
      continue;
    }
    run.dumps.push_back(Json::parse(line));
    if (run.dumps.back().contains("hostCalls")) {
      for (const Json& call : run.dumps.back()["hostCalls"]) run.hostCalls.push_back(call["method"]);
    }
  }
  return run;
}

const Json* DumpObject(const Json& dump, const std::string& path) {
  for (const char* list : {"objects", "persistent"}) {
    // Indexing a const JSON object with a key it lacks is not allowed, so the list is checked for
    // first.
    if (!dump.contains(list)) continue;
    for (const Json& object : dump[list]) {
      if (object["path"] == path) return &object;
    }
  }
  return nullptr;
}

const Json* DumpFields(const Json& dump, const std::string& type, const std::string& path) {
  for (const char* list : {"objects", "persistent"}) {
    if (!dump.contains(list)) continue;
    for (const Json& object : dump[list]) {
      // An empty path skips this filter, which leaves the component type as the only condition.
      if (!path.empty() && object["path"] != path) continue;
      for (const Json& c : object["components"]) {
        if (c["type"] == type) return &c["fields"];
      }
    }
  }
  return nullptr;
}

bool DumpShows(const Json& dump, const std::string& path) {
  const Json* object = DumpObject(dump, path);
  return object != nullptr && (*object)["active"] == true;
}

}  // namespace testing_support
