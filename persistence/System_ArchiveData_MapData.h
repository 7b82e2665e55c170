#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "persistence/ArchiveData_MapData.h"

class SOData_MapData;

// The progress archive. No cache: every operation reads "ArchiveData_MapData.json" again and
// every change writes the whole file again at once. Lives on the persistent manager's "Map".
class System_ArchiveData_MapData : public engine::Component {
 public:
  static constexpr const char* saveFileName_LevelData = "ArchiveData_MapData.json";
  // Where an unreadable progress file is kept instead of being overwritten.
  static constexpr const char* kCorruptSuffix = ".corrupt";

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
};
