#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Pictures by resource path, relative to the game's assets folder: "UI/Button" finds
// "UI/Button.png" there ("UI/Button.png" works too). Each file is read once and shared while
// anything still uses it.
class Textures {
 public:
  // The assets folder (engine::Assets::Directory, which the app points at the installed assets).
  static std::string assetsRoot();

  // The file a resource path names, or empty when there is none.
  static std::string Resolve(const std::string& resourcePath);
  // The picture, or null after writing "Texture not found: …" to the log (once per path).
  static std::shared_ptr<Texture> Load(const std::string& resourcePath);
  // Forgets every cached picture (the ones still in use stay alive with their users).
  static void Clear();
  // Counts the calls of Clear: what keeps pictures of its own (sprites cut from them) reads them
  // again after a change, instead of holding a second copy beside the fresh one.
  static unsigned generation();
};

}  // namespace engine
