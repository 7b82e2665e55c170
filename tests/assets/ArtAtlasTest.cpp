// The rendered art, checked against its vector sources (docs/art.md).
//
// Every folder of assets/src/ that holds SVG files is an atlas: its description
// assets/<Atlas>.atlas.json must be well-formed, name a sprite for every source (and no sprite
// without one), give each sprite the size its SVG asks for, and keep every rect inside its
// picture: the packed page assets/<Atlas>.png (or .jpg, or the shared page its description names), or
// the sprite's own picture when the folder is laid out as files. Packed sprites must not
// overlap, not even those of two atlases on one shared page, and no page may pass 2048 px a side.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(CARBCOURT_SOURCE_DIR) / "assets";
const fs::path kSources = kAssets / "src";
constexpr int kMaxPage = 2048;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SvgSource {
  fs::path path;
  int width = 0;
  int height = 0;
};

// Width and height in px of an SVG's root element; 0 when missing.
SvgSource ReadSvg(const fs::path& path) {
  SvgSource svg{path};
  std::string text = ReadText(path);
  std::smatch root;
  if (!std::regex_search(text, root, std::regex(R"(<svg\b[^>]*>)"))) return svg;
  std::string tag = root.str();
  std::smatch m;
  if (std::regex_search(tag, m, std::regex(R"(\swidth\s*=\s*"([0-9]+)(px)?")"))) svg.width = std::stoi(m[1]);
  if (std::regex_search(tag, m, std::regex(R"(\sheight\s*=\s*"([0-9]+)(px)?")")))
    svg.height = std::stoi(m[1]);
  return svg;
}

// Atlas path ("Table/Bowl") → its sources by sprite name.
std::map<std::string, std::map<std::string, SvgSource>> SourceAtlases() {
  std::map<std::string, std::map<std::string, SvgSource>> atlases;
  if (!fs::is_directory(kSources)) return atlases;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    std::string atlas = fs::relative(entry.path().parent_path(), kSources).generic_string();
    atlases[atlas][entry.path().stem().string()] = ReadSvg(entry.path());
  }
  return atlases;
}

struct Rect {
  int x, y, w, h;
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// A packed sprite where it lies: its page, "atlas:sprite" and its rect.
struct Placed {
  std::string page;
  std::string sprite;
  Rect rect;
};

// All problems of one atlas, one line each; empty when it is sound. Its packed sprites are
// added to `placed`, when given.
std::vector<std::string> CheckAtlas(const std::string& atlas, const std::map<std::string, SvgSource>& sources,
                                    std::vector<Placed>* placed = nullptr) {
  std::vector<std::string> problems;
  auto fail = [&](const std::string& what) { problems.push_back(atlas + ": " + what); };
  fs::path descriptionPath = kAssets / fs::path(atlas + ".atlas.json");
  if (!fs::is_regular_file(descriptionPath)) {
    fail("no " + descriptionPath.filename().string() + " (run tools/build_art.py)");
    return problems;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(ReadText(descriptionPath));
  } catch (const std::exception& e) {
    fail(std::string("description is not JSON: ") + e.what());
    return problems;
  }
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    fail("description has no \"sprites\" object");
    return problems;
  }
  if (!doc.value("pixelsPerUnit", nlohmann::json(100)).is_number() ||
      doc.value("pixelsPerUnit", 100.0) <= 0.0)
    fail("pixelsPerUnit must be a positive number");
  if (doc.contains("page") && !doc["page"].is_string()) fail("page must be a resource path");
  const std::string page =
      doc.contains("page") && doc["page"].is_string() ? doc["page"].get<std::string>() : atlas;

  std::map<std::string, std::shared_ptr<engine::Texture>> pictures;
  auto picture = [&](const std::string& resource) -> std::shared_ptr<engine::Texture> {
    auto it = pictures.find(resource);
    if (it != pictures.end()) return it->second;
    // A page is a PNG, or a JPEG for an opaque page of its own.
    fs::path file = kAssets / fs::path(resource + ".png");
    if (!fs::is_regular_file(file) && fs::is_regular_file(kAssets / fs::path(resource + ".jpg")))
      file = kAssets / fs::path(resource + ".jpg");
    std::string error;
    auto texture = engine::Texture::LoadFile(file.string(), &error);
    if (texture == nullptr) fail("picture " + file.filename().string() + " can't be read: " + error);
    return pictures[resource] = texture;
  };

