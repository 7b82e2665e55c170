#include "scenes/GameScenes.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace scenes {

void RegisterGameScenes(engine::SceneManager& scenes) {
  // A camera and nothing else: the start until the game's own scenes exist.
  scenes.Register("Empty", [](engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateRoot("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
  });
}

std::string FirstScene() { return "Empty"; }

}  // namespace scenes
