#include "scenes/RicePrefabs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Refresh_Table.h"
#include "food/RiceDebugKeys.h"
#include "food/RiceLayout.h"
#include "food/Rice_Spanw_Machine.h"
#include "session/GameTables.h"

namespace scenes {

const std::array<const char*, kRiceLevelCount> kRiceLevelNames = {"简单", "常规", "猎奇",
                                                                  "疯狂", "炼狱", "登仙"};

namespace {

// Drawing order on the "Food" layer, back to front.
constexpr int kOrderBowlBack = 0;
constexpr int kOrderShadow = 5;
constexpr int kOrderGrain = 10;
constexpr int kOrderBowlFront = 30;
constexpr int kOrderEffect = 40;
constexpr const char* kFoodLayer = "Food";

// The bowl sits bottom centre on the table, in front of the diner; the root is the rim's centre,
// 330 px above the bottom of the 1080 px view.
constexpr engine::Vector3 kBowlPosition{0.0f, -2.1f, 0.0f};
// Grains drop from above the highest heap (about 1.5 above the rim).
constexpr engine::Vector2 kSpawnPoint{0.0f, 2.2f};
// The shadow capture box: the bottom of the pile in the basin, kept clear of the bowl's inside
// (whose collider is on the "rice" layer too) so only grains get shadow copies. Their blots lie on
// the porcelain beside the last grains and thin out with them.
constexpr engine::Vector3 kShadowPoint{0.0f, 0.025f, 0.0f};
constexpr engine::Vector2 kShadowSize{4.0f, 0.55f};
// Dishes appear this far above the rim (plus one unit) and fall onto the heap.
constexpr engine::Vector3 kDishSpawnPoint{0.0f, 1.2f, 0.0f};

const char* const kGrainSprites[kGrainVariants] = {"grain_a", "grain_b", "grain_c"};
const char* const kShadowSprites[kGrainVariants] = {"grain_shadow_a", "grain_shadow_b", "grain_shadow_c"};
// Half the length of each grain picture inside its outline, world units.
const float kGrainHalfLength[kGrainVariants] = {0.135f, 0.125f, 0.105f};
constexpr float kGrainHalfHeight = 0.075f;

struct FoodArt {
  std::shared_ptr<engine::SpriteAtlas> rice = engine::SpriteAtlas::Load("Food/Rice");
  std::shared_ptr<engine::SpriteAtlas> bowl = engine::SpriteAtlas::Load("Table/Bowl");
  // Flung bits of rice for the bite's burst: the effects' crumb, else a small grain.
  std::shared_ptr<engine::Sprite> crumb = Crumb();

  static std::shared_ptr<engine::Sprite> Crumb() {
    std::error_code ec;
    if (!std::filesystem::exists(engine::Assets::Resolve("Food/Effects.atlas.json"), ec)) return nullptr;
    auto effects = engine::SpriteAtlas::Load("Food/Effects");
    return effects != nullptr ? effects->Get("crumb_a") : nullptr;
  }

  std::shared_ptr<engine::Sprite> Rice(const char* name) const { return rice ? rice->Get(name) : nullptr; }
  std::shared_ptr<engine::Sprite> Bowl(const char* name) const { return bowl ? bowl->Get(name) : nullptr; }
};

engine::SpriteRenderer& Picture(engine::GameObject& o, std::shared_ptr<engine::Sprite> sprite, int order) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingLayerName = kFoodLayer;
  renderer.sortingOrder = order;
  return renderer;
}

void BuildGrain(engine::GameObject& g, const FoodArt& art, int variant) {
  Picture(g, art.Rice(kGrainSprites[variant]), kOrderGrain);
  g.AddComponent<engine::Rigidbody2D>();
  g.AddComponent<engine::PolygonCollider2D>(
      engine::PolygonColliderDef{.points = GrainOutline(variant),
                                 .collider = {.friction = 0.6f, .layer = engine::LayerMask::Define("rice")}});
}

void BuildShadow(engine::GameObject& g, const FoodArt& art, int variant) {
  Picture(g, art.Rice(kShadowSprites[variant]), kOrderShadow);
  g.AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.type = engine::BodyType::Static});
}

