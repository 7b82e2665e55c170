/*
 * Keeps the player's level progress by loading the whole archive, changing it and saving it again
 * on each operation. LoadData chooses between the progress in memory, the file and a new archive
 * built from the level table. SaveData decides where the result lives: in the file, or in memory_
 * when the file can't take it. As LoadData looks at memory_ first, the other methods work the same
 * way in both cases.
 */
#include "persistence/System_ArchiveData_MapData.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/StoredFile.h"
#include "persistence/SOData_MapData.h"
#include "persistence/System_Archive.h"

namespace {

// The first entry wins when a name occurs twice. The pointer leads into archive.maps and is good
// only while that vector is not resized.
GameMapData* FindLevel(ArchiveData_MapData& archive, const std::string& mapName) {
  for (auto& m : archive.maps) {
    if (m.mapName == mapName) return &m;
  }
  return nullptr;
}

std::string TableName(const SOData_MapData* table) {
  const engine::TextAsset* csv = table != nullptr ? table->csv() : nullptr;
  return csv != nullptr && !csv->name.empty() ? csv->name : "data/GameMapData.csv";
}

}  // namespace

// The returned copy is dropped; the call is made so that a first archive is created, or a problem
// logged, at the start.
void System_ArchiveData_MapData::Awake() { LoadData(); }

std::string System_ArchiveData_MapData::TableProblem(const SOData_MapData* table) {
  if (table == nullptr) return "there is no level table";
  if (table->importFailed) return "it stopped at an error (see above)";
  if (table->mapDatas.empty()) return "it holds no levels";
  bool anyOpen = std::any_of(table->mapDatas.begin(), table->mapDatas.end(),
                             [](const GameMapData& m) { return m.isUnlocked; });
  if (!anyOpen) {
    return "no level in it is open (its isUnlocked column holds no exact 1; a file saved with "
           "Windows line ends reads \"1\\r\")";
  }
  return {};
}

// One unnamed entry rejects the whole archive. The empty test is needed because none_of is true
// for an empty range.
bool System_ArchiveData_MapData::HasLevels(const ArchiveData_MapData& archive) {
  return !archive.maps.empty() && std::none_of(archive.maps.begin(), archive.maps.end(),
                                               [](const GameMapData& m) { return m.mapName.empty(); });
}

// Filling memory_ also makes later LoadData calls return at once, so the fault that led here is
// not met and logged again.
ArchiveData_MapData System_ArchiveData_MapData::KeepInMemory(ArchiveData_MapData archive) {
  neverWrite_ = true;
  memory_ = std::move(archive);
  return *memory_;
}

ArchiveData_MapData System_ArchiveData_MapData::NewArchive() {
  ArchiveData_MapData archive;
  archive.isCNLanuge = true;
  InitializeData_MapData(archive);
  return archive;
}

ArchiveData_MapData System_ArchiveData_MapData::LoadData() {
  // When set, memory_ is newer than the file, so reading the file instead would lose progress.
  if (memory_) return *memory_;
  using Status = engine::StoredFile::Status;
  engine::StoredFile::Contents contents = System_Archive::Read(saveFileName_LevelData);
  std::filesystem::path path = System_Archive::PathOf(saveFileName_LevelData);
  std::string why = contents.error;
  if (contents.status == Status::Unreadable) {
    engine::LogWarning("The progress file " + path.string() + " can't be read (" + why +
                       "); it is left as it is, and this run keeps its progress in memory only.");
    return KeepInMemory(NewArchive());
  }
  if (contents.status == Status::Read) {
    std::optional<ArchiveData_MapData> archive = engine::FromJsonText<ArchiveData_MapData>(contents.text);
    if (archive && HasLevels(*archive)) return *archive;
    why = archive ? "it names no levels" : "it is not a progress archive";
  }
  // Anything but Missing here means a file is there whose content can't be used. It must be moved
  // aside before SaveData below, which would replace it.
  if (contents.status != Status::Missing) {
    std::string error;
    std::filesystem::path aside = engine::StoredFile::KeepAside(path, &error);
    if (aside.empty()) {
      engine::LogWarning("The progress file " + path.string() + " is damaged (" + why +
                         ") and could not be moved aside (" + error +
                         "); it is left as it is, and this run keeps its progress in memory only.");
      return KeepInMemory(NewArchive());
    }
    engine::LogWarning("The progress file " + path.string() + " is damaged (" + why + "); it was kept as " +
                       aside.string() + " and a new one was started from the level table.");
  }
  // The table is examined only when a new archive is needed, so a usable progress file still loads
  // when the table is broken.
  if (std::string problem = TableProblem(data_MapData); !problem.empty()) {
    engine::LogError("The level table " + TableName(data_MapData) +
                     " can't start a progress archive: " + problem +
                     ". No progress file is written until the table is fixed; this run plays "
                     "with its progress in memory only.");
    return KeepInMemory(NewArchive());
  }
  ArchiveData_MapData archive = NewArchive();
  // If this write fails, SaveData puts the same archive in memory_, so the returned copy still
  // matches what the next LoadData gives.
  SaveData(archive);
  return archive;
}

void System_ArchiveData_MapData::SaveData(const ArchiveData_MapData& data) {
  if (neverWrite_) {
    memory_ = data;
    return;
  }
  std::string error;
  if (System_Archive::Save(saveFileName_LevelData, data, &error)) {
    // The file is now up to date, so loading goes back to it. Resetting the flag as well lets a
    // later failure be logged anew.
    memory_.reset();
    writeFailureLogged_ = false;
    return;
  }
  memory_ = data;  // the run goes on from here; the next change writes it again
  if (!writeFailureLogged_) {
    writeFailureLogged_ = true;
    engine::LogWarning(std::string("Could not save ") + saveFileName_LevelData + ": " + error +
                       "; this run keeps its progress in memory and tries again at the next change.");
  }
}

void System_ArchiveData_MapData::InitializeData_MapData(ArchiveData_MapData& data) {
  data.maps = data_MapData != nullptr ? data_MapData->mapDatas : std::vector<GameMapData>{};
}

// Completing an open level A whose next is B raises the index from 0 to 1, closes and completes A
// and opens B. Playing A again finds isUnlocked false, so the index stays at 1. A score of 90
// leaves a best of 120 alone, while 150 replaces it.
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
    // A finished successor is not opened again; otherwise its next completion would raise the
    // index a second time. Names with no entry are passed over.
    if (successor != nullptr && !successor->isComplete) successor->isUnlocked = true;
  }
  SaveData(archive);
}

std::optional<GameMapData> System_ArchiveData_MapData::GetData_MapDataByName(const std::string& mapName) {
  ArchiveData_MapData archive = LoadData();
  if (GameMapData* level = FindLevel(archive, mapName)) return *level;
  return std::nullopt;
}

// Loads first because SaveData writes the whole record; the levels must be carried along with the
// changed language.
void System_ArchiveData_MapData::SetDataLanuge(bool isTrue) {
  ArchiveData_MapData archive = LoadData();
  archive.isCNLanuge = isTrue;
  SaveData(archive);
}
