#pragma once

#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// The process's exit codes (listed in --help and the README).
constexpr int kExitDone = 0;      // the run ended: its frames, a quit, or a stop signal
constexpr int kExitFailure = 1;   // something failed while running
constexpr int kExitBadInput = 2;  // an option, a script or a scene name that can't be used

// How one run of the game is set up, from the command line.
struct AppOptions {
  bool headless = false;
  bool fixedClock = false;  // a window on the fixed clock: scripts replay frame for frame
  int frames = 0;           // 0: run until quit
  double dt = 1.0 / 60.0;   // fixed step of the headless (or --fixed-clock) clock, seconds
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
  std::string level;                 // non-empty: start in "GamePlay" with this level
  std::string language;              // "cn" or "jp"; empty: the saved language
  std::string tablesDir;             // empty: the game's data/ folder
  std::string now;                   // non-empty: the wall clock starts at this ISO 8601 moment
  std::string regionService;         // base address of the IP-to-city service (AreaAdMgr::serviceUrl)
  bool areaCheck = false;            // create the region and calendar gating manager at start
  bool bakeRice = false;             // pour every level's bowl and write its rest layout, then stop
  bool memoryReport = false;         // print the memory report when the run ends
  bool exitAfterFirstFrame = false;  // write "first frame presented" when it is, then stop
};

// Parses the command line. Returns the options, or an exit code when the run should stop here
// (--help printed on `out`, or one sentence about a bad argument on `err`, exit code 2).
struct ParseResult {
  AppOptions options;
  std::optional<int> exitCode;
};
ParseResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out = std::cout,
                             std::ostream& err = std::cerr);

}  // namespace app
