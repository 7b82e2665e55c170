/*
 * Turns the words of the command line into an AppOptions, or into an exit code that ends the run.
 * CLI11 writes flags and plain texts straight into the result, while numbers and the window size
 * wait in local strings. Once parsing has succeeded, a list of checks converts and validates them
 * in order, and the first mistake throws a BadValue. The catch blocks at the end turn that, or
 * CLI11's own error, into one line on the error stream and exit code 2; a request for help gives
 * code 0.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Screen.h"
#include "publisher/WallClock.h"

namespace app {
namespace {

// An option's text was not a value it takes: the message says what it takes, in words.
struct BadValue {
  // Holds the sentence without the program's name or the pointer to --help, which the final catch
  // adds around it.
  std::string message;
};

// At most this many characters of a bad value are quoted back.
std::string Quote(const std::string& text) {
  constexpr std::size_t kShown = 24;
  return "'" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "'";
}

// A whole number in [min, max], digits only (a leading minus when min < 0).
template <class Int>
Int WholeNumber(const std::string& option, const std::string& text, Int min, Int max) {
  Int value{};
  // from_chars stops at the first character it can't use, so "12x" yields 12 with end at the x;
  // comparing end with the text's end refuses it. A number too big for Int is reported in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max ||
      text.front() == '+') {
    throw BadValue{option + " takes a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not " + Quote(text)};
  }
  return value;
}

// The number must fill the whole text and lie in [min, max]. from_chars also accepts "nan" and
// "inf"; a NaN is neither below min nor above max, so the isfinite test is what keeps it out.
double Seconds(const std::string& option, const std::string& text, double min, double max) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < min || value > max) {
    // A stream prints the bounds as 0.0001 and 1, where std::to_string would give 0.000100 and
    // 1.000000.
    std::ostringstream range;
    range << min << " to " << max;
    throw BadValue{option + " takes a number of seconds from " + range.str() + ", not " + Quote(text)};
  }
  return value;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for the
// height and is refused. The width is stored before the height is read, so after a bad height the
// options are half changed and only the exit code counts.
void WindowSize(const std::string& text, AppOptions& o) {
  std::string message =
      "--window takes WIDTHxHEIGHT in pixels, from 16x16 to " + std::to_string(engine::Screen::kMaxWidth) +
      "x" + std::to_string(engine::Screen::kMaxHeight) + " (for example 1280x720), not " + Quote(text);
  auto x = text.find('x');
  if (x == std::string::npos) throw BadValue{message};
  try {
    o.windowWidth = WholeNumber<int>("--window", text.substr(0, x), 16, engine::Screen::kMaxWidth);
    o.windowHeight = WholeNumber<int>("--window", text.substr(x + 1), 16, engine::Screen::kMaxHeight);
  } catch (const BadValue&) {
    // WholeNumber's message speaks of one number; the sentence about the whole size takes its
    // place.
    throw BadValue{message};
  }
}

// CLI11's own wording for what went wrong with the words of the command line, made plain.
std::string PlainParseError(const CLI::ParseError& e) {
  std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    std::string words = what.substr(what.find(':') + 1);
    words.erase(0, words.find_first_not_of(' '));
    // rfind from position 0 can only match at the start, so this asks whether the words begin with
    // a dash.
    return words.rfind('-', 0) == 0 ? "there is no option " + Quote(words) : "did not expect " + Quote(words);
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    // "--seed: ..." becomes "--seed needs a value".
    return what.substr(0, what.find(':')) + " needs a value";
  }
  return what;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParseResult result;
  AppOptions& o = result.options;
  CLI::App cli{"Carb Court: tap to eat a bowl of rice, and defend yourself when your stomach sues.",
               "carbcourt"};
  cli.footer(
      "Exit codes: 0 the run ended (frames done, quit, or a stop signal), 1 a failure while running "
      "(no display, the window, a screenshot that could not be saved, no assets), 2 bad input "
      "(an option, a script line, an unknown scene).");
  // An option given twice takes the last value, as most programs do.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // Every option with a value is read as text and checked below, each by its own rule, so every
  // mistake gets one plain sentence. A new option: add it here, and its check to `checks`.
  std::string frames, dt, seed, windowSize;
  bool windowed = false;
  cli.add_flag("--headless", o.headless,
               "Run without a window or sound device, on the fixed clock, as fast as possible");
  cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)");
  cli.add_flag("--fixed-clock", o.fixedClock,
               "In a window too: step the fixed clock by --dt each frame, so a script replays the same");
  cli.add_option("--dt", dt, "Seconds per frame of the fixed clock (headless), default 1/60");
  cli.add_option("--seed", seed, "Seed of the random source (a whole number from 0), for a repeatable run");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saved progress and settings (default: $CARBCOURT_DATA_DIR, else "
                 "$XDG_DATA_HOME/carbcourt or ~/.local/share/carbcourt)");
  cli.add_option("--scene", o.scene, "Scene to start in");
  cli.add_option("--script", o.script, "Automation script to play (see docs/automation.md)");
  cli.add_flag("--exit-after-first-frame", o.exitAfterFirstFrame,
               "Write \"first frame presented\" on stdout once the first frame is on screen, then stop "
               "(how the cold start is timed)");
  cli.add_flag("--memory-report", o.memoryReport,
               "Print what the engine holds in memory, by kind, beside the process's resident size, when the "
               "run ends (one JSON line)");
  cli.add_flag("--dump-at-exit", o.dumpAtExit, "Print a JSON dump of the game state when the run ends");
  cli.add_option("--screenshot", o.screenshot, "Save the last presented frame to this PNG file");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--windowed", windowed, "Start in a window (the default)");
  cli.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");
  cli.add_option("--level", o.level, "Start in the play scene with this level, as its level button would");
  cli.add_option("--lang", o.language, "Language of the run: cn or jp (default: the saved one)");
  cli.add_option("--tables", o.tablesDir, "Read the CSV tables from this folder instead of data/");
  cli.add_flag(
      "--bake-rice", o.bakeRice,
      "Pour every level's bowl through the physics and write the rest layouts to data/rice/, then stop");
  cli.add_option("--host", o.host, "Publisher host stand-in: none or sim");

  // The lambdas hold references to the texts above and to o, which are not filled yet, so they may
  // run only after cli.parse.
  const std::vector<std::function<void()>> checks = {
      [&] {
        if (!frames.empty()) o.frames = WholeNumber<int>("--frames", frames, 0, 100'000'000);
      },
      [&] {
        if (!dt.empty()) o.dt = Seconds("--dt", dt, 0.0001, 1.0);
      },
      [&] {
        if (!seed.empty()) {
          // Int is unsigned here, so from_chars refuses a minus sign instead of wrapping it.
          // Without --seed the optional stays empty and RunApp draws a random seed.
          o.seed = WholeNumber<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max());
        }
      },
      [&] {
        if (!windowSize.empty()) WindowSize(windowSize, o);
      },
      [&] {
        // The take-last policy works within one option and can't settle two different flags, so
        // giving both is refused.
        if (o.fullscreen && windowed) throw BadValue{"--fullscreen and --windowed can't both be given"};
        if (windowed) o.fullscreen = false;
      },
      [&] {
        if (!o.language.empty() && o.language != "cn" && o.language != "jp") {
          throw BadValue{"--lang takes cn or jp, not " + Quote(o.language)};
        }
      },
      [&] {
        // With an error_code a path that can't be examined counts as no folder; the throwing
        // overload would raise an exception that no catch below handles.
        std::error_code ec;
        if (!o.tablesDir.empty() && !std::filesystem::is_directory(o.tablesDir, ec)) {
          throw BadValue{"--tables takes a folder of CSV tables; " + Quote(o.tablesDir) + " is not one"};
        }
      },
      [&] {
        // MakeHost treats any name but "sim" as no host, so a misspelt one has to be stopped here.
        if (o.host != "none" && o.host != "sim")
          throw BadValue{"--host takes none or sim, not " + Quote(o.host)};
      },
      [&] {
        for (const std::string* path : {&o.dataDir, &o.script, &o.screenshot, &o.scene}) {
          if (path->find('\0') != std::string::npos)
            throw BadValue{"an option's value holds a NUL character"};
        }
        // An empty name otherwise means the option was not given, so count is what tells an
        // explicit empty value from a missing one.
        if (o.screenshot.empty() && cli.count("--screenshot") > 0)
          throw BadValue{"--screenshot takes a file name"};
        if (o.script.empty() && cli.count("--script") > 0) throw BadValue{"--script takes a file name"};
      },
  };
  cli.add_option("--now", o.now,
                 "Start the wall clock (sign-in, stamina, calendar rules) at this moment, ISO 8601 with an "
                 "optional UTC offset, e.g. 2024-10-12T10:00:00+08:00");
  cli.add_option("--region-service", o.regionService,
                 "Base address of the IP-to-city service the region rule asks (\"/getIp\" is added)");
  cli.add_flag("--area-check", o.areaCheck,
               "Create the region and calendar gating manager at start, so its answers show in dumps");

  try {
    cli.parse(argc, argv);
    for (const auto& check : checks) check();
    // RunApp parses the same text again with nowhere to put an error, so a bad moment has to be
    // caught here.
    if (std::string error; !o.now.empty() && !WallClock::Parse(o.now, &error)) {
      throw BadValue{"--now: " + error + " (got '" + o.now + "')"};
    }
  } catch (const CLI::CallForHelp&) {
    // The help exceptions derive from ParseError in CLI11, so their handlers must come first, or
    // asking for help would end as bad input.
    out << cli.help();
    result.exitCode = kExitDone;
  } catch (const CLI::CallForAllHelp&) {
    out << cli.help();
    result.exitCode = kExitDone;
  } catch (const CLI::ParseError& e) {
    err << "carbcourt: " << PlainParseError(e) << "; see carbcourt --help\n";
    result.exitCode = kExitBadInput;
  } catch (const BadValue& bad) {
    err << "carbcourt: " << bad.message << "; see carbcourt --help\n";
    result.exitCode = kExitBadInput;
  }
  return result;
}

}  // namespace app
