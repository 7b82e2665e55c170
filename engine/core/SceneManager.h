#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

// Lays out a scene's objects, as an authored scene file would.
using SceneBuilder = std::function<void(Scene&)>;

// The scene registry (build order = registration order) and the loaded scenes: the active one
// and the persistent scene that holds objects kept across loads.
class SceneManager {
 public:
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;
  int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }
  std::optional<std::string> NameOfBuildIndex(int buildIndex) const;

  // Asks for a scene; the switch happens at the end of the current frame. The last request of a
  // frame wins. An unknown name or index is reported and ignored.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);

  // Switches now: used for the first scene and by the end of the frame.
  void LoadNow(const std::string& name);
  void ApplyPendingLoad();
  // Destroys every scene, persistent one included (engine shutdown).
  void UnloadAll();

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // The active scene first, then the persistent one.
  std::vector<Scene*> loadedScenes() const;

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void Unload(std::unique_ptr<Scene>& scene);

  Engine& engine_;
  std::vector<Entry> registry_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::optional<std::string> pending_;
};

}  // namespace engine
