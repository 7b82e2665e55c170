/*
 * Gathers what the process holds in memory into one JSON report: textures, sounds, font files,
 * physics worlds and scene sizes, beside the process figures that Linux gives in /proc. Build asks
 * one helper for each part and adds up their main memory bytes. Sample keeps a process-wide watch
 * on the peak resident size and estimates how much of it was not texture memory; it compares each
 * call with the one before, so its figures are as fine as the calls are frequent.
 */
#include "engine/assembly/MemoryReport.h"

#include <box2d/box2d.h>

#include <algorithm>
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
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// A "Vm…:   123 kB" line of /proc/self/status, in bytes.
std::uint64_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Searching back from position 0 makes this a test of the line's start, and the colon keeps a
    // longer field name from matching. stoull then skips the blanks before the number and stops at
    // " kB", so "VmRSS:   200 kB" gives 204800.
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
  // Reached only by a value outside the enum.
  return "Waiting";
}

// Counts the object itself and everything below it, depth first. It adds to the caller's sums,
// which must start at zero; LoadedScenes uses this to sum over all roots of a scene.
void Count(const GameObject& object, std::uint64_t& objects, std::uint64_t& components) {
  ++objects;
  components += object.components().size();
  for (const auto& child : object.children()) Count(*child, objects, components);
}

// Text drawn as glyphs and rendered labels packed together: the pages made for text.
bool IsTextPage(const std::string& name) { return name == "glyphs" || name.rfind("text page ", 0) == 0; }

// Reports two separate sums: "bytes" is device memory by page, with "text" as the share of the
// text pages, and "held" is main memory by picture. Only "held" goes into the total that Build
// makes.
nlohmann::ordered_json TexturesOf(Engine& engine) {
  // Texture memory: what the renderer holds on the graphics device.
  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  std::uint64_t total = 0;
  std::uint64_t text = 0;
  RenderSystem* render = engine.GetModule<RenderSystem>();
  if (render != nullptr) {
    for (const TexturePage& page : render->TexturePages()) {
      pages.push_back(
          {{"name", page.name}, {"width", page.width}, {"height", page.height}, {"bytes", page.bytes()}});
      total += page.bytes();
      if (IsTextPage(page.name)) text += page.bytes();
    }
  }
  // Main memory: the pixels pictures still hold beside their device copies.
  nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
  std::uint64_t held = 0;
  std::vector<std::shared_ptr<const Texture>> files = Textures::Live();
  for (auto& texture : Textures::ReadAhead()) files.push_back(std::move(texture));
  for (const auto& texture : files) {
    pictures.push_back({{"name", texture->name()},
                        {"width", texture->width()},
                        {"height", texture->height()},
                        {"held", texture->heldBytes()}});
    held += texture->heldBytes();
  }
  // The glyph atlas pages' own pixels are added as a single entry named "glyphs", which has no
  // width or height.
  std::uint64_t glyphs = 0;
  if (render != nullptr) {
    const GlyphAtlas& atlas = render->textCache().atlas();
    for (std::size_t i = 0; i < atlas.pageCount(); ++i)
      glyphs += atlas.page(static_cast<int>(i))->heldBytes();
  }
  pictures.push_back({{"name", "glyphs"}, {"held", glyphs}});
  held += glyphs;
  return {{"bytes", total},
          {"text", text},
          {"pages", std::move(pages)},
          {"held", held},
          {"pictures", std::move(pictures)}};
}

nlohmann::ordered_json SoundClips(Engine& engine) {
  nlohmann::ordered_json clips = nlohmann::ordered_json::array();
  std::uint64_t total = 0;
  std::uint64_t decoded = 0;
  if (const AudioSystem* audio = engine.GetModule<AudioSystem>()) {
    for (const auto& clip : audio->clips()) {
      std::uint64_t bytes = clip->decodedBytes();
      clips.push_back({{"clip", clip->resourcePath()},
                       {"state", StateName(clip->state())},
                       {"streamed", clip->streamed()},
                       {"bytes", bytes}});
      total += bytes;
      decoded += clip->decoded() ? 1u : 0u;
    }
  }
  // Read while the array still has its entries, since the return below moves it out.
  std::uint64_t loaded = clips.size();
  return {{"bytes", total}, {"loaded", loaded}, {"decoded", decoded}, {"clips", std::move(clips)}};
}

