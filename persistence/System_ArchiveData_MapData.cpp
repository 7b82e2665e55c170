#include "persistence/System_ArchiveData_MapData.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "persistence/SOData_MapData.h"
#include "persistence/System_Archive.h"

namespace {

GameMapData* FindLevel(ArchiveData_MapData& archive, const std::string& mapName) {
  for (auto& m : archive.maps) {
    if (m.mapName == mapName) return &m;
  }
  return nullptr;
}

// A progress file that exists but can't be used is moved aside rather than overwritten, so a
// bad disk or a hand edit never silently costs the player their progress.
void KeepUnreadableFileAside(const std::string& fileName) {
  std::filesystem::path path = System_Archive::PathOf(fileName);
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  std::filesystem::path aside = path;
  aside += System_ArchiveData_MapData::kCorruptSuffix;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    engine::LogWarning("The progress file " + path.string() +
                       " can't be read and could not be moved aside (" + ec.message() +
                       "); a new one replaces it.");
  } else {
    engine::LogWarning("The progress file " + path.string() + " can't be read; it was kept as " +
                       aside.string() + " and a new one was started.");
  }
}

}  // namespace

void System_ArchiveData_MapData::Awake() { LoadData(); }

ArchiveData_MapData System_ArchiveData_MapData::LoadData() {
  if (auto archive = System_Archive::Load<ArchiveData_MapData>(saveFileName_LevelData)) return *archive;
  KeepUnreadableFileAside(saveFileName_LevelData);
  ArchiveData_MapData archive;
  archive.isCNLanuge = true;
  InitializeData_MapData(archive);
  SaveData(archive);
  return archive;
}

void System_ArchiveData_MapData::SaveData(const ArchiveData_MapData& data) {
  if (System_Archive::Save(saveFileName_LevelData, data)) return;
  // While the file can't be written, the level table's rows carry the progress for the rest of
  // the run: the next load rebuilds the archive from them.
  if (data_MapData != nullptr) data_MapData->mapDatas = data.maps;
}

void System_ArchiveData_MapData::InitializeData_MapData(ArchiveData_MapData& data) {
  data.maps = data_MapData != nullptr ? data_MapData->mapDatas : std::vector<GameMapData>{};
}

void System_ArchiveData_MapData::SetData_CompleteLevel(const std::string& mapName, int score) {
  ArchiveData_MapData archive = LoadData();
  GameMapData* level = FindLevel(archive, mapName);
  if (level == nullptr) return;
  if (level->isUnlocked) ++archive.currentUnlockedMaxLevelIndex;
  level->isUnlocked = false;
  level->isComplete = true;
  if (level->highestScore < score) level->highestScore = score;
  std::vector<std::string> next = level->nextMaps;  // `level` may move if the list is touched
  for (const auto& name : next) {
    GameMapData* successor = FindLevel(archive, name);
    if (successor != nullptr && !successor->isComplete) successor->isUnlocked = true;
  }
  SaveData(archive);
}

std::optional<GameMapData> System_ArchiveData_MapData::GetData_MapDataByName(const std::string& mapName) {
  ArchiveData_MapData archive = LoadData();
  if (GameMapData* level = FindLevel(archive, mapName)) return *level;
  return std::nullopt;
}

void System_ArchiveData_MapData::SetDataLanuge(bool isTrue) {
  ArchiveData_MapData archive = LoadData();
  archive.isCNLanuge = isTrue;
  SaveData(archive);
}
