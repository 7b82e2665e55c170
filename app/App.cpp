#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Services.h"
#include "app/StopSignals.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonModule.h"
#include "engine/tween/TweenSystem.h"
#include "scenes/GameScenes.h"
#include "session/GameTables.h"

namespace app {
namespace {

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
         " is missing or empty; set CARBCOURT_ASSETS_DIR to the game's assets folder (the assets/ of "
         "its source tree)";
}

}  // namespace

int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err) {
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
  std::filesystem::path assets = engine::Assets::DirectoryFromEnvironment(CARBCOURT_SOURCE_DIR "/assets");
  if (std::string problem = AssetsProblem(assets); !problem.empty()) {
    err << "carbcourt: " << problem << ".\n";
    return kExitFailure;
  }

  engine::EngineConfig config;
  if (options.headless) {
    config.clock = std::make_unique<engine::FixedClock>(options.dt);
  } else {
    config.clock = std::make_unique<engine::RealClock>();
  }
  config.seed = options.seed ? *options.seed : std::random_device{}();
  config.headless = options.headless;
  GameTables tables;  // outlives the engine: every scene reads it
  engine::Engine engine(std::move(config));
  engine.AddModule<engine::InputSystem>();
  scenes::RegisterGameScenes(engine.scenes(), tables);
  engine::Assets::SetDirectory(assets);
  engine.AddModule<engine::TweenSystem>();
  // Headless runs hear nothing: their sounds are recorded for the dumps.
  engine.AddModule<engine::AudioSystem>(engine::AudioSystem::CreateBackend(!options.headless));
  engine.AddModule<engine::Physics2DModule>();
  engine.AddModule<engine::SkeletonModule>();
  AddServices(engine, options, err);
  tables.Import(GameTables::DefaultDataDir());

  engine::SdlPlatform* platform = nullptr;
  if (!options.headless) {
    platform = &engine.AddModule<engine::SdlPlatform>(engine::WindowDef{.title = "Carb Court",
                                                                        .width = options.windowWidth,
                                                                        .height = options.windowHeight,
                                                                        .fullscreen = options.fullscreen});
    if (!platform->ok()) {
      err << "carbcourt: the window could not be opened (" << platform->error()
          << "); run with --headless to play without a window.\n";
      return kExitFailure;
    }
  }
  std::unique_ptr<engine::Renderer> renderer;
  if (platform != nullptr) {
    renderer = std::make_unique<engine::SdlRenderer>(platform->renderer(), platform);
  } else {
    renderer = std::make_unique<engine::NullRenderer>();
  }
  engine::RenderSystem& render = engine::AddPresentation(engine, std::move(renderer));
  if (script) {
    auto& runner = engine.AddModule<engine::ScriptRunner>(std::move(*script), out);
    if (platform != nullptr) {
      runner.onWindowSize = [platform](int w, int h) { platform->SetWindowSize(w, h); };
    }
    runner.onScreenshot = [&render](const std::string& path) { render.RequestScreenshot(path); };
  }

  std::string first = options.scene.empty() ? scenes::FirstScene() : options.scene;
  if (!engine.scenes().IsRegistered(first)) {
    err << "carbcourt: there is no scene named '" << first << "'.\n";
    return kExitBadInput;
  }
  engine.Start(first);
  while (!engine.quitRequested() && !StopSignals::Requested() &&
         (options.frames <= 0 || engine.timeline().frameCount() < options.frames)) {
    engine.Step();
  }
  if (options.dumpAtExit) engine::WriteDumpLine(engine, out);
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
