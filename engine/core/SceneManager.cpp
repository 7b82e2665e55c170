#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMemory.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(kPersistentSceneName, -1)) {
  persistent_->live_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) {
  for (auto& e : registry_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  }
  registry_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const {
  for (const auto& e : registry_) {
    if (e.name == name) return true;
  }
  return false;
}

std::optional<std::string> SceneManager::NameOfBuildIndex(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(registry_.size())) return std::nullopt;
  return registry_[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  pending_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
  auto name = NameOfBuildIndex(buildIndex);
  if (!name) {
    LogError("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not registered");
    return;
  }
  pending_ = *name;
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  std::string name = *pending_;
  pending_.reset();
  LoadNow(name);
}

void SceneManager::Unload(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  for (auto& m : engine_.modules()) m->OnSceneUnloading(engine_, *scene);
  // Last root first, so earlier objects (usually managers) outlive the ones that use them.
  while (!scene->roots_.empty()) Lifecycle::DestroyNow(*scene->roots_.back());
  for (auto& m : engine_.modules()) m->OnSceneUnloaded(engine_, *scene);
  scene.reset();
}

void SceneManager::LoadNow(const std::string& name) {
  const Entry* entry = nullptr;
  int index = 0;
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    if (registry_[i].name == name) {
      entry = &registry_[i];
      index = static_cast<int>(i);
    }
  }
  if (entry == nullptr) {
    LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  Unload(active_);
  active_ = std::make_unique<Scene>(name, index);
  Scene& scene = *active_;
  for (auto& m : engine_.modules()) m->OnSceneCreated(engine_, scene);
  SceneBuilder builder = entry->builder;  // a builder may register scenes
  if (builder) builder(scene);
  scene.live_ = true;
  // Awake/OnEnable in tree order; objects made by these hooks activate as they are made.
  // A hook may move its root out of the scene (DontDestroyOnLoad): the next root then takes its
  // place in the list and must not be skipped.
  for (std::size_t i = 0; i < scene.roots_.size();) {
    GameObject* root = scene.roots_[i].get();
    if (!root->live()) Lifecycle::MakeLive(*root);
    if (active_.get() != &scene) return;  // a hook replaced the scene at once
    if (i < scene.roots_.size() && scene.roots_[i].get() == root) ++i;
  }
  for (auto& m : engine_.modules()) m->OnSceneActivated(engine_, scene);
  // The objects of the scene just left have served this one's building: what it did not take
  // back goes to the allocator, so the room kept is there for what the scene removes in play.
  ObjectMemory::GiveAllBack();
}

void SceneManager::UnloadAll() {
  Unload(active_);
  if (persistent_) {
    while (!persistent_->roots_.empty()) Lifecycle::DestroyNow(*persistent_->roots_.back());
  }
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

}  // namespace engine
