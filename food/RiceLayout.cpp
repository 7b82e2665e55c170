/*
 * Turns a layout into JSON text and back, with file access on top: Save writes what ToJson
 * returns, and Load hands the whole file's text to FromJson. A document is read into a local
 * layout first, so a failed read leaves the caller's `out` as it was. Failure is a false return,
 * plus a reason when the caller passed somewhere to put it.
 */
#include "food/RiceLayout.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Inspector.h"
#include "engine/storage/SafeFileWriter.h"

std::string RiceLayout::ToJson() const {
  using Json = nlohmann::ordered_json;
  Json doc = Json::object();
  Json list = Json::array();
  for (const Grain& g : grains) {
    // FromJson picks these five values out by position, so a change of order here has to be made
    // there too.
    list.push_back(Json::array({engine::Inspector::ShortFloat(g.x), engine::Inspector::ShortFloat(g.y),
                                engine::Inspector::ShortFloat(g.rotation),
                                engine::Inspector::ShortFloat(g.scale), g.variant}));
  }
  doc["grains"] = std::move(list);
  doc["shadow"] = shadow;
  // One grain a line: small diffs when a bowl is baked again.
  std::string out = "{\"grains\": [\n";
  // The comma goes after each grain but the last: of two grains, line one ends in "," and line two
  // does not. An empty list still gives valid JSON.
  for (std::size_t i = 0; i < doc["grains"].size(); ++i) {
    out += "  " + doc["grains"][i].dump() + (i + 1 < doc["grains"].size() ? ",\n" : "\n");
  }
  out += "], \"shadow\": " + doc["shadow"].dump() + "}\n";
  return out;
}

bool RiceLayout::FromJson(const std::string& text, RiceLayout& out, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  if (!doc.contains("grains") || !doc["grains"].is_array()) return fail("no \"grains\" list");
  RiceLayout layout;
  for (std::size_t i = 0; i < doc["grains"].size(); ++i) {
    const auto& g = doc["grains"][i];
    if (!g.is_array() || g.size() != 5 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number() ||
        !g[3].is_number() || !g[4].is_number_integer()) {
      return fail("grain " + std::to_string(i) + " is not [x, y, rotation, scale, variant]");
    }
    layout.grains.push_back(
        {g[0].get<float>(), g[1].get<float>(), g[2].get<float>(), g[3].get<float>(), g[4].get<int>()});
  }
  if (doc.contains("shadow")) {
    if (!doc["shadow"].is_array()) return fail("\"shadow\" is not a list");
    for (const auto& i : doc["shadow"]) {
      // The grains are read before this list because each index is checked against their number:
      // with 3 grains, 0 to 2 pass and 3 fails the document.
      if (!i.is_number_integer() || i.get<int>() < 0 || i.get<std::size_t>() >= layout.grains.size()) {
        return fail("\"shadow\" names a grain that is not there");
      }
      layout.shadow.push_back(i.get<int>());
    }
  }
  out = std::move(layout);
  return true;
}

bool RiceLayout::Load(const std::string& path, RiceLayout& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "can't be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromJson(text.str(), out, error);
}

bool RiceLayout::Save(const std::string& path, std::string* error) const {
  engine::WriteResult result = engine::WriteFileAtomically(path, ToJson());
  if (!result && error != nullptr) *error = result.error;
  return static_cast<bool>(result);
}
