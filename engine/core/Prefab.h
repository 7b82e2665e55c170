#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template object tree: a builder that lays out the root it is given (components, children,
// designer fields). Instantiate runs it on a fresh detached root, then attaches the result.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