// The resident bytes ("Rss") of every mapping of `file` in this process, from /proc/self/smaps:
// of a file mapped whole, the parts that were read.
std::uint64_t MappedResidentBytes(const std::string& file) {
  std::error_code ec;
  // smaps lists resolved absolute paths, so links and relative parts must be resolved before
  // comparing. A file that cannot be resolved, such as a missing one, counts as 0.
  const std::string path = std::filesystem::canonical(file, ec).string();
  if (ec) return 0;
  std::ifstream smaps("/proc/self/smaps");
  std::uint64_t bytes = 0;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's first line starts with its address range ("7f…-7f… r--p …"), its fields with
    // a name and a colon.
    const std::size_t space = line.find(' ');
    // In "7f00-7f10 r--p" the dash at 4 comes before the first space at 9, so the line opens a
    // mapping. In "Rss:   12 kB" there is no dash, and npos is never below the space's position.
    if (space != std::string::npos && line.find('-') < space) {
      // The path ends the line, so its tail is compared. The answer holds for the field lines that
      // follow, until the next mapping starts.
      inside = line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      // One file may be mapped in several pieces, each with its own Rss line, hence the sum.
      bytes += std::stoull(line.substr(4)) * 1024u;
    }
  }
  return bytes;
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
      std::uint64_t fileBytes = file.path.empty() ? 0 : std::filesystem::file_size(file.path, ec);
      // On an error file_size returns the largest value of its type, which must not reach the
      // report.
      if (ec) fileBytes = 0;
      // One collection file serving both faces is counted once.
      const bool first = counted.insert(file.path).second;
      // When both faces name the same file, the second shows 0 bytes here but still its full file
      // size. An empty path is never looked up.
      const std::uint64_t bytes = first && !file.path.empty() ? MappedResidentBytes(file.path) : 0;
      faces.push_back({{"face", face}, {"file", file.path}, {"fileBytes", fileBytes}, {"bytes", bytes}});
      total += bytes;
    }
  }
  return {{"bytes", total}, {"faces", std::move(faces)}};
}

// Estimates the memory from object counts and type sizes instead of measuring it. Box2D's world
// gives its body and contact counts directly, while fixtures have to be counted by walking each
// body's list.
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

std::uint64_t DeviceTextureBytes(Engine& engine) {
  RenderSystem* render = engine.GetModule<RenderSystem>();
  return render != nullptr ? RenderSystem::TotalBytes(render->TexturePages()) : 0;
}

// What the samples found: the peak resident size with the texture memory of its moment taken off.
struct PeakWatch {
  std::uint64_t peak = 0;
  // The device texture bytes at the latest sample, whether or not it found a new peak.
  std::uint64_t textures = 0;
  // The largest remainder found at any new peak, so it never goes down.
  std::uint64_t beyondTextures = 0;
};

// One watch serves the whole process, as the kernel's peak figure does, even if several engines
// are sampled.
PeakWatch& Watch() {
  static PeakWatch watch;
  return watch;
}

}  // namespace

void MemoryReport::Sample(Engine& engine) {
  PeakWatch& watch = Watch();
  const std::uint64_t peak = PeakResidentBytes();
  const std::uint64_t textures = DeviceTextureBytes(engine);
  if (peak > watch.peak) {
    // The peak was reached since the last sample, with at most the larger of the two texture
    // figures on the device.
    const std::uint64_t device = std::max(textures, watch.textures);
    // With 40 MB of textures at the last sample, 60 MB now and a new peak of 300 MB, 240 MB
    // remain. A later peak of 320 MB with 100 MB of textures leaves 220 MB, and 240 MB stays. The
    // check before subtracting keeps the unsigned result from wrapping.
    watch.beyondTextures = std::max(watch.beyondTextures, peak > device ? peak - device : 0);
    watch.peak = peak;
  }
  // Stored on every call, because the next one needs the figure from the start of its interval.
  watch.textures = textures;
}

std::uint64_t MemoryReport::ResidentBytes() { return StatusBytes("VmRSS"); }
std::uint64_t MemoryReport::PeakResidentBytes() { return StatusBytes("VmHWM"); }

nlohmann::ordered_json MemoryReport::Build(Engine& engine) {
  nlohmann::ordered_json report;
  report["textures"] = TexturesOf(engine);
  report["sounds"] = SoundClips(engine);
  report["fonts"] = FontFiles(engine);
  report["physics"] = PhysicsWorlds(engine);
  report["scenes"] = LoadedScenes(engine);
  // Textures count with their held pixels, not their device bytes; scenes have only counts and add
  // nothing. Held 10 MB, sounds 5, fonts 3 and physics 1 give 19 MB.
  std::uint64_t total = report["textures"]["held"].get<std::uint64_t>();
  for (const char* kind : {"sounds", "fonts", "physics"}) total += report[kind]["bytes"].get<std::uint64_t>();
  report["bytes"] = total;
  // Taken before the process figures are written, so that peakBeyondTextures includes a peak
  // reached up to now, even if nothing sampled earlier.
  Sample(engine);
  report["process"] = {{"rss", ResidentBytes()},
                       {"peakRss", PeakResidentBytes()},
                       {"peakBeyondTextures", Watch().beyondTextures}};
  return report;
}

}  // namespace engine