  std::vector<std::pair<std::string, Rect>> onPage;
  std::set<std::string> described;
  for (const auto& [name, entry] : doc["sprites"].items()) {
    described.insert(name);
    const auto& rect = entry.contains("rect") ? entry["rect"] : nlohmann::json();
    bool rectOk = rect.is_array() && rect.size() == 4;
    for (std::size_t i = 0; rectOk && i < 4; ++i) rectOk = rect[i].is_number_integer();
    if (!rectOk) {
      fail(name + ": rect must be four whole numbers [x, y, w, h]");
      continue;
    }
    Rect r{rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
    if (entry.contains("pivot")) {
      const auto& p = entry["pivot"];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        fail(name + ": pivot must be two numbers");
    }
    bool ownFile = entry.contains("file");
    if (ownFile && !entry["file"].is_string()) {
      fail(name + ": file must be a resource path");
      continue;
    }
    std::string resource = ownFile ? entry["file"].get<std::string>() : page;
    auto texture = picture(resource);
    if (r.w <= 0 || r.h <= 0) fail(name + ": rect has no area");
    if (texture != nullptr &&
        (r.x < 0 || r.y < 0 || r.x + r.w > texture->width() || r.y + r.h > texture->height()))
      fail(name + ": rect [" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
           ", " + std::to_string(r.h) + "] leaves its " + std::to_string(texture->width()) + "x" +
           std::to_string(texture->height()) + " picture");
    if (!ownFile) onPage.emplace_back(name, r);
    if (!ownFile && placed != nullptr) placed->push_back({page, atlas + ":" + name, r});
    auto source = sources.find(name);
    if (source == sources.end()) {
      fail(name + ": described but has no source " + name + ".svg");
    } else if (source->second.width != r.w || source->second.height != r.h) {
      fail(name + ": is " + std::to_string(r.w) + "x" + std::to_string(r.h) + " but its source asks for " +
           std::to_string(source->second.width) + "x" + std::to_string(source->second.height) +
           " (run tools/build_art.py)");
    }
  }
  for (const auto& [name, source] : sources) {
    if (!described.count(name)) fail(name + ".svg has no sprite in the description (run tools/build_art.py)");
  }
  for (std::size_t i = 0; i < onPage.size(); ++i) {
    for (std::size_t j = i + 1; j < onPage.size(); ++j) {
      if (onPage[i].second.Overlaps(onPage[j].second)) fail(onPage[i].first + " overlaps " + onPage[j].first);
    }
  }
  for (const auto& [resource, texture] : pictures) {
    if (texture != nullptr && (texture->width() > kMaxPage || texture->height() > kMaxPage))
      fail(resource + ".png is larger than " + std::to_string(kMaxPage) + " px a side");
  }
  return problems;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n  " + line;
  return out;
}

}  // namespace

TEST(ArtAtlas, EverySourceFolderHasASoundDescriptionAndPicture) {
  auto atlases = SourceAtlases();
  ASSERT_FALSE(atlases.empty()) << "no SVG sources under " << kSources;
  std::vector<std::string> problems;
  std::vector<Placed> placed;
  for (const auto& [atlas, sources] : atlases) {
    auto found = CheckAtlas(atlas, sources, &placed);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  // Atlases sharing a page must not paint over each other's sprites.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& a = placed[i];
      const Placed& b = placed[j];
      if (a.page == b.page &&
          a.sprite.substr(0, a.sprite.find(':')) != b.sprite.substr(0, b.sprite.find(':')) &&
          a.rect.Overlaps(b.rect))
        problems.push_back(a.page + ": " + a.sprite + " overlaps " + b.sprite);
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(ArtAtlas, EveryDescriptionBelongsToASourceFolder) {
  // A description left behind after its sources moved away would still load in the game.
  auto atlases = SourceAtlases();
  std::vector<std::string> orphans;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    std::string file = entry.path().filename().string();
    const std::string suffix = ".atlas.json";
    if (!entry.is_regular_file() || file.size() <= suffix.size() ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string rel = fs::relative(entry.path(), kAssets).generic_string();
    if (rel.rfind("src/", 0) == 0) continue;
    std::string atlas = rel.substr(0, rel.size() - suffix.size());
    if (!atlases.count(atlas)) orphans.push_back(rel);
  }
  EXPECT_TRUE(orphans.empty()) << "descriptions without sources:" << Join(orphans);
}

// The checker itself: a description with a rect off its page, a sprite without a source and a
// source without a sprite must each be reported.
TEST(ArtAtlas, CheckerReportsBrokenDescriptions) {
  struct Case {
    const char* what;
    const char* json;
    std::map<std::string, SvgSource> sources;
    const char* expected;
  };
  // Uses the real page of the rice as the picture, so its size is known to the checker.
  auto rice = SourceAtlases()["Food/Rice"];
  ASSERT_FALSE(rice.empty());
  ASSERT_TRUE(CheckAtlas("Food/Rice", rice).empty()) << Join(CheckAtlas("Food/Rice", rice));

  const fs::path scratch = fs::path(CARBCOURT_TEST_OUTPUT_DIR) / "art-atlas";
  fs::create_directories(scratch / "Food");
  std::map<std::string, SvgSource> one{{"grain_a", {"grain_a.svg", 30, 18}}};
  const std::vector<Case> cases = {
      {"rect off the page", R"({"sprites": {"grain_a": {"rect": [0, 0, 30000, 18]}}})", one, "leaves its"},
      {"no source", R"({"sprites": {"grain_a": {"rect": [0, 0, 30, 18]}, "ghost": {"rect": [0, 0, 4, 4]}}})",
       one, "has no source"},
      {"no sprite", R"({"sprites": {}})", one, "has no sprite"},
      {"wrong size", R"({"sprites": {"grain_a": {"rect": [0, 0, 20, 18]}}})", one, "its source asks for"},
      {"overlap",
       R"({"sprites": {"grain_a": {"rect": [0, 0, 30, 18]}, "b": {"rect": [10, 5, 30, 18]}}})",
       {{"grain_a", {"a.svg", 30, 18}}, {"b", {"b.svg", 30, 18}}},
       "overlaps"},
      {"not JSON", R"({"sprites": )", one, "not JSON"},
      {"bad rect", R"({"sprites": {"grain_a": {"rect": [0, 0, 30]}}})", one, "four whole numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file(kAssets / "Pages/Bowl.png", scratch / "Food/Case.png",
                  fs::copy_options::overwrite_existing);
    std::ofstream(scratch / "Food/Case.atlas.json") << c.json;
    // CheckAtlas reads under kAssets; point it at the scratch copy through a relative path.
    std::string atlas = fs::relative(scratch / "Food/Case", kAssets).generic_string();
    auto problems = CheckAtlas(atlas, c.sources);
    std::string all = Join(problems);
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
  }
}