void BuildBowl(engine::GameObject& root, int level, const FoodArt& art) {
  root.transform().SetLocalPosition(kBowlPosition);
  engine::GameObject& bowl = root.CreateChild("Bowl");
  bowl.AddComponent<engine::EdgeCollider2D>(engine::EdgeColliderDef{
      .points = BowlChain(), .collider = {.friction = 0.6f, .layer = engine::LayerMask::Define("rice")}});
  Picture(bowl.CreateChild("BowlBack"), art.Bowl("bowl_back"), kOrderBowlBack);
  Picture(bowl.CreateChild("BowlFront"), art.Bowl("bowl_front"), kOrderBowlFront);

  engine::GameObject& top = root.CreateChild("top");
  top.transform().SetLocalPosition(kSpawnPoint);
  engine::GameObject& grains = root.CreateChild("Rice_Contain");
  engine::GameObject& shadows = root.CreateChild("Rice_shadow_Contain");

  auto shared = std::make_shared<FoodArt>(art);
  auto& rice = root.AddComponent<Rice_Spanw_Machine>();
  RicePour pour = RicePourOf(level);
  rice.Rice_Count = pour.grains;
  rice.Spawn_rice_point = &top;
  rice.Scale_range = {0.9f, 1.1f};
  rice.stabilize_time = pour.stabilizeSeconds;
  rice.Rice_Prefab = {"Rice", [shared](engine::GameObject& g) {
                        BuildGrain(g, *shared, engine::Random::Range(0, kGrainVariants));
                      }};
  // A live spawn's shadow copies take any of the blots (the spawner copies position and scale);
  // a baked bowl's match their grains.
  rice.Rice_shadow_Prefab = {"RiceShadow", [shared](engine::GameObject& g) {
                               BuildShadow(g, *shared, engine::Random::Range(0, kGrainVariants));
                             }};
  rice.Rice_Contain = &grains;
  rice.Rice_shadow_Contain = &shadows;
  rice.Rice_Vxf = {"Rice_Vxf", [shared](engine::GameObject& g) {
                     auto& burst = g.AddComponent<engine::ParticleBurst>(
                         engine::ParticleBurstDef{.count = 7,
                                                  .sprite = shared->Rice("grain_c"),
                                                  .scale = {0.35f, 0.6f},
                                                  .speed = {1.2f, 2.6f},
                                                  .spreadDegrees = 150.0f,
                                                  .gravity = {0.0f, -9.0f},
                                                  .lifetime = {0.25f, 0.45f}});
                     burst.sortingLayerName = kFoodLayer;
                     burst.sortingOrder = kOrderEffect;
                   }};
  rice.shadow_size = kShadowSize;
  rice.shadow_point = kShadowPoint;

  auto& dishes = root.AddComponent<Refresh_Spawn_Machine>();
  dishes.refresh_table = &Refresh_Table::Shipped();
  dishes.Spawn_Point = kDishSpawnPoint;
  dishes.Spawn_Size = {1.2f, 0.6f};

  root.AddComponent<RiceDebugKeys>();
}

// Lays the baked grains in the bowl, frozen, and files them as a completed spawn would.
void FillFromLayout(engine::GameObject& root, const RiceLayout& layout, const FoodArt& art) {
  auto& rice = *root.GetComponent<Rice_Spanw_Machine>();
  for (const RiceLayout::Grain& g : layout.grains) {
    int variant = std::clamp(g.variant, 0, kGrainVariants - 1);
    engine::GameObject& grain = rice.Rice_Contain->AdoptChild(engine::GameObject::CreateDetached("Rice"));
    BuildGrain(grain, art, variant);
    grain.transform().SetLocalPosition({g.x, g.y, 0.0f});
    grain.transform().SetLocalRotation(g.rotation);
    grain.transform().SetLocalScale({g.scale, g.scale, g.scale});
    auto* body = grain.GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType::Static);
    rice.Rice_stack_tree.Push(body);
  }
  for (int index : layout.shadow) {
    const RiceLayout::Grain& g = layout.grains[static_cast<std::size_t>(index)];
    engine::GameObject& copy =
        rice.Rice_shadow_Contain->AdoptChild(engine::GameObject::CreateDetached("RiceShadow"));
    BuildShadow(copy, art, std::clamp(g.variant, 0, kGrainVariants - 1));
    copy.transform().SetLocalPosition({g.x, g.y, 0.0f});
    copy.transform().SetLocalRotation(g.rotation);
    copy.transform().SetLocalScale({g.scale, g.scale, g.scale});
    rice.Rice_shadow_tree.Push(copy.GetComponent<engine::Rigidbody2D>());
  }
  rice.Shadow_count = static_cast<int>(layout.shadow.size());
  rice.Rice_shadow_Contain->transform().SetLocalPosition(Rice_Spanw_Machine::kShadowOffset);
  rice.MarkReady();
}

}  // namespace

