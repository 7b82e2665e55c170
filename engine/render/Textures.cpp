#include "engine/render/Textures.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct TextureStore {
  std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
  std::unordered_set<std::string> reportedMissing;
  unsigned generation = 0;
};

TextureStore& Store() {
  static TextureStore store;
  return store;
}

}  // namespace

std::string Textures::assetsRoot() { return Assets::Directory().string(); }

std::string Textures::Resolve(const std::string& resourcePath) {
  namespace fs = std::filesystem;
  fs::path base = Assets::Directory() / fs::u8path(resourcePath);
  std::error_code ec;
  if (base.has_extension() && fs::is_regular_file(base, ec)) return base.string();
  for (const char* ext : {".png", ".PNG"}) {
    fs::path candidate = base;
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::shared_ptr<Texture> Textures::Load(const std::string& resourcePath) {
  TextureStore& store = Store();
  if (auto it = store.loaded.find(resourcePath); it != store.loaded.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  std::string file = Resolve(resourcePath);
  std::string error;
  std::shared_ptr<Texture> texture;
  if (!file.empty()) texture = Texture::LoadFile(file, &error);
  if (texture == nullptr) {
    if (store.reportedMissing.insert(resourcePath).second) {
      if (file.empty()) {
        LogError("Texture not found: " + resourcePath + " (looked in " + Assets::Directory().string() + ")");
      } else {
        LogError("Texture could not be read: " + file + " (" + error + ")");
      }
    }
    return nullptr;
  }
  store.loaded[resourcePath] = texture;
  return texture;
}

void Textures::Clear() {
  Store().loaded.clear();
  Store().reportedMissing.clear();
  ++Store().generation;
}

unsigned Textures::generation() { return Store().generation; }

}  // namespace engine
