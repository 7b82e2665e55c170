#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects, in order. Owned by the SceneManager.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }

  // A new root object at the end of the root list; live if the scene is.
  GameObject& CreateRoot(std::string objectName);
  // Takes a detached tree as the last root; activates it if the scene is live.
  GameObject& AdoptRoot(std::unique_ptr<GameObject> root);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(const std::string& objectName) const;
  // Moves one of this scene's roots to the end of `target`'s roots, as it is (live, active).
  void MoveRoot(GameObject& root, Scene& target);

  // Every object, depth-first in tree order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
