#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// How one run of the game is set up, from the command line.
struct AppOptions {
  bool headless = false;
  int frames = 0;          // 0: run until quit
  double dt = 1.0 / 60.0;  // fixed step of the headless clock, seconds
  std::optional<std::uint64_t> seed;
  std::string dataDir;  // empty: the default data folder
  std::string scene;    // empty: the game's first scene
  std::string script;
  bool dumpAtExit = false;
  std::string screenshot;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string host = "none";
  std::string level;      // non-empty: start in "GamePlay" with this level
  std::string language;   // "cn" or "jp"; empty: the saved language
  std::string tablesDir;  // empty: the game's data/ folder
  bool bakeRice = false;  // pour every level's bowl and write its rest layout, then stop
};

// Parses the command line. Returns the options, or an exit code when the run should stop here
// (--help printed, or a bad argument reported on stderr).
struct ParseResult {
  AppOptions options;
  std::optional<int> exitCode;
};
ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
