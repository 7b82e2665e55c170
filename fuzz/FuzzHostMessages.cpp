// Host messages through the message bus into the running game: each input line is
// "OBJECT METHOD [VALUE]", posted as the host would and delivered at the next frame to whatever
// registered that method. The game runs headless on its shipped tables, in a temporary data
// folder, and steps a few frames per input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assembly/BuildEngine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/host/SimHost.h"
#include "scenes/GameScenes.h"
#include "session/GameTables.h"

namespace {

struct Game {
  GameTables tables;
  std::unique_ptr<engine::Engine> engine;

  Game() {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::filesystem::path data = base / ("carbcourt-fuzz-host-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::EngineDevicesDef devices;
    devices.seed = 1;
    devices.audio = engine::AudioSystem::CreateBackend(false);
    devices.host = std::make_unique<engine::SimHost>();
    devices.assetsFolder = CARBCOURT_SOURCE_DIR "/assets";
    devices.dataFolder = data;
    engine = engine::BuildEngine(std::move(devices));
    scenes::RegisterGameScenes(engine->scenes(), tables);
    tables.Import(GameTables::DefaultDataDir());
    engine->Start(scenes::FirstScene());
    engine->Step();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int posted = 0;
  while (!text.empty() && posted < 16) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::size_t a = line.find(' ');
    if (a == std::string_view::npos) continue;
    std::size_t b = line.find(' ', a + 1);
    std::string object(line.substr(0, a));
    std::string method(line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
    std::string value(b == std::string_view::npos ? std::string_view() : line.substr(b + 1));
    game.engine->messages().Post({std::move(object), std::move(method), std::move(value)});
    ++posted;
  }
  game.engine->Step();
  game.engine->Step();
  return 0;
}
