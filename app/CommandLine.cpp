#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

namespace app {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  AppOptions& o = result.options;
  CLI::App cli{"Carb Court: tap to eat a bowl of rice, and defend yourself when your stomach sues.",
               "carbcourt"};
  std::uint64_t seed = 0;
  std::string windowSize;
  bool windowed = false;

  cli.add_flag("--headless", o.headless,
               "Run without a window or sound device, on the fixed clock, as fast as possible");
  cli.add_option("--frames", o.frames, "Stop after this many frames (0: run until quit)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", o.dt, "Seconds per frame of the fixed clock (headless), default 1/60")
      ->check(CLI::PositiveNumber);
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random source, for a repeatable run");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saved progress and settings (default: $CARBCOURT_DATA_DIR, else "
                 "$XDG_DATA_HOME/carbcourt or ~/.local/share/carbcourt)");
  cli.add_option("--scene", o.scene, "Scene to start in");
  cli.add_option("--script", o.script, "Automation script to play (see docs/automation.md)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--dump-at-exit", o.dumpAtExit, "Print a JSON dump of the game state when the run ends");
  cli.add_option("--screenshot", o.screenshot, "Save the last presented frame to this PNG file");
  auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--windowed", windowed, "Start in a window (the default)")->excludes(fullscreen);
  cli.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");
  cli.add_option("--level", o.level, "Start in the play scene with this level, as its level button would");
  cli.add_option("--lang", o.language, "Language of the run: cn or jp (default: the saved one)")
      ->check(CLI::IsMember({"cn", "jp"}));
  cli.add_option("--tables", o.tablesDir, "Read the CSV tables from this folder instead of data/")
      ->check(CLI::ExistingDirectory);
  cli.add_flag(
      "--bake-rice", o.bakeRice,
      "Pour every level's bowl through the physics and write the rest layouts to data/rice/, then stop");
  cli.add_option("--host", o.host, "Publisher host stand-in: none or sim")
      ->check(CLI::IsMember({"none", "sim"}));

  try {
    cli.parse(argc, argv);
    if (!windowSize.empty()) {
      auto x = windowSize.find('x');
      int w = 0;
      int h = 0;
      if (x == std::string::npos || (w = std::atoi(windowSize.substr(0, x).c_str())) <= 0 ||
          (h = std::atoi(windowSize.substr(x + 1).c_str())) <= 0) {
        throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, for example 1280x720");
      }
      o.windowWidth = w;
      o.windowHeight = h;
    }
  } catch (const CLI::ParseError& e) {
    result.exitCode = cli.exit(e);
    return result;
  }
  if (seedOption->count() > 0) o.seed = seed;
  if (windowed) o.fullscreen = false;
  return result;
}

}  // namespace app
