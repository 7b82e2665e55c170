/*
 * Pours each level's bowl of rice through the physics with no window code of its own and stores
 * the resting grains for the game to load. BakeRiceLayouts walks the levels and calls PourRice,
 * which runs a private engine until the spawner is Ready and copies the scene into a RiceLayout of
 * plain numbers. That copy must be finished before PourRice returns, because the engine and its
 * grains are destroyed there.
 */
#include "scenes/RiceBaker.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/EngineDevicesDef.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "food/Rice_Spanw_Machine.h"
#include "scenes/RicePrefabs.h"

namespace scenes {
namespace {

// Dropping takes one frame a grain; settling its seconds. Anything far beyond is a stuck pour.
constexpr int kMaxFrames = 60 * 60;

}  // namespace

RiceLayout PourRice(int level, std::uint64_t seed) {
  // The spawner notes every shadow copy in the log: not news while baking.
  bool toStderr = engine::Logger::Instance().stderrSink();
  engine::Logger::Instance().SetStderrSink(false);
  // Declared before the engine, so it is destroyed after it: the log stays quiet through the
  // engine's teardown too, and the old setting comes back on every way out.
  struct Restore {
    bool toStderr;
    ~Restore() { engine::Logger::Instance().SetStderrSink(toStderr); }
  } restore{toStderr};
  engine::EngineDevicesDef devices;
  devices.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  devices.seed = seed;
  std::unique_ptr<engine::Engine> built = engine::BuildEngine(std::move(devices));
  engine::Engine& engine = *built;
  // The live template, because RicePrefab would load the very layout that is being baked.
  engine.scenes().Register(
      "Bake", [level](engine::Scene& scene) { scene.AdoptRoot(engine::BuildPrefab(LiveRicePrefab(level))); });
  engine.Start("Bake");
  engine::GameObject& root = *engine.scenes().activeScene()->roots().front();
  auto& rice = *root.GetComponent<Rice_Spanw_Machine>();
  rice.Spawn_All_Rice();
  // At 60 frames a second the largest pour, 155 grains and 6 s of settling, needs roughly 155 +
  // 360 = 515 frames, far below the limit of 3600.
  for (int frame = 0; frame < kMaxFrames && rice.state() != Rice_Spanw_Machine::State::Ready; ++frame)
    engine.Step();

  RiceLayout layout;
  std::map<const engine::GameObject*, int> indexOf;
  if (rice.All_Rice_List) {
    for (const auto& body : *rice.All_Rice_List) {
      if (!body) continue;
      const engine::GameObject& grain = body->gameObject();
      auto* renderer = grain.GetComponent<engine::SpriteRenderer>();
      int variant =
          renderer != nullptr && renderer->sprite != nullptr ? GrainVariantOf(renderer->sprite->name()) : 0;
      // Stored relative to the root, as FillFromLayout sets local positions: with the root at y
      // -2.1, a grain at world y -2.3 is kept as -0.2.
      engine::Vector2 at = root.transform().InverseTransformPoint(grain.transform().position().xy());
      // Taken before the push, so it is the grain's own place in the list; skipped null bodies
      // leave no gaps.
      indexOf[&grain] = static_cast<int>(layout.grains.size());
      layout.grains.push_back({at.x, at.y, grain.transform().rotation(), grain.transform().localScale().x,
                               variant < 0 ? 0 : variant});
    }
  }
  // The grains the capture box holds, in the order it found them when the spawn completed.
  engine::Vector3 origin = rice.transform().position();
  // The query is in world space: centre y -2.1 + 0.025 = -2.075, height 0.55, so it spans -2.35 to
  // -1.8.
  auto found =
      engine::Physics2D::OverlapBoxAll({origin.x + rice.shadow_point.x, origin.y + rice.shadow_point.y},
                                       rice.shadow_size, 0.0f, engine::LayerMask::GetMask("rice"));
  for (engine::Collider2D* collider : found) {
    // Colliders that are not filed grains, such as the bowl on the same layer, have no index and
    // are passed over.
    auto it = indexOf.find(&collider->gameObject());
    if (it != indexOf.end()) layout.shadow.push_back(it->second);
  }
  return layout;
}

int BakeRiceLayouts(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dataDir) / "rice", ec);
  for (int level = 0; level < kRiceLevelCount; ++level) {
    RiceLayout layout = PourRice(level, 1000u + static_cast<std::uint64_t>(level));
    std::string path = RiceLayoutPath(dataDir, level);
    // Checked before saving, so a short pour leaves that level's existing file untouched; levels
    // already written stay.
    if (static_cast<int>(layout.grains.size()) != RicePourOf(level).grains) {
      err << "carbcourt: the bowl of " << kRiceLevelNames[static_cast<std::size_t>(level)]
          << " did not settle (" << layout.grains.size() << " grains).\n";
      return 1;
    }
    std::string error;
    if (!layout.Save(path, &error)) {
      err << "carbcourt: the rice layout " << path << " could not be written (" << error << ").\n";
      return 1;
    }
    out << path << ": " << layout.grains.size() << " grains, " << layout.shadow.size() << " in the shadow\n";
  }
  return 0;
}

}  // namespace scenes