RicePour RicePourOf(int level) {
  // Each level's bites to win (50, 90, 110, 115, 120, 125) and a margin, so the bowl never runs dry
  // before the win and still looks served at the last bite.
  static constexpr RicePour kPours[kRiceLevelCount] = {{80, 6.0f},  {120, 6.0f}, {140, 6.0f},
                                                       {145, 6.0f}, {150, 6.0f}, {155, 6.0f}};
  return kPours[std::clamp(level, 0, kRiceLevelCount - 1)];
}

engine::Prefab LiveRicePrefab(int level) {
  return {std::string("Rice_") + kRiceLevelNames[static_cast<std::size_t>(level)],
          [level](engine::GameObject& root) { BuildBowl(root, level, FoodArt{}); }};
}

engine::Prefab RicePrefab(int level) {
  return {std::string("Rice_") + kRiceLevelNames[static_cast<std::size_t>(level)],
          [level](engine::GameObject& root) {
            FoodArt art;
            BuildBowl(root, level, art);
            std::string path = RiceLayoutPath(GameTables::DefaultDataDir(), level);
            RiceLayout layout;
            std::string error;
            if (!RiceLayout::Load(path, layout, &error)) {
              engine::LogError("the rice layout " + path + " " + error + "; run carbcourt --bake-rice");
              return;
            }
            FillFromLayout(root, layout, art);
          }};
}

std::array<engine::Prefab, kRiceLevelCount> RicePrefabs() {
  std::array<engine::Prefab, kRiceLevelCount> out;
  for (int i = 0; i < kRiceLevelCount; ++i) out[static_cast<std::size_t>(i)] = RicePrefab(i);
  return out;
}

std::string RiceLayoutPath(const std::string& dataDir, int level) {
  return dataDir + "/rice/" +
         kRiceLevelNames[static_cast<std::size_t>(std::clamp(level, 0, kRiceLevelCount - 1))] + ".json";
}

std::vector<engine::Vector2> GrainOutline(int variant) {
  // An oval of eight corners, its ends a little fuller than an ellipse's, as a rice grain is.
  float a = kGrainHalfLength[std::clamp(variant, 0, kGrainVariants - 1)];
  float b = kGrainHalfHeight;
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 8; ++i) {
    float t = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f + std::numbers::pi_v<float> / 8.0f;
    points.push_back({a * std::cos(t), b * std::sin(t)});
  }
  return points;
}

std::vector<engine::Vector2> BowlChain() {
  // The inside the grains rest on, in picture pixels from the rim's centre (100 per unit).
  static constexpr engine::Vector2 kPixels[] = {
      {318.0f, 36.0f},   {302.0f, 0.0f},    {290.0f, -12.3f},  {270.0f, -19.7f},  {240.0f, -26.7f},
      {200.0f, -33.0f},  {150.0f, -38.2f},  {100.0f, -41.5f},  {50.0f, -43.4f},   {0.0f, -44.0f},
      {-50.0f, -43.4f},  {-100.0f, -41.5f}, {-150.0f, -38.2f}, {-200.0f, -33.0f}, {-240.0f, -26.7f},
      {-270.0f, -19.7f}, {-290.0f, -12.3f}, {-302.0f, 0.0f},   {-318.0f, 36.0f}};
  std::vector<engine::Vector2> points;
  for (const engine::Vector2& p : kPixels) points.push_back(p / 100.0f);
  return points;
}

int GrainVariantOf(const std::string& spriteName) {
  for (int i = 0; i < kGrainVariants; ++i) {
    if (spriteName == kGrainSprites[i]) return i;
  }
  return -1;
}

}  // namespace scenes
