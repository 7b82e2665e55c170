#include "scenes/GameScenes.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScenes.h"
#include "session/DataManager.h"

namespace scenes {
namespace {

// The menu scenes build their own persistent manager; a language given at launch goes to it too,
// so the run opens in that language wherever it starts.
void ApplyLaunchLanguage(engine::Scene& scene, const GameStart& start) {
  if (!start.isCN) return;
  if (engine::GameObject* root = scene.FindRoot("DataManager")) {
    if (DataManager* manager = root->GetComponent<DataManager>()) manager->launchLanguage = start.isCN;
  }
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes, GameTables& tables, const GameStart& start) {
  // A bare scene for tests: a camera and the persistent manager, which outlives this scene.
  scenes.Register("Empty", [&tables, start](engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateRoot("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables, start.level, start.isCN)));
  });
  scenes.Register("Load", [&tables, start](engine::Scene& scene) {
    BuildLoadScene(scene, tables);
    ApplyLaunchLanguage(scene, start);
  });
  scenes.Register("Main", [&tables, start](engine::Scene& scene) {
    BuildMainScene(scene, tables);
    ApplyLaunchLanguage(scene, start);
  });
  scenes.Register("GamePlay",
                  [&tables, start](engine::Scene& scene) { BuildGamePlayScene(scene, tables, start); });
}

std::string FirstScene() { return "Load"; }

OpeningPictures FirstScreenPictures(const std::string& scene, int screenHeight) {
  OpeningPictures pictures;
  if (scene == "Load") {
    pictures.firstFrame = LoadSceneFirstFramePictures(screenHeight);
    for (const std::string& page : LoadScenePictures(screenHeight)) {
      if (std::find(pictures.firstFrame.begin(), pictures.firstFrame.end(), page) ==
          pictures.firstFrame.end())
        pictures.soon.push_back(page);
    }
  }
  if (scene == "Main") pictures.firstFrame = MainScenePictures();
  return pictures;
}

}  // namespace scenes
