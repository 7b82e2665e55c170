#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameFolders.h"
#include "app/Services.h"
#include "app/StopSignals.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/MemoryReport.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StartTrace.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Textures.h"
#include "engine/storage/DataFolder.h"
#include "publisher/AreaAdMgr.h"
#include "publisher/WallClock.h"
#include "scenes/GameScenes.h"
#include "scenes/RiceBaker.h"
#include "session/GameTables.h"

namespace app {
namespace {

// What reading the tables gave: whether every table was read, and what the reading logged.
struct TablesRead {
  bool ok = false;
  std::vector<engine::LogEntry> messages;
};

// Reads the tables that need nothing but their files on a thread of their own: once the window
// is open, while the graphics driver makes its renderer, which keeps the main thread alone for
// tens of ms before the first frame. What the reading logs is written by the main thread once it
// takes the result. (The audio table loads its clips through the engine: it is read after.)
std::future<TablesRead> ReadTablesBeside(GameTables& tables, std::string folder) {
  return std::async(std::launch::async, [&tables, folder = std::move(folder)] {
    TablesRead read;
    engine::Logger::KeepThisThreadsMessages(&read.messages);
    read.ok = tables.ImportFileTables(folder);
    engine::Logger::KeepThisThreadsMessages(nullptr);
    return read;
  });
}

// Hands the free pages of every heap back to the system.
void TrimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// One sentence when the assets folder is missing or empty, naming it and the variable that moves
// it; empty when it holds something.
std::string AssetsProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  bool usable = std::filesystem::is_directory(folder, ec) && !std::filesystem::is_empty(folder, ec) && !ec;
  if (usable) return {};
  return "the assets folder " + folder.string() +
         " is missing or empty; set CARBCOURT_ASSETS_DIR to the game's assets folder (share/carbcourt/assets "
         "of an installed game, or the assets/ of its source tree)";
}

}  // namespace

