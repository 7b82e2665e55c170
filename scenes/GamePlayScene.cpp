#include "scenes/GamePlayScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/ArtSprites.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/DinerPrefab.h"
#include "scenes/GamePlayUIPrefab.h"
#include "scenes/PublisherPlacements.h"
#include "scenes/TribunalPrefab.h"
#include "screens/LanguageTexts.h"
#include "screens/OstrelSkeletonFollow.h"
#include "screens/PointerTarget.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "session/PlayerController.h"
#include "tribunal/TribunalController.h"

namespace scenes {
namespace {

void BuildCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateRoot("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  engine::Camera& view = camera.AddComponent<engine::Camera>();
  view.orthographicSize = 5.4f;  // 1080 canvas pixels at 100 per world unit
  view.backgroundColor = {0.96f, 0.87f, 0.72f, 1.0f};
}

// The eatery behind the diner, and the table in front of it and behind the bowl: the table's
// bottom edge on the canvas's bottom, so the bowl's rim sits on its placemat.
void BuildTable(engine::Scene& scene) {
  engine::GameObject& table = scene.CreateRoot("Table");
  const struct {
    const char* name;
    const char* sprite;
    float y;
    const char* layer;
  } parts[] = {{"Background", "background", 0.0f, "Background"}, {"Tabletop", "table", -5.4f, "Table"}};
  for (const auto& part : parts) {
    std::shared_ptr<engine::Sprite> sprite = ArtSprite("Table/Scene", part.sprite);
    if (!sprite) continue;
    engine::GameObject& object = table.CreateChild(part.name);
    object.transform().SetLocalPosition({0.0f, part.y, 0.0f});
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = part.layer;
  }
}

}  // namespace

void BuildGamePlayScene(engine::Scene& scene, GameTables& tables, const GameStart& start) {
  if (engine::Engine* running = engine::Engine::TryGet()) {
    if (auto* render = running->GetModule<engine::RenderSystem>()) {
      render->SetSortingLayers({"Background", "Default", "Player", "Table", "Food", "Court"});
    }
  }
  // A run that starts here (a level picked on the command line) needs the persistent manager;
  // one that came from the menu already has it, and this copy then removes itself.
  scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables, start.level, start.isCN)));
  BuildCamera(scene);
  BuildTable(scene);

  engine::GameObject& managerObject = scene.CreateRoot("GamePlayManager");
  GamePlayManager& manager = managerObject.AddComponent<GamePlayManager>();
  manager.SetLanguageTable(&tables.uiLanguage);

  engine::GameObject& diner = scene.AdoptRoot(engine::BuildPrefab(DinerPrefab(tables)));
  engine::GameObject& ui = scene.AdoptRoot(engine::BuildPrefab(GamePlayUIPrefab()));
  AddTimeExtension(*ui.FindChild("EatPanel"), manager, tables);
  PlayerController& player = *diner.GetComponent<PlayerController>();
  engine::GameObject& tutorial = *ui.FindChild("TutorialText");
  player.tutorialText = tutorial.GetComponent<engine::Text>();
  player._animatorTTT = tutorial.GetComponent<engine::Animator>();
  // The teaching pages' rule line: the same row as the menu's teaching page.
  for (const char* page : {"TeachPanel_CN/Page", "TeachPanel_JP/Page"}) {
    engine::GameObject& picture = *ui.FindChild(page);
    auto& caption = picture.AddComponent<LanguageTexts>();
    caption.sodata = &tables.uiLanguage;
    caption.labels = {{picture.FindChild("Text")->GetComponent<engine::Text>(), "关卡_简单_教学", "游戏内"}};
  }

  // The eyes follow the pointer.
  engine::GameObject& lookAt = scene.CreateRoot("EyeTarget");
  lookAt.transform().SetLocalPosition({0.0f, kBowlY + 3.5f, 0.0f});  // straight ahead
  lookAt.AddComponent<PointerTarget>();
  diner.GetComponent<OstrelSkeletonFollow>()->target = &lookAt;

  engine::GameObject& tribunal = scene.AdoptRoot(engine::BuildPrefab(TribunalPrefab(tables)));
  manager._tribunalObject = &tribunal;
  manager._tribunalController = tribunal.GetComponent<TribunalController>();
}

}  // namespace scenes
