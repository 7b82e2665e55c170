#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineModule.h"
#include "engine/host/HostActivity.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// What an engine is built from: its clock and devices, and the folders it reads and writes.
// Every field has a default that runs headless, silent and on the fixed clock.
struct EngineDevicesDef {
  std::unique_ptr<Clock> clock;  // null: a fixed 1/60 s clock
  std::uint64_t seed = 0;
  // A real window drawn with the SDL renderer; none: no window (headless).
  std::optional<WindowDef> window;
  SdlRenderer::Options windowRenderer;
  // The renderer when there is no window; null: the null renderer (builds draw lists only).
  std::unique_ptr<Renderer> renderer;
  // The sound device; null: the recording backend (sounds show in the dumps, nothing is heard),
  // unless `openSoundDevice` is set.
  std::unique_ptr<AudioBackend> audio;
  // With no `audio`: open the sound device (the recorder when there is none, with a warning) on
  // a thread of its own once the window is up, so start-up does not wait for it.
  bool openSoundDevice = false;
  // The host activity; null: none (calls to it do nothing).
  std::unique_ptr<HostActivity> host;
  PhysicsSettings physics;
  // Where sprites, sounds and fonts are found, and the data tables; empty: Assets' defaults.
  std::filesystem::path assetsFolder;
  std::filesystem::path tablesFolder;
  // The folder of saved files, made by DataFolder::Ensure, with the preferences in it. None: no
  // data folder and no preferences (the test worlds add their own). An empty path: no data
  // folder, and preferences kept in memory for the run.
  std::optional<std::filesystem::path> dataFolder;
  // Modules that drive the engine (a script, a test's queued input), added last in this order:
  // they feed input after the devices and see each frame after every other module.
  std::vector<std::unique_ptr<EngineModule>> drivers;
};

}  // namespace engine
