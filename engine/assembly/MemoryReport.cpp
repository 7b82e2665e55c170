#include "engine/assembly/MemoryReport.h"

#include <box2d/box2d.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// A "Vm…:   123 kB" line of /proc/self/status, in bytes.
std::uint64_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) != 0) continue;
    return std::stoull(line.substr(key.size() + 1)) * 1024u;
  }
  return 0;
}

const char* StateName(AudioClip::State state) {
  switch (state) {
    case AudioClip::State::Waiting: return "Waiting";
    case AudioClip::State::Decoding: return "Decoding";
    case AudioClip::State::Ready: return "Ready";
    case AudioClip::State::Failed: return "Failed";
  }
  return "Waiting";
}

void Count(const GameObject& object, std::uint64_t& objects, std::uint64_t& components) {
  ++objects;
  components += object.components().size();
  for (const auto& child : object.children()) Count(*child, objects, components);
}

nlohmann::ordered_json TexturePages() {
  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  std::uint64_t total = 0;
  std::uint64_t held = 0;
  for (const auto& texture : Textures::Live()) {
    std::uint64_t bytes = static_cast<std::uint64_t>(texture->width()) * texture->height() * 4u;
    pages.push_back({{"name", texture->name()},
                     {"width", texture->width()},
                     {"height", texture->height()},
                     {"bytes", bytes},
                     {"held", texture->heldBytes()}});
    total += bytes;
    held += texture->heldBytes();
  }
  return {{"bytes", total}, {"held", held}, {"pages", std::move(pages)}};
}

nlohmann::ordered_json SoundClips(Engine& engine) {
  nlohmann::ordered_json clips = nlohmann::ordered_json::array();
  std::uint64_t total = 0;
  std::uint64_t decoded = 0;
  if (const AudioSystem* audio = engine.GetModule<AudioSystem>()) {
    for (const auto& clip : audio->clips()) {
      std::uint64_t bytes = clip->decodedBytes();
      clips.push_back(
          {{"clip", clip->resourcePath()}, {"state", StateName(clip->state())}, {"bytes", bytes}});
      total += bytes;
      decoded += clip->decoded() ? 1u : 0u;
    }
  }
  std::uint64_t loaded = clips.size();
  return {{"bytes", total}, {"loaded", loaded}, {"decoded", decoded}, {"clips", std::move(clips)}};
}

nlohmann::ordered_json FontFiles(Engine& engine) {
  nlohmann::ordered_json faces = nlohmann::ordered_json::array();
  std::uint64_t total = 0;
  if (RenderSystem* render = engine.GetModule<RenderSystem>()) {
    const FontSettings& fonts = render->textCache().fonts();
    std::set<std::string> counted;
    for (const auto& [face, file] :
         {std::pair{"Chinese", fonts.chinese}, std::pair{"Japanese", fonts.japanese}}) {
      std::error_code ec;
      std::uint64_t bytes = file.path.empty() ? 0 : std::filesystem::file_size(file.path, ec);
      if (ec) bytes = 0;
      if (!counted.insert(file.path).second) bytes = 0;  // one collection file serves both faces
      faces.push_back({{"face", face}, {"file", file.path}, {"bytes", bytes}});
      total += bytes;
    }
  }
  return {{"bytes", total}, {"faces", std::move(faces)}};
}

nlohmann::ordered_json PhysicsWorlds(Engine& engine) {
  std::uint64_t bodies = 0;
  std::uint64_t fixtures = 0;
  std::uint64_t contacts = 0;
  std::uint64_t worlds = 0;
  if (const Physics2DModule* physics = engine.GetModule<Physics2DModule>()) {
    for (const auto& world : physics->worlds()) {
      ++worlds;
      b2World& box2d = world->box2d();
      bodies += static_cast<std::uint64_t>(box2d.GetBodyCount());
      contacts += static_cast<std::uint64_t>(box2d.GetContactCount());
      for (const b2Body* body = box2d.GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) ++fixtures;
      }
    }
  }
  // Box2D keeps bodies, fixtures with their shapes and proxies, and contacts in its block
  // allocator; a polygon shape is the largest shape.
  std::uint64_t bytes = worlds * sizeof(b2World) + bodies * sizeof(b2Body) +
                        fixtures * (sizeof(b2Fixture) + sizeof(b2PolygonShape) + sizeof(b2FixtureProxy)) +
                        contacts * sizeof(b2Contact);
  return {{"bytes", bytes},
          {"worlds", worlds},
          {"bodies", bodies},
          {"fixtures", fixtures},
          {"contacts", contacts}};
}

nlohmann::ordered_json LoadedScenes(Engine& engine) {
  nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
  for (const Scene* scene : engine.scenes().loadedScenes()) {
    std::uint64_t objects = 0;
    std::uint64_t components = 0;
    for (const auto& root : scene->roots()) Count(*root, objects, components);
    scenes.push_back({{"scene", scene->name()}, {"objects", objects}, {"components", components}});
  }
  return scenes;
}

}  // namespace

std::uint64_t MemoryReport::ResidentBytes() { return StatusBytes("VmRSS"); }
std::uint64_t MemoryReport::PeakResidentBytes() { return StatusBytes("VmHWM"); }

nlohmann::ordered_json MemoryReport::Build(Engine& engine) {
  nlohmann::ordered_json report;
  report["textures"] = TexturePages();
  report["sounds"] = SoundClips(engine);
  report["fonts"] = FontFiles(engine);
  report["physics"] = PhysicsWorlds(engine);
  report["scenes"] = LoadedScenes(engine);
  std::uint64_t total = 0;
  for (const char* kind : {"textures", "sounds", "fonts", "physics"})
    total += report[kind]["bytes"].get<std::uint64_t>();
  report["bytes"] = total;
  report["process"] = {{"rss", ResidentBytes()}, {"peakRss", PeakResidentBytes()}};
  return report;
}

}  // namespace engine
