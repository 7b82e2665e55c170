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
    TempFolder temp;
    app::AppOptions options;
    options.dataDir = (temp / "saves").string();
    options.host = host;
    std::ostringstream err;
    engine::EngineDevicesDef devices;
    devices.dataFolder = app::LocateDataFolder(options, err);
    devices.host = app::MakeHost(options);
    auto built = engine::BuildEngine(std::move(devices));
    ASSERT_TRUE(app::EnsureDataFolder(err)) << err.str();
    EXPECT_EQ(err.str(), "");
    ASSERT_NE(engine::DataFolder::Current(), nullptr);
    EXPECT_EQ(engine::DataFolder::Current()->root(), temp / "saves");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "saves")) << "made at start";
    EXPECT_STREQ(engine::HostBridge::Current().kind(), host);
    EXPECT_NE(engine::HttpClient::Current(), nullptr);
    engine::PlayerPrefs::SetInt("Level", 3);
    EXPECT_TRUE(std::filesystem::exists(temp / "saves/PlayerPrefs.json"));
  }
}

TEST(Services, AnUnusableDataFolderStopsTheGameWithOneSentence) {
  TempFolder temp;
  testing_support::WriteFileText(temp / "file", "in the way");
  app::AppOptions options;
  options.headless = true;
  options.frames = 1;
  options.dataDir = (temp / "file/saves").string();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(app::RunApp(options, out, err), 1);
  std::string message = err.str();
  EXPECT_NE(message.find((temp / "file/saves").string()), std::string::npos) << message;
  EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}
