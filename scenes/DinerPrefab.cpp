#include "scenes/DinerPrefab.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ArtSprites.h"
#include "scenes/DishPrefabs.h"
#include "scenes/RicePrefabs.h"
#include "scenes/UiKit.h"
#include "screens/OstrelAnimationController.h"
#include "screens/OstrelSkeletonFollow.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "session/YunTanValueController.h"

namespace scenes {
namespace {

// The gauge on the diner's own canvas, at the left edge of the table.
void BuildGauge(engine::GameObject& canvas) {
  engine::GameObject& gauge = ui::Box(canvas, "YunTanValue", {40.0f, 220.0f, 150.0f, 680.0f});
  engine::Image& frame = gauge.AddComponent<engine::Image>();
  frame.sprite = ArtSprite("UI/Game", "gauge_frame_v");
  frame.color = frame.sprite ? engine::Color::White() : ui::kCream;
  frame.raycastTarget = false;
  engine::Image& bar =
      ui::Picture(gauge, "Fill", {38.0f, 55.0f, 74.0f, 570.0f}, ArtSprite("UI/Game", "gauge_fill_v"));
  bar.color = bar.sprite ? engine::Color::White() : engine::Color{1.0f, 0.541f, 0.239f, 1.0f};
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Vertical;
  bar.fillOrigin = 0;  // fills from the bottom
  bar.SetFillAmount(0.0f);
  bar.raycastTarget = false;
  // The dozing rice ball sits on the gauge's full end: the ball's middle over the frame's, its
  // bottom just above the well, so the fill stays in view all the way up.
  engine::Image& icon =
      ui::Picture(gauge, "Icon", {3.0f, -115.0f, 170.0f, 170.0f}, ArtSprite("UI/Game", "gauge_icon"));
  icon.raycastTarget = false;
  YunTanValueController& controller = gauge.AddComponent<YunTanValueController>();
  controller.YuntanImage = &bar;
}

// Each level's bowl, its side dish (the kind its tuning row names) and the switches of that kind.
void LayTables(PlayerController& player, const GameTables& tables) {
  player.riceObjects = RicePrefabs();
  for (int i = 0; i < kRiceLevelCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    refresh_type kind = DishKindOfLevel(i);
    for (const PlayerData& row : tables.player.dataList_Players) {
      if (row.LevelName == kRiceLevelNames[at]) kind = row.ERefresh;
    }
    player.refreshObjects[at] = DishPrefab(kind);
    player.xiaoCaiOfLevel[at] = PlayerController::XiaoCaiSwitches{.烧鸟串 = kind == refresh_type::烧鸟串,
                                                                  .馒头 = kind == refresh_type::馒头};
  }
}

}  // namespace

engine::Prefab DinerPrefab(GameTables& tables) {
  return {"Player", [&tables](engine::GameObject& diner) {
            diner.tag = "Player";
            // The skeleton's root is the centre of the bowl's rim: the diner sits behind the bowl.
            diner.transform().SetLocalPosition({0.0f, kBowlY, 0.0f});

            // The diner's skeleton comes with the table's art; until it is drawn the diner is unseen.
            const std::filesystem::path skeletonFile = engine::Assets::Resolve("Diner/diner.json");
            const bool drawn = std::filesystem::exists(skeletonFile);
            OstrelAnimationController& facade = diner.AddComponent<OstrelAnimationController>();
            if (drawn) {
              facade._skeletonAnimation =
                  &diner.AddComponent<engine::SkeletonAnimation>(engine::SkeletonAnimationDef{
                      .dataPath = skeletonFile.string(),
                      .skin = "表情/1轻松微笑",
                      .animation = "1合掌",
                      .loop = false,
                      .sortingLayer = "Player",
                      .positionScale = 1.0f,  // a skeleton unit is a world unit (100 canvas pixels)
                  });
              diner.AddComponent<engine::SkeletonRenderer>();
            }
            facade._isLoop = false;
            OstrelSkeletonFollow& eyes = diner.AddComponent<OstrelSkeletonFollow>();
            eyes.eyes = {"pupil_L", "pupil_R"};
            eyes.maxTravel = 0.07f;  // skeleton units: the pupil stays inside the white of its eye

            PlayerController& player = diner.AddComponent<PlayerController>();
            player._soData = &tables.player;
            LayTables(player, tables);

            engine::GameObject& idle = diner.CreateChild("CfSFX");
            engine::AudioSource& sound = idle.AddComponent<engine::AudioSource>();
            if (engine::AudioSystem* audio = engine::AudioSystem::Current())
              sound.clip = audio->LoadClip("MC/SFX/Diner/CfSFX_idle");
            sound.loop = true;
            sound.playOnAwake = true;
            sound.SetEnabled(false);  // on while the diner rests at the table
            player.CfSFX = &sound;

            // Heights over the rim's centre, highest first, as the skeleton's markers stand: the
            // higher the pile, the higher the diner reaches to chew.
            const float heights[4] = {1.0f, 0.5f, 0.0f, -0.5f};
            for (int i = 0; i < 4; ++i) {
              engine::GameObject& marker = diner.CreateChild("Hight_" + std::to_string(i + 1));
              marker.transform().SetLocalPosition({0.0f, heights[i], 0.0f});
              player.hights[static_cast<std::size_t>(i)] = &marker;
            }

            engine::GameObject& canvas = ui::CanvasChild(diner, "Canvas", 5);
            BuildGauge(canvas);
          }};
}

}  // namespace scenes
