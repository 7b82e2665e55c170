#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FileStamp.h"
#include "engine/render/Textures.h"
#include "engine/storage/Json.h"

namespace engine {

namespace {

struct KeptAtlas {
  FileStamp picture;
  FileStamp description;
  std::shared_ptr<SpriteAtlas> atlas;
};

// By the picture file found (one entry per file, whatever resource path named it).
std::unordered_map<std::string, KeptAtlas>& Kept() {
  static std::unordered_map<std::string, KeptAtlas> kept;
  return kept;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& resourcePath) {
  std::filesystem::path picture = Textures::Resolve(resourcePath);
  if (picture.empty()) {
    Textures::Load(resourcePath);  // reports the missing picture, once
    return nullptr;
  }
  std::filesystem::path description = picture;
  description.replace_extension(".atlas.json");
  FileStamp pictureStamp = FileStamp::Of(picture);
  FileStamp descriptionStamp = FileStamp::Of(description);
  const std::string key = picture.lexically_normal().string();
  auto& kept = Kept();
  if (auto it = kept.find(key);
      it != kept.end() && it->second.picture == pictureStamp && it->second.description == descriptionStamp) {
    return it->second.atlas;
  }
  std::shared_ptr<SpriteAtlas> atlas = Parse(resourcePath, description);
  if (atlas == nullptr) {
    kept.erase(key);
    return nullptr;
  }
  kept[key] = {pictureStamp, descriptionStamp, atlas};
  return atlas;
}

bool SpriteAtlas::InUse() const {
  for (const auto& sprite : sprites_) {
    if (sprite.use_count() > 1) return true;
  }
  return false;
}

void SpriteAtlas::ForgetUnused() {
  std::erase_if(Kept(), [](const auto& entry) {
    const auto& atlas = entry.second.atlas;
    return atlas.use_count() == 1 && !atlas->InUse();
  });
}

void SpriteAtlas::ForgetAll() { Kept().clear(); }

std::size_t SpriteAtlas::keptCount() { return Kept().size(); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& resourcePath,
                                                const std::filesystem::path& description) {
  auto texture = Textures::Load(resourcePath);
  if (texture == nullptr) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = resourcePath;
  atlas->texture_ = texture;

  std::ifstream in(description, std::ios::binary);
  if (in) {
    try {
      // Descriptions are a few kilobytes; one far larger or nested deeper than the format goes
      // is not a description.
      constexpr std::size_t kMaxDescriptionBytes = 4u << 20;
      std::string text(kMaxDescriptionBytes + 1, '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<std::size_t>(in.gcount()));
      if (text.size() > kMaxDescriptionBytes) throw std::runtime_error("larger than 4 MB");
      std::string error;
      std::optional<JsonDocument> parsed = ParseJson(text, &error, 8);
      if (!parsed) throw std::runtime_error(error);
      const JsonDocument& doc = *parsed;
      float ppu = doc.value("pixelsPerUnit", 100.0f);
      for (const auto& [spriteName, entry] : doc.at("sprites").items()) {
        const auto& r = entry.at("rect");
        Vector2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot")) pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
        atlas->sprites_.push_back(Sprite::Create(
            {.texture = texture,
             .rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()},
             .pivot = pivot,
             .pixelsPerUnit = entry.value("pixelsPerUnit", ppu),
             .name = spriteName}));
      }
    } catch (const std::exception& e) {
      LogError("Sprite atlas description " + description.string() + " is broken (" + e.what() +
               "); using the whole picture");
      atlas->sprites_.clear();
    }
  }
  if (atlas->sprites_.empty()) {
    atlas->sprites_.push_back(
        Sprite::Create({.texture = texture, .name = std::filesystem::path(resourcePath).stem().string()}));
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(std::string_view spriteName) const {
  for (const auto& s : sprites_) {
    if (s->name() == spriteName) return s;
  }
  LogWarning("Sprite atlas " + name_ + " has no sprite named " + std::string(spriteName));
  return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::Slice(const Sprite& whole, int columns, int rows) {
  std::vector<std::shared_ptr<Sprite>> out;
  if (columns < 1 || rows < 1) return out;
  const Rect& r = whole.rect();
  float w = r.width / static_cast<float>(columns);
  float h = r.height / static_cast<float>(rows);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      out.push_back(
          Sprite::Create({.texture = whole.texture(),
                          .rect = {r.x + static_cast<float>(j) * w, r.y + static_cast<float>(i) * h, w, h},
                          .pixelsPerUnit = whole.pixelsPerUnit(),
                          .name = whole.name() + "_" + std::to_string(i * columns + j)}));
    }
  }
  return out;
}

}  // namespace engine
