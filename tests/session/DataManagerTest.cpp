#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/storage/DataFolder.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "scenes/DataManagerPrefab.h"
#include "session/DataManager.h"
#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Two scenes that each hold a persistent manager, as a scene reloaded after the first would.
struct TwoScenes {
  TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;

  TwoScenes() {
    world.engine().AddModule<engine::DataFolder>(folder.path());
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    tables.Import(std::string(CARBCOURT_SOURCE_DIR "/data"));
    for (const char* name : {"A", "B"}) {
      world.AddScene(name, [this](engine::Scene& s) {
        s.CreateRoot("scenery");
        s.AdoptRoot(engine::BuildPrefab(scenes::DataManagerPrefab(tables)));
      });
    }
    world.engine().Start("A");
  }
};

}  // namespace

TEST(DataManager, FindsItsArchiveAndAudioManagerAndStartsInChinese) {
  TwoScenes t;
  DataManager* manager = DataManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->System_ArchiveData_MapData, nullptr);
  ASSERT_NE(manager->AudioSystemManager, nullptr);
  EXPECT_EQ(&manager->AudioSystemManager->gameObject(),
            manager->gameObject().FindChild("AudioSystemManager"));
  manager->System_ArchiveData_MapData->SetDataLanuge(false);
  manager->IsCNLanguage = false;
  t.world.Step();
  EXPECT_TRUE(manager->System_ArchiveData_MapData->GetDataLanuge());
  EXPECT_TRUE(std::filesystem::exists(t.folder / "ArchiveData_MapData.json"));
}

TEST(DataManager, SurvivesSceneLoadsWithItsStateWhileALaterOneIsDestroyed) {
  TwoScenes t;
  t.world.Step();
  DataManager* first = DataManager::Instance();
  ASSERT_NE(first, nullptr);
  engine::Ref<DataManager> watch(first);
  first->LevelName = "炼狱";
  first->IsCNLanguage = false;
  first->IsSelectPanel = true;
  first->AudioSystemManager->SetSFX_Volume(0.3f);

  t.world.engine().scenes().LoadScene("B");
  t.world.Step();  // B loads at the end of this frame; its manager destroys itself at the next
  t.world.Step();
  ASSERT_TRUE(watch);
  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_EQ(t.world.scene().name(), "B");
  EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<AudioSystemManager>().size(), 1u);
  EXPECT_EQ(first->LevelName, "炼狱");
  EXPECT_FALSE(first->IsCNLanguage);
  EXPECT_TRUE(first->IsSelectPanel);
  EXPECT_FLOAT_EQ(first->AudioSystemManager->CurrentVolume_SFX(), 0.3f);
  EXPECT_EQ(engine::FindGameObject("scenery")->scene(), &t.world.scene());
  EXPECT_EQ(first->gameObject().scene(), &t.world.engine().scenes().persistentScene());

  // The survivor's sounds still play, at its volume and under its mute switch: the later
  // manager's children never woke up to take the shared lists' players over.
  auto* recorder = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioSystem::Current()->backend());
  ASSERT_NE(recorder, nullptr);
  AudioSystemManager* audio = first->AudioSystemManager;
  audio->PlaySFX("SFX_UI", "SFX_按钮通用");
  audio->PlayBGM("BGM_游戏中", "BGM_游戏中");
  t.world.Step();
  ASSERT_EQ(recorder->plays().size(), 2u);
  EXPECT_FLOAT_EQ(recorder->voices().front().volume, 0.3f * 0.3f);
  audio->SetBGM_IsSoundOff();
  t.world.Step();
  bool musicMuted = false;
  for (const auto& v : recorder->voices()) musicMuted |= v.loop && v.volume == 0.0f;
  EXPECT_TRUE(musicMuted);
}
