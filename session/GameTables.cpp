/*
 * Loads each CSV as text, hands it to its table and lets the table import it. A failure is passed
 * up as false but does not stop the tables that follow, so one run logs every missing file.
 */
#include "session/GameTables.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace {

template <class Asset>
bool ImportOne(Asset& asset, const std::string& dir, const char* file) {
  auto text = engine::TextAsset::Load(dir + "/" + file, std::string("data/") + file);
  if (!text) {
    engine::LogError(std::string("Game data table data/") + file + " is missing from " + dir +
                     "; reinstall the game's data folder.");
    return false;
  }
  asset.SetCsv(std::move(text));
  return asset.Import();
}

}  // namespace

bool GameTables::Import(const std::string& dataDir) {
  // Stored first so that the audio table is still imported when a file table failed; putting this
  // call after && would skip it.
  const bool files = ImportFileTables(dataDir);
  return ImportAudio(dataDir) && files;
}

bool GameTables::ImportFileTables(const std::string& dataDir) {
  bool ok = true;
  // Unlike &&, the &= operator evaluates its right side even when ok is already false.
  ok &= ImportOne(player, dataDir, "PlayerData.csv");
  ok &= ImportOne(qte, dataDir, "QTEData.csv");
  ok &= ImportOne(qteuiCN, dataDir, "QTEUIData_CN.csv");
  ok &= ImportOne(qteuiJP, dataDir, "QTEUIData_JP.csv");
  ok &= ImportOne(uiLanguage, dataDir, "UILanguage.csv");
  ok &= ImportOne(mapData, dataDir, "GameMapData.csv");
  return ok;
}

bool GameTables::ImportAudio(const std::string& dataDir) {
  return ImportOne(audioData, dataDir, "AudioData.csv");
}

std::string GameTables::DefaultDataDir() { return engine::Assets::TablesDirectory().string(); }
