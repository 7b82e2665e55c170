/*
 * Checks how the audio table is imported and how AudioSystemManager turns it into players,
 * one-shot effects, looping music and a random playlist. AudioFixture writes short WAV files,
 * imports the table and then loads a scene with the manager, in that order because the import
 * already looks for the clips. Requests go in through the manager and results are read from the
 * recording backend, where `plays()` lists the sounds started and `voices()` those still sounding.
 * The table is shared with the manager, which writes the players it makes back into the table's
 * lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/SOData_AudioData.h"
#include "support/TestSounds.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using engine::RecordingAudioBackend;
using testing_support::TestWorld;

namespace {

// A small table: two effect lists, a music list, blank and short lines, a clip with no file.
const char* kTable =
    "ID,Type,ListName,ClipName,Volume\n"
    " 7 , SFX ,SFX_UI, click , 0.8\n"
    "\n"
    "2,BGM,BGM_游戏中,tune,0.6\n"
    "3,SFX,SFX_法庭,gavel,1\n"
    "4,SFX,SFX_UI,only,1\n"
    "   \n"
    "5,SFX,SFX_UI\n"
    "6,1,BGM_游戏中,tune2,0.4\n"
    "8,SFX,SFX_UI,ghost,1";

struct AudioFixture {
  // Must stay the first member: the constructor body asks for AudioSystem::Current(), and members
  // are built in the order they are declared.
  TestWorld world;
  SOData_AudioData table{engine::TextAsset{"audio.csv", kTable}};
  AudioSystemManager* manager = nullptr;
  RecordingAudioBackend* recorder = nullptr;

  // Pass false to import the table without creating the manager, for tests that change the table
  // or the player prefab first. No file is written for ghost, so a new fixture already has one
  // import warning in its log.
  explicit AudioFixture(bool start = true) {
    auto dir = testing_support::UseTestAssets();
    testing_support::WriteWav(dir / "MC/SFX/SFX_UI/click.wav", 0.5);
    testing_support::WriteWav(dir / "MC/SFX/SFX_UI/only.wav", 0.5);
    testing_support::WriteWav(dir / "MC/SFX/SFX_法庭/gavel.wav", 0.25);
    testing_support::WriteWav(dir / "MC/BGM/BGM_游戏中/tune.wav", 1.0);
    testing_support::WriteWav(dir / "MC/BGM/BGM_游戏中/tune2.wav", 0.5);
    recorder = dynamic_cast<RecordingAudioBackend*>(&engine::AudioSystem::Current()->backend());
    EXPECT_TRUE(table.Import());
    if (start) Start();
  }
  // The manager gets a pointer to the fixture's own table, so edits made to `table` before this
  // call are what it works with.
  void Start() {
    world.LoadScene("S", [this](engine::Scene& s) {
      manager = &s.CreateRoot("AudioSystemManager").AddComponent<AudioSystemManager>();
      manager->audioDatas = &table;
    });
  }
  // Effective volume of the newest sounding voice whose clip path ends in `clip`; -1 if none.
  float Sounding(const std::string& clip) const {
    // Voices are kept in the order they started, so walking backwards meets the newest first. The
    // -1 for no match cannot be confused with a muted voice, which gives 0.
    for (auto it = recorder->voices().rbegin(); it != recorder->voices().rend(); ++it) {
      if (EndsWith(it->clip, clip)) return it->volume;
    }
    return -1.0f;
  }
  // Counts what sounds now, while Plays counts the starts so far. Music played twice gives 2 plays
  // but 1 voice, because the restart replaces the first.
  int CountSounding(const std::string& clip) const {
    int n = 0;
    for (const auto& v : recorder->voices()) n += EndsWith(v.clip, clip) ? 1 : 0;
    return n;
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& p : recorder->plays()) n += EndsWith(p.clip, clip) ? 1 : 0;
    return n;
  }
  // The size test has to come first: with `end` longer than `s`, the unsigned subtraction would
  // wrap around and compare would throw.
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
};

// Lengths in seconds of the clips in the random playlist, to be kept equal to the WAV files the
// fixture writes. The final 0.25 is meant for gavel and does not fit click or only, which last
// 0.5.
double EndsWithLength(const std::string& clip) {
  if (AudioFixture::EndsWith(clip, "tune2")) return 0.5;
  if (AudioFixture::EndsWith(clip, "tune")) return 1.0;
  return 0.25;
}

}  // namespace

TEST(AudioTable, ImportTrimsFieldsFilesClipsByListAndSkipsShortLinesSilently) {
  AudioFixture f(false);
  ASSERT_EQ(f.table.sfxDataLists.size(), 2u);
  EXPECT_EQ(f.table.sfxDataLists[0].audioListName, "SFX_UI");
  EXPECT_EQ(f.table.sfxDataLists[1].audioListName, "SFX_法庭");
  const auto& ui = f.table.sfxDataLists[0].audioDataList;
  // Rows 7, 4 and 8 remain, in file order. Row 5 has only three fields and is dropped.
  ASSERT_EQ(ui.size(), 3u);
  EXPECT_EQ(ui[0].id, 7);
  EXPECT_EQ(ui[0].audioCliName, "click");
  EXPECT_FLOAT_EQ(ui[0].volume, 0.8f);
  ASSERT_TRUE(ui[0].audioClip);
  EXPECT_EQ(ui[0].audioClip->resourcePath(), "MC/SFX/SFX_UI/click");
  EXPECT_EQ(ui[1].audioCliName, "only");
  ASSERT_EQ(f.table.bgmDataLists.size(), 1u);
  EXPECT_EQ(f.table.bgmDataLists[0].audioDataList.size(), 2u) << "kind 1 reads as BGM";
  // The missing clip is kept without a sound, with the table's warning and nothing else.
  EXPECT_FALSE(ui[2].audioClip);
  ASSERT_EQ(f.world.log().size(), 1u);
  EXPECT_EQ(
      f.world.log()[0].message,
      "Failed to load AudioClip: MC/SFX/SFX_UI/ghost. ID: 8, TypeSFX,ListName: SFX_UI, ClipName: ghost");

  SOData_AudioData bad(engine::TextAsset{"audio.csv", "h\n1,SFX,a,b,1\n2,MUSIC,a,c,1\n3,SFX,a,d,1"});
  EXPECT_FALSE(bad.Import());
  EXPECT_EQ(bad.sfxDataLists.at(0).audioDataList.size(), 1u);
  EXPECT_TRUE(f.world.LogContains(LogLevel::Error, "audio.csv:3: column 1 (kind): 'MUSIC'"));
}

TEST(AudioSystemManager, MakesOnePlayerPerEffectListAndOneLoopingMusicPlayer) {
  AudioFixture f;
  engine::GameObject& root = f.manager->gameObject();
  // One music player plus two effect lists makes three children, the music player first and the
  // effects in table order.
  ASSERT_EQ(root.children().size(), 3u);
  EXPECT_EQ(root.children()[0]->name, "Audio_BGM");
  EXPECT_EQ(root.children()[1]->name, "Audio_SFX_UI");
  EXPECT_EQ(root.children()[2]->name, "Audio_SFX_法庭");
  EXPECT_TRUE(root.children()[0]->GetComponent<engine::AudioSource>()->loop);
  EXPECT_EQ(f.table.bgmDataLists[0].audio.get(), root.children()[0]->GetComponent<engine::AudioSource>());
  EXPECT_EQ(f.table.sfxDataLists[1].audio.get(), root.children()[2]->GetComponent<engine::AudioSource>());
}

// Effects are one-shots on a shared player: the second click neither cuts off the first nor merges
// with it, unlike a second PlayBGM.
TEST(AudioSystemManager, TheSameEffectTwiceInOneFrameSoundsTwiceOverlapping) {
  AudioFixture f;
  f.manager->PlaySFX("SFX_UI", "click");
  f.manager->PlaySFX("SFX_UI", "click");
  f.world.Step();
  EXPECT_EQ(f.Plays("/click"), 2);
  EXPECT_EQ(f.CountSounding("/click"), 2);
}

// The setting counts twice, as the volume of the player and as a scale fixed when a one-shot
// starts. Gavel started at scale 1, so it drops to 1 × 0.5 = 0.5, while click starts after the
// change and gets 0.5 × 0.5 = 0.25. Click's table volume of 0.8 takes no part, or the result would
// be 0.2.
TEST(AudioSystemManager, EffectVolumeFollowsTheSquareOfTheSetting) {
  AudioFixture f;
  f.manager->PlaySFX("SFX_法庭", "gavel");
  EXPECT_FLOAT_EQ(f.Sounding("/gavel"), 1.0f);
  f.manager->SetSFX_Volume(0.5f);
  EXPECT_FLOAT_EQ(f.manager->CurrentVolume_SFX(), 0.5f);
  EXPECT_FLOAT_EQ(f.Sounding("/gavel"), 0.5f) << "the sounding one-shot follows its player";
  f.manager->PlaySFX("SFX_UI", "click");
  EXPECT_FLOAT_EQ(f.Sounding("/click"), 0.25f);
}

TEST(AudioSystemManager, MutedEffectsStillStartAndComeBackWhenUnmuted) {
  AudioFixture f;
  // Without an argument this is a toggle: the first call mutes and the next one unmutes.
  f.manager->SetSFX_IsSoundOff();
  EXPECT_TRUE(f.manager->IsSoundOff_SFX());
  f.manager->PlaySFX("SFX_UI", "click");
  EXPECT_EQ(f.Plays("/click"), 1);
  // A result of 0 and not -1 shows that the voice exists and runs on in silence.
  EXPECT_FLOAT_EQ(f.Sounding("/click"), 0.0f);
  f.world.Step(6);  // 0.1 s into the half-second clip
  f.manager->SetSFX_IsSoundOff();
  EXPECT_FLOAT_EQ(f.Sounding("/click"), 1.0f);
  f.manager->PlayBGM("BGM_游戏中", "tune");
  EXPECT_FLOAT_EQ(f.Sounding("/tune"), 1.0f) << "muting effects leaves the music alone";
}

TEST(AudioSystemManager, MusicRestartsFromTheBeginningWithItsVolume) {
  AudioFixture f;
  f.manager->SetBGM_Volume(0.6f);
  f.manager->PlayBGM("BGM_游戏中", "tune");
  f.world.Step(10);
  f.manager->PlayBGM("BGM_游戏中", "tune");
  EXPECT_EQ(f.Plays("/tune"), 2);
  EXPECT_EQ(f.CountSounding("/tune"), 1) << "the second play replaced the first";
  // Tune also has 0.6 in the table, but the two are not multiplied: the setting alone gives 0.6,
  // where the product would be 0.36.
  EXPECT_FLOAT_EQ(f.Sounding("/tune"), 0.6f);
  EXPECT_TRUE(f.recorder->voices().back().loop);
}

TEST(AudioSystemManager, UnknownNamesWarnAndPlayNothing) {
  AudioFixture f;
  // The import has already logged its warning about ghost, so the log is emptied before its
  // entries are counted and indexed.
  f.world.ClearLog();
  f.manager->PlaySFX("SFX_UI", "nope");
  f.manager->PlaySFX("SFX_nope", "click");
  f.manager->PlayBGM("BGM_游戏中", "click");
  EXPECT_TRUE(f.recorder->plays().empty());
  ASSERT_EQ(f.world.log().size(), 3u);
  EXPECT_EQ(f.world.log()[0].message, "No AudioData found with name: nope");
  // The message names the clip even when it is the list that does not exist.
  EXPECT_EQ(f.world.log()[1].message, "No AudioData found with name: click");
  EXPECT_EQ(f.world.log()[2].message, "No AudioData found with name: click");
}

TEST(AudioSystemManager, ALaterListOfTheSameNameIsSearchedOnlyWhenTheFirstLacksTheClip) {
  AudioFixture f(false);
  // The twin shares the name SFX_UI, but both its entries carry gavel's sound, the second one
  // renamed to click. The recorded path therefore tells which list answered: a click taken from
  // the twin would show up as gavel.
  AudioDataList twin{.audioListName = "SFX_UI", .audioType = AudioType::SFX};
  twin.audioDataList.push_back(f.table.sfxDataLists[1].audioDataList[0]);  // gavel
  twin.audioDataList.push_back(f.table.sfxDataLists[1].audioDataList[0]);
  twin.audioDataList.back().audioCliName = "click";  // a second "click"
  f.table.sfxDataLists.push_back(twin);
  f.Start();
  f.manager->PlaySFX("SFX_UI", "gavel");
  f.manager->PlaySFX("SFX_UI", "click");
  const auto& plays = f.recorder->plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "MC/SFX/SFX_法庭/gavel");
  EXPECT_EQ(plays[0].source, "AudioSystemManager/Audio_SFX_UI") << "the twin list has its own player";
  EXPECT_EQ(plays[1].clip, "MC/SFX/SFX_UI/click") << "the first list's click wins";
}

TEST(AudioSystemManager, APlayerWithoutASourceIsReportedAndItsListStaysSilent) {
  AudioFixture f(false);
  f.world.ClearLog();
  // Built by hand because Start() sets only the table, and here the prefab has to be in place as
  // well. Its builder adds no component, so the players made from it have no AudioSource.
  f.world.LoadScene("S", [&](engine::Scene& s) {
    f.manager = &s.CreateRoot("AudioSystemManager").AddComponent<AudioSystemManager>();
    f.manager->audioDatas = &f.table;
    f.manager->audioPlayerPrefab = engine::Prefab{"silent", [](engine::GameObject&) {}};
  });
  int errors = 0;
  for (const auto& e : f.world.log()) {
    errors += e.message == "No AudioSource component found on the instantiated audio player!" ? 1 : 0;
  }
  EXPECT_EQ(errors, 3);  // the music player and each of the two effect lists
  f.manager->PlaySFX("SFX_UI", "click");
  f.manager->PlayBGM("BGM_游戏中", "tune");
  EXPECT_TRUE(f.recorder->plays().empty());
}

TEST(AudioSystemManager, RandomMusicNeverRepeatsATrackAndWaitsEachTracksLength) {
  AudioFixture f;
  engine::GameObject& radio = f.manager->gameObject().CreateChild("radio");
  auto& player = radio.AddComponent<engine::AudioSource>();
  player.playOnAwake = false;
  f.manager->audio_RandomBGM = engine::Ref<engine::AudioSource>(player);
  std::vector<AudioData> playlist;
  for (const auto& clip : f.table.bgmDataLists[0].audioDataList) playlist.push_back(clip);  // 1 s, 0.5 s
  playlist.push_back(f.table.sfxDataLists[1].audioDataList[0]);                             // 0.25 s
  f.manager->PlayRandomBGM(playlist);
  // 600 steps are 10 s. Without repeats the slowest order alternates tune and tune2, 1.5 s a pair,
  // and still starts about 13 tracks, so the count below holds for whatever order is drawn.
  f.world.Step(600);
  const auto& plays = f.recorder->plays();
  ASSERT_GT(plays.size(), 10u);
  double total = 0.0;
  // The last play is left out because its successor has not started yet, so its gap cannot be
  // measured.
  for (std::size_t i = 0; i + 1 < plays.size(); ++i) {
    if (i > 0) {
      EXPECT_NE(plays[i].clip, plays[i - 1].clip) << "track " << i;
    }
    double length = EndsWithLength(plays[i].clip);
    // The next track starts on a frame, so a gap may differ from the clip's length by one frame of
    // 1/60 s.
    EXPECT_NEAR(plays[i + 1].at - plays[i].at, length, 1.0 / 60.0 + 1e-6) << plays[i].clip;
    total += length;
    // Here the volumes from the table do count, unlike in PlayBGM: 0.4 for tune2, 0.6 for tune and
    // 1 for gavel.
    float own = AudioFixture::EndsWith(plays[i].clip, "tune2")  ? 0.4f
                : AudioFixture::EndsWith(plays[i].clip, "tune") ? 0.6f
                                                                : 1.0f;
    EXPECT_FLOAT_EQ(plays[i].volume, own) << "each track at its own volume, not the music setting";
  }
  EXPECT_GT(total, 5.0);
}
