/*
 * Turns a picture and the JSON description beside it into named sprites that share one texture,
 * and keeps the result for later calls. Load hands out the kept atlas while the stamps of both
 * files match, and otherwise has Parse build a new one. A missing description is accepted silently
 * and a broken one is logged; in both cases the whole picture becomes the only sprite. When the
 * picture itself can't be loaded, Load returns null.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/FileStamp.h"
#include "engine/render/Textures.h"
#include "engine/storage/Json.h"

namespace engine {

namespace {

// The description beside an atlas's picture, or null when there is none. Descriptions are a
// few kilobytes; one far larger or nested deeper than the format goes is not a description.
std::optional<JsonDocument> ReadDescription(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kMaxDescriptionBytes = 4u << 20;
  // Read as it comes, a block at a time: a description costs what it holds, not the limit.
  std::string text;
  char block[16384];
  // The last block usually comes up short: read fails, but gcount still tells how much arrived, so
  // the tail is appended before the loop ends.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDescriptionBytes) throw std::runtime_error("larger than 4 MB");
  }
  std::string error;
  std::optional<JsonDocument> parsed = ParseJson(text, &error, 8);
  // Thrown rather than returned as nullopt, so that Parse can tell a broken description from an
  // absent one.
  if (!parsed) throw std::runtime_error(error);
  return parsed;
}

// What Load compares before reusing an atlas. The resolved file is kept beside the resource path
// because the same path may later lead to a different file.
struct KeptAtlas {
  FileStamp description;
  std::string page;      // resource path of its picture
  std::string pageFile;  // the file that was found for it
  FileStamp picture;
  std::shared_ptr<SpriteAtlas> atlas;
};

// By the description file looked for (one entry per atlas and assets folder, whatever resource
// path named it).
std::unordered_map<std::string, KeptAtlas>& Kept() {
  static std::unordered_map<std::string, KeptAtlas> kept;
  return kept;
}

// "Food/Dishes" and "Food/Dishes.png" both read "Food/Dishes.atlas.json".
std::filesystem::path DescriptionOf(const std::string& resourcePath) {
  std::filesystem::path description = Assets::Directory() / std::filesystem::u8path(resourcePath);
  // Only a png ending is cut, so "Food/v1.2" keeps its dot and reads "Food/v1.2.atlas.json".
  if (description.extension() == ".png" || description.extension() == ".PNG") description.replace_extension();
  description += ".atlas.json";
  return description;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& resourcePath) {
  std::filesystem::path description = DescriptionOf(resourcePath);
  // Taken before Parse reads the file: if the description changes in between, the older stamp is
  // kept and the next Load parses again.
  FileStamp descriptionStamp = FileStamp::Of(description);
  const std::string key = description.lexically_normal().string();
  auto& kept = Kept();
  if (auto it = kept.find(key); it != kept.end() && it->second.description == descriptionStamp) {
    std::string pageFile = Textures::Resolve(it->second.page);
    if (!pageFile.empty() && pageFile == it->second.pageFile && FileStamp::Of(pageFile) == it->second.picture)
      return it->second.atlas;
  }
  std::string page;
  std::shared_ptr<SpriteAtlas> atlas = Parse(resourcePath, description, &page);
  if (atlas == nullptr) {
    kept.erase(key);
    return nullptr;
  }
  std::string pageFile = Textures::Resolve(page);
  kept[key] = {descriptionStamp, page, pageFile, FileStamp::Of(pageFile), atlas};
  return atlas;
}

// sprites_ holds one reference to each sprite, so a higher count means someone else has it too.
bool SpriteAtlas::InUse() const {
  for (const auto& sprite : sprites_) {
    if (sprite.use_count() > 1) return true;
  }
  return false;
}

void SpriteAtlas::ForgetUnused() {
  std::erase_if(Kept(), [](const auto& entry) {
    const auto& atlas = entry.second.atlas;
    // A count of 1 is the table's own reference. Sprites are checked as well, since a caller may
    // hold one without holding its atlas.
    return atlas.use_count() == 1 && !atlas->InUse();
  });
}

void SpriteAtlas::ForgetAll() { Kept().clear(); }

std::size_t SpriteAtlas::keptCount() { return Kept().size(); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& resourcePath,
                                                const std::filesystem::path& description,
                                                std::string* pageOut) {
  std::optional<JsonDocument> doc;
  std::string broken;
  try {
    doc = ReadDescription(description);
  } catch (const std::exception& e) {
    broken = e.what();
  }
  // Atlases may share one page: the description then names the picture the rects are on.
  std::string page = resourcePath;
  // The type is checked first because this line is outside both try blocks, where a failed get
  // would escape to the caller.
  if (doc && doc->is_object() && doc->contains("page") && (*doc)["page"].is_string())
    page = (*doc)["page"].get<std::string>();
  *pageOut = page;
  auto texture = Textures::Load(page);
  if (texture == nullptr) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = resourcePath;
  atlas->texture_ = texture;

  if (doc && broken.empty()) {
    try {
      // The default for entries without their own value: with 50 here, a sprite that says 200 gets
      // 200 and the others 50.
      float ppu = doc->value("pixelsPerUnit", 100.0f);
      for (const auto& [spriteName, entry] : doc->at("sprites").items()) {
        const auto& r = entry.at("rect");
        Vector2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot"))
          pivot = {entry.at("pivot").at(0).get<float>(), entry.at("pivot").at(1).get<float>()};
        atlas->sprites_.push_back(Sprite::Create(
            {.texture = texture,
             .rect = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()},
             .pivot = pivot,
             .pixelsPerUnit = entry.value("pixelsPerUnit", ppu),
             .name = spriteName}));
      }
    } catch (const std::exception& e) {
      broken = e.what();
      // Sprites read before the bad entry go too, so callers get either the full set or the
      // whole-picture fallback below.
      atlas->sprites_.clear();
    }
  }
  if (!broken.empty()) {
    LogError("Sprite atlas description " + description.string() + " is broken (" + broken +
             "); using the whole picture");
  }
  // An empty "sprites" object also ends here, without a log line. "Food/Dishes" gives one sprite
  // named "Dishes".
  if (atlas->sprites_.empty()) {
    atlas->sprites_.push_back(
        Sprite::Create({.texture = texture, .name = std::filesystem::path(resourcePath).stem().string()}));
  }
  return atlas;
}

// Searches in list order, so the first of two equal names wins.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
  for (const auto& s : sprites_) {
    if (s->name() == spriteName) return s;
  }
  return nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(std::string_view spriteName) const {
  if (auto sprite = Find(spriteName)) return sprite;
  LogWarning("Sprite atlas " + name_ + " has no sprite named " + std::string(spriteName));
  return nullptr;
}

// Cells are numbered from 0, left to right and top row first. A 256 × 128 sprite "Coin" at (0, 0)
// in 4 columns and 2 rows has "Coin_6" at (128, 64), 64 × 64. Pieces take the default centred
// pivot, not that of `whole`, and sizes that don't divide evenly stay fractional.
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
