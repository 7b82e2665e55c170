/*
 * Checks how the app's options turn into a data folder and a host, first by doing the start-up
 * steps by hand and then through a whole headless run. The folder is located before the engine is
 * built, because its path goes into the devices, and any location error is passed on afterwards to
 * the step that prepares the folder. What the engine then offers is read through the static
 * Current() accessors.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Services.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

TEST(Services, TheDataDirAndHostOptionsChooseTheFolderAndTheHost) {
  for (const char* host : {"none", "sim"}) {
    // A new folder for each host, so the preferences saved in the first pass can't satisfy the
    // file check in the second.
    TempFolder temp;
    app::AppOptions options;
    options.dataDir = (temp / "saves").string();
    options.host = host;
    std::ostringstream err;
    engine::EngineDevicesDef devices;
    engine::DataFolder::Location where = app::LocateDataFolder(options);
    devices.dataFolder = where.path;
    devices.host = app::MakeHost(options);
    auto built = engine::BuildEngine(std::move(devices));
    app::PrepareDataFolder(where.error, err);
    EXPECT_EQ(err.str(), "");
    ASSERT_NE(engine::DataFolder::Current(), nullptr);
    EXPECT_EQ(engine::DataFolder::Current()->root(), temp / "saves");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "saves")) << "made at start";
    EXPECT_STREQ(engine::HostBridge::Current().kind(), host);
    EXPECT_NE(engine::HttpClient::Current(), nullptr);
    engine::PlayerPrefs::SetInt("Level", 3);
    // No save is asked for here: one step after the change must be enough to put the file on disk.
    built->Step();
    EXPECT_TRUE(std::filesystem::exists(temp / "saves/PlayerPrefs.json"));
  }
}

TEST(Services, AnUnusableDataFolderCostsTheRunOnlyItsSavesWithOneWarning) {
  TempFolder temp;
  // A plain file stands where a parent folder is needed, so "file/saves" can't be created beneath
  // it.
  testing_support::WriteFileText(temp / "file", "in the way");
  app::AppOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = (temp / "file/saves").string();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(app::RunApp(options, out, err), 0) << "the game plays on";
  std::string message = err.str();
  // Only the first line is searched, so the path, the fallback and the option to change must all
  // stand in that one line. Without a line break, substr takes the whole message.
  std::string first = message.substr(0, message.find('\n'));
  EXPECT_NE(first.find((temp / "file/saves").string()), std::string::npos) << message;
  EXPECT_NE(first.find("in memory"), std::string::npos) << message;
  EXPECT_NE(first.find("--data-dir"), std::string::npos) << message;
  EXPECT_EQ(testing_support::ReadFileText(temp / "file"), "in the way");
}
