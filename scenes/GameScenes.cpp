#include "scenes/GameScenes.h"

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/MenuScenes.h"

namespace scenes {

void RegisterGameScenes(engine::SceneManager& scenes, GameTables& tables) {
  // The start of every run: a camera and the persistent manager, which outlives this scene.
  scenes.Register("Empty", [&tables](engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateRoot("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables)));
  });
  scenes.Register("Load", [&tables](engine::Scene& scene) { BuildLoadScene(scene, tables); });
  scenes.Register("Main", [&tables](engine::Scene& scene) { BuildMainScene(scene, tables); });
}

std::string FirstScene() { return "Load"; }

}  // namespace scenes
