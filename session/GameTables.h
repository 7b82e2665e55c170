#pragma once

#include <string>

#include "persistence/SOData_AudioData.h"
#include "persistence/SOData_MapData.h"
#include "session/PlayerSOData.h"
#include "session/QTESOData.h"
#include "session/QTEUISOData.h"
#include "session/UILanguageSOData.h"

// The game's data assets, imported from data/*.csv once at start-up and shared (read-only, except
// where the archive and the audio manager say otherwise) by every scene for the whole run.
class GameTables {
 public:
  PlayerSOData player;
  QTESOData qte;
  QTEUISOData qteuiCN;
  QTEUISOData qteuiJP;
  UILanguageSOData uiLanguage;
  SOData_MapData mapData;
  SOData_AudioData audioData;  // its clips load through the running engine's audio module

  // Imports every table found in `dataDir`; a missing file is an error in the log and leaves that
  // table empty. Returns false when any table failed.
  bool Import(const std::string& dataDir);
  // Import in two parts: the tables that read nothing but their files (they may be read on a
  // thread of their own), and the audio table, whose clips load through the running engine's
  // audio module (on the main thread, once the engine is built).
  bool ImportFileTables(const std::string& dataDir);
  bool ImportAudio(const std::string& dataDir);

  // The folder of the data tables the app found (engine::Assets::TablesDirectory()).
  static std::string DefaultDataDir();
};
