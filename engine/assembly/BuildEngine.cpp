#include "engine/assembly/BuildEngine.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/SkeletonModule.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {
std::unique_ptr<Engine> BuildEngine(EngineDevicesDef devices) {
  if (!devices.assetsFolder.empty()) Assets::SetDirectory(devices.assetsFolder);
  if (!devices.tablesFolder.empty()) Assets::SetTablesDirectory(devices.tablesFolder);
  EngineDef def;
  const bool realTime = dynamic_cast<const RealClock*>(devices.clock.get()) != nullptr;
  def.clock = std::move(devices.clock);
  def.seed = devices.seed;
  def.headless = !devices.window.has_value();
  auto engine = std::make_unique<Engine>(std::move(def));

  engine->AddModule<InputSystem>();
  SdlPlatform* platform = nullptr;
  if (devices.window) platform = &engine->AddModule<SdlPlatform>(*devices.window);
  if (platform != nullptr) platform->SyncScreenSize(*engine);
  if (devices.dataFolder && !devices.dataFolder->empty()) {
    auto& folder = engine->AddModule<DataFolder>(*devices.dataFolder);
    engine->AddModule<PreferenceStore>(folder.PathOf("PlayerPrefs.json"));
  } else if (devices.dataFolder) {
    engine->AddModule<PreferenceStore>(std::filesystem::path());
  }
  engine->AddModule<HttpClient>();
  engine->AddModule<HostBridge>(std::move(devices.host));
  engine->AddModule<EventSystem>();
  engine->AddModule<TweenSystem>();
  engine->AddModule<AnimatorSystem>();
  std::unique_ptr<AudioBackend> audio = std::move(devices.audio);
  if (audio == nullptr && !devices.openSoundDevice) audio = std::make_unique<RecordingAudioBackend>();
  auto& sound = audio != nullptr
                    ? engine->AddModule<AudioSystem>(std::move(audio))
                    : engine->AddModule<AudioSystem>([] { return AudioSystem::OpenBackend(true); });
  if (platform != nullptr) {
    // Sound stops while the player is away: the window lost focus or the app went to the
    // background. It goes on when the window is back in front.
    platform->AddAppEventListener([&sound, platform](AppEvent event) {
      switch (event) {
        case AppEvent::FocusLost:
        case AppEvent::WillEnterBackground:
        case AppEvent::DidEnterBackground: sound.Pause(); break;
        case AppEvent::FocusGained:
          if (!platform->inBackground()) sound.Resume();
          break;
        case AppEvent::DidEnterForeground: sound.Resume(); break;
        default: break;
      }
    });
  }
  engine->AddModule<Physics2DModule>(devices.physics);
  engine->AddModule<SkeletonModule>();

  std::unique_ptr<Renderer> renderer;
  if (platform != nullptr && platform->ok()) {
    renderer = std::make_unique<SdlRenderer>(platform->renderer(), platform, devices.windowRenderer);
  } else if (devices.renderer != nullptr) {
    renderer = std::move(devices.renderer);
  } else {
    renderer = std::make_unique<NullRenderer>();
  }
  auto& render = engine->AddModule<RenderSystem>(std::move(renderer));
  render.SetCanvasPass(std::make_unique<UIDrawPass>());
  // On the real clock new glyphs are drawn on threads while frames go on, so a screen of new
  // text costs its frame little and shows a frame or two later. Under the fixed clock (tests,
  // scripted runs) every frame shows all its text, the same on every run.
  if (realTime) render.textCache().SetGlyphThreads(TextCache::MachineGlyphThreads());

  for (auto& driver : devices.drivers) engine->AddModule(std::move(driver));
  return engine;
}

}  // namespace engine
