/*
 * Supplies the conversion functions that nlohmann::json finds by argument type, so converting an
 * archive converts its levels through the same pair. Writing puts out every key listed here, while
 * reading starts from defaults and replaces what the text names.
 */
#include "persistence/ArchiveData_MapData.h"

namespace {

template <class T>
void ReadIfPresent(const nlohmann::ordered_json& j, const char* key, T& out) {
  auto it = j.find(key);
  // An absent key leaves `out` alone, but a present one of the wrong type makes get_to throw.
  if (it != j.end()) it->get_to(out);
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const GameMapData& m) {
  j = nlohmann::ordered_json::object();
  j["mapIndex"] = m.mapIndex;
  j["mapName"] = m.mapName;
  j["nextMaps"] = m.nextMaps;
  j["isUnlocked"] = m.isUnlocked;
  j["isComplete"] = m.isComplete;
  j["isGetBounty"] = m.isGetBounty;
  j["highestScore"] = m.highestScore;
}

void from_json(const nlohmann::ordered_json& j, GameMapData& m) {
  // find on a non-object returns end, so without this check an array would pass as a level full of
  // defaults.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a level must be an object", &j);
  m = GameMapData();
  ReadIfPresent(j, "mapIndex", m.mapIndex);
  ReadIfPresent(j, "mapName", m.mapName);
  ReadIfPresent(j, "nextMaps", m.nextMaps);
  ReadIfPresent(j, "isUnlocked", m.isUnlocked);
  ReadIfPresent(j, "isComplete", m.isComplete);
  ReadIfPresent(j, "isGetBounty", m.isGetBounty);
  ReadIfPresent(j, "highestScore", m.highestScore);
}

void to_json(nlohmann::ordered_json& j, const ArchiveData_MapData& a) {
  j = nlohmann::ordered_json::object();
  j["maps"] = a.maps;
  j["currentUnlockedMaxLevelIndex"] = a.currentUnlockedMaxLevelIndex;
  j["isCNLanuge"] = a.isCNLanuge;
}

void from_json(const nlohmann::ordered_json& j, ArchiveData_MapData& a) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the archive must be an object", &j);
  // Clears a reused target, so absent keys do not keep its old values.
  a = ArchiveData_MapData();
  ReadIfPresent(j, "maps", a.maps);
  ReadIfPresent(j, "currentUnlockedMaxLevelIndex", a.currentUnlockedMaxLevelIndex);
  ReadIfPresent(j, "isCNLanuge", a.isCNLanuge);
}
