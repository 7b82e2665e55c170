/*
 * Forwards scene loads and queries to the engine's scene manager, keeping no state.
 */
#include "publisher/PlacementScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

void PlacementScenes::Load(const std::string& name) { engine::Engine::Get().scenes().LoadScene(name); }
void PlacementScenes::Load(int buildIndex) { engine::Engine::Get().scenes().LoadScene(buildIndex); }

int PlacementScenes::ActiveBuildIndex() {
  engine::Scene* active = engine::Engine::Get().scenes().activeScene();
  // With no active scene the result is -1, so a caller that adds one for the next scene gets index
  // 0.
  return active != nullptr ? active->buildIndex() : -1;
}

int PlacementScenes::SceneCount() { return engine::Engine::Get().scenes().sceneCountInBuildSettings(); }