int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err) {
  GameFolders folders = GameFolders::Find(GameFolders::ProgramFolder(), CARBCOURT_SOURCE_DIR,
                                          [](const char* name) { return std::getenv(name); });
  if (options.bakeRice) {
    engine::Assets::SetDirectory(folders.assets);
    engine::Assets::SetTablesDirectory(folders.tables);
    return scenes::BakeRiceLayouts(folders.tables.string(), out, err);
  }
  if (!options.headless && !HasDisplay()) {
    err << "carbcourt: no display was found; run with --headless to play without a window.\n";
    return kExitFailure;
  }

  std::optional<engine::Script> script;
  if (!options.script.empty()) {
    std::string error;
    script = engine::Script::Load(options.script, &error);
    if (!script) {
      err << "carbcourt: " << error << '\n';
      return kExitBadInput;
    }
  }
  if (std::string problem = AssetsProblem(folders.assets); !problem.empty()) {
    err << "carbcourt: " << problem << ".\n";
    return kExitFailure;
  }

  engine::DataFolder::Location dataFolder = LocateDataFolder(options);
  const std::string first = !options.scene.empty()   ? options.scene
                            : !options.level.empty() ? std::string("GamePlay")
                                                     : scenes::FirstScene();
  // The first screen's pages are read while the window opens.
  engine::Assets::SetDirectory(folders.assets);
  // A window opens at the size asked for (a full screen's size is not known before it opens); a
  // run without one draws at the canvas's own size.
  const int screenHeight = options.headless ? static_cast<int>(engine::Screen::kReferenceHeight)
                                            : (options.fullscreen ? 0 : options.windowHeight);
  const scenes::OpeningPictures opening = scenes::FirstScreenPictures(first, screenHeight);
  engine::Textures::Preload(opening.firstFrame);

  engine::EngineDevicesDef devices;
  if (options.headless || options.fixedClock) {
    devices.clock = std::make_unique<engine::FixedClock>(options.dt);
  } else {
    devices.clock = std::make_unique<engine::RealClock>();
  }
  if (!options.headless) {
    devices.window = engine::WindowDef{.title = "Carb Court",
                                       .width = options.windowWidth,
                                       .height = options.windowHeight,
                                       .fullscreen = options.fullscreen};
  }
  devices.assetsFolder = folders.assets;
  devices.tablesFolder = folders.tables;
  if (!folders.tables.empty()) engine::Assets::SetTablesDirectory(folders.tables);
  const std::string tablesDir = options.tablesDir.empty() ? GameTables::DefaultDataDir() : options.tablesDir;
  GameTables tables;  // outlives the engine: every scene reads it
  std::future<TablesRead> tablesRead;
  if (devices.window) {
    devices.window->iconPath = (devices.assetsFolder / "App" / "icon.png").string();
    devices.window->onWindowOpen = [soon = opening.soon, &tables, &tablesRead, &tablesDir] {
      engine::Textures::Preload(soon);
      tablesRead = ReadTablesBeside(tables, tablesDir);
    };
  } else {
    engine::Textures::Preload(opening.soon);
    tablesRead = ReadTablesBeside(tables, tablesDir);
  }
  devices.seed = options.seed ? *options.seed : std::random_device{}();
  // Headless runs hear nothing: their sounds are recorded for the dumps. A window's sound device
  // is opened beside the start-up.
  devices.openSoundDevice = !options.headless;
  devices.host = MakeHost(options);
  devices.dataFolder = dataFolder.path;  // empty when none could be chosen: saves in memory
  engine::ScriptRunner* runner = nullptr;
  if (script) {
    auto scriptRunner = std::make_unique<engine::ScriptRunner>(std::move(*script), out);
    runner = scriptRunner.get();
    devices.drivers.push_back(std::move(scriptRunner));
  }

  engine::StartTrace::Mark("engine building");
  std::unique_ptr<engine::Engine> built = engine::BuildEngine(std::move(devices));
  engine::Engine& engine = *built;
  engine::StartTrace::Mark("engine built");
  engine.AddModule<WallClock>(
      WallClock::Def{.start = options.now.empty() ? std::nullopt : WallClock::Parse(options.now, nullptr)});
  AreaAdMgr::serviceUrl = options.regionService;
  PrepareDataFolder(dataFolder.error, err);
  scenes::GameStart start{.level = options.level};
  if (!options.language.empty()) start.isCN = options.language == "cn";
  scenes::RegisterGameScenes(engine.scenes(), tables, start);
  if (!tablesRead.valid()) tablesRead = ReadTablesBeside(tables, tablesDir);  // no window opened
  TablesRead read = tablesRead.get();
  for (const engine::LogEntry& message : read.messages)
    engine::Logger::Instance().Write(message.level, message.message);
  const bool audioRead = tables.ImportAudio(tablesDir);
  if (!read.ok || !audioRead) {
    err << "carbcourt: the tables in " << tablesDir
        << " could not all be read (see the errors above); fix or restore them and start again.\n";
    return 2;
  }
  engine::StartTrace::Mark("tables read");
  if (!options.level.empty()) {
    bool known = false;
    for (const PlayerData& row : tables.player.dataList_Players)
      known = known || row.LevelName == options.level;
    if (!known) {
      err << "carbcourt: there is no level named '" << options.level << "' in the tuning table.\n";
      return 2;
    }
  }

  engine::SdlPlatform* platform = engine.GetModule<engine::SdlPlatform>();
  if (platform != nullptr && !platform->ok()) {
    err << "carbcourt: the window could not be opened (" << platform->error()
        << "); run with --headless to play without a window.\n";
    return kExitFailure;
  }
  engine::RenderSystem& render = *engine.GetModule<engine::RenderSystem>();
  if (runner != nullptr) {
    if (platform != nullptr) {
      runner->onWindowSize = [platform](int w, int h) { platform->SetWindowSize(w, h); };
    }
    runner->onScreenshot = [&render](const std::string& path) { render.RequestScreenshot(path); };
  }

  if (!engine.scenes().IsRegistered(first)) {
    err << "carbcourt: there is no scene named '" << first << "'.\n";
    return kExitBadInput;
  }
  engine.Start(first);
  engine::StartTrace::Mark("first scene built");
  if (options.areaCheck) AreaAdMgr::Ins()->CreateInstance();
  const engine::Scene* shown = engine.scenes().activeScene();
  while (!engine.quitRequested() && !StopSignals::Requested() &&
         (options.frames <= 0 || engine.timeline().frameCount() < options.frames)) {
    engine.Step();
    if (engine.scenes().activeScene() != shown) {
      // A scene was loaded: give back the heap the one before it and the loading left free.
      shown = engine.scenes().activeScene();
      TrimHeap();
    }
    if (options.memoryReport) engine::MemoryReport::Sample(engine);
    if (options.exitAfterFirstFrame && render.framesDrawn() > 0) {
      out << "first frame presented" << std::endl;
      break;
    }
  }
  if (runner != nullptr && !runner->error().empty()) {
    err << "carbcourt: " << runner->error() << '\n';
    return 2;
  }
  if (options.dumpAtExit) engine::WriteDumpLine(engine, out);
  if (options.memoryReport) engine::WriteMemoryLine(engine, out);
  if (!options.screenshot.empty()) {
    std::string error;
    if (!render.SaveScreenshot(options.screenshot, &error)) {
      err << "carbcourt: the screenshot " << options.screenshot << " could not be saved (" << error << ").\n";
      return kExitFailure;
    }
  }
  if (render.failedScreenshots() > 0) {
    err << "carbcourt: " << render.failedScreenshots()
        << " scripted screenshot(s) could not be saved (see the log).\n";
    return kExitFailure;
  }
  return kExitDone;
}

}  // namespace app
