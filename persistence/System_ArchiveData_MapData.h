#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "persistence/ArchiveData_MapData.h"

class SOData_MapData;

// The progress archive. Every operation reads "ArchiveData_MapData.json" again and every change
// writes the whole file again at once. Lives on the persistent manager's "Map".
//
// The player's progress is never lost or overwritten by a fault:
// - a file that exists but can't be read is left as it is; the run keeps its progress in memory;
// - a file that was read but is damaged (not JSON, the wrong shape, no named levels) is kept aside
//   (engine::StoredFile) and a new archive is started from the level table;
// - a new archive is never written from a level table that can't open a level (missing, empty,
//   stopped at an error, or no row unlocked): the error is reported and the run plays in memory;
// - after a failed write the run goes on from the progress in memory, and every later change
//   tries the write again.
// Each of these is reported once in the log.
class System_ArchiveData_MapData : public engine::Component {
 public:
  static constexpr const char* saveFileName_LevelData = "ArchiveData_MapData.json";

  SOData_MapData* data_MapData = nullptr;  // the level table, set on the scene

  void Awake() override;

  // The archive from the file, or a new one built from the level table and saved at once.
  ArchiveData_MapData LoadData();
  void SaveData(const ArchiveData_MapData& data);
  void InitializeData_MapData(ArchiveData_MapData& data);
  // Marks the level finished, keeps the best score and opens its next levels; an unknown name
  // changes nothing.
  void SetData_CompleteLevel(const std::string& mapName, int score);
  // A fresh copy of the level's stored entry, or nothing.
  std::optional<GameMapData> GetData_MapDataByName(const std::string& mapName);
  void SetDataLanuge(bool isTrue);
  // Every launch starts in Chinese: true, whatever the file says.
  bool GetDataLanuge() const { return true; }

  // Why the level table can't start an archive; empty when it can.
  static std::string TableProblem(const SOData_MapData* table);
  // True when `archive` has levels to play: at least one, each with a name.
  static bool HasLevels(const ArchiveData_MapData& archive);

  // The run's progress is only in memory (see above); the file does not hold it.
  bool inMemoryOnly() const { return memory_.has_value(); }

 private:
  ArchiveData_MapData NewArchive();
  // The progress in memory for the rest of the run: the file is never written again.
  ArchiveData_MapData KeepInMemory(ArchiveData_MapData archive);

  std::optional<ArchiveData_MapData> memory_;  // the progress when the file can't hold it
  bool neverWrite_ = false;                    // the file must not be written over this run
  bool writeFailureLogged_ = false;
};
