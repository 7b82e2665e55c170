/*
 * Checks how sound files are found, decoded and shared, using small files written into a test
 * assets folder. Loading only locates the file and gives a clip in the Waiting state; a first play
 * or a question for its length decodes it, ending in samples or in the Failed state. Plays go
 * through the world's current AudioSystem, whose list of plays and log show what happened. The
 * last test covers the folder that resource paths start from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestSounds.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(AudioClip, LoadsByResourcePathTryingOggThenWav) {
  TestWorld world;
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "MC/SFX/SFX_UI/SFX_按钮通用.wav", 0.5);
  // The same name twice: the OGG (a quarter second) must win over the WAV (one second).
  testing_support::CopyOggTone(dir / "MC/SFX/SFX_UI/both.ogg");
  testing_support::WriteWav(dir / "MC/SFX/SFX_UI/both.wav", 1.0);

  auto button = AudioClip::Load("MC/SFX/SFX_UI/SFX_按钮通用");
  ASSERT_NE(button, nullptr);
  // Length tells the files apart here: 0.5 s for the button, 0.25 s for the OGG and 1 s for the
  // WAV.
  EXPECT_NEAR(button->length(), 0.5f, 1e-4f);
  EXPECT_EQ(button->name(), "SFX_按钮通用");
  EXPECT_EQ(button->resourcePath(), "MC/SFX/SFX_UI/SFX_按钮通用");

  auto both = AudioClip::Load("MC/SFX/SFX_UI/both");
  ASSERT_NE(both, nullptr);
  EXPECT_NEAR(both->length(), 0.25f, 1e-3f) << "the OGG file";
  auto wav = AudioClip::Load("MC/SFX/SFX_UI/both.wav");
  ASSERT_NE(wav, nullptr);
  EXPECT_NEAR(wav->length(), 1.0f, 1e-4f) << "an extension picks that file";
  // Having two files of one name is no cause for a warning.
  EXPECT_FALSE(world.LogContains(LogLevel::Warning, "both"));
}

TEST(AudioClip, EachFileIsDecodedAtItsFirstPlayOnceAndShared) {
  TestWorld world;
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.1);
  auto first = AudioClip::Load("tap");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->state(), AudioClip::State::Waiting) << "loading only finds the file";
  // Compares pointers: both names must give the very same clip object, or the file would be
  // decoded once per name.
  EXPECT_EQ(AudioClip::Load("tap.wav"), first) << "another name for the same file";

  AudioSystem& audio = *AudioSystem::Current();
  EXPECT_NE(audio.Play({first, 1.0f, false, true, engine::SharedText("Player")}), 0u);
  EXPECT_TRUE(first->decoded());
  EXPECT_NEAR(first->length(), 0.1f, 1e-4f);
  // The clip is already decoded, so the later load and play must manage without the file.
  std::filesystem::remove(dir / "tap.wav");  // a second decode would fail now
  EXPECT_EQ(AudioClip::Load("tap"), first);
  EXPECT_NE(audio.Play({first, 1.0f, false, true, engine::SharedText("Player")}), 0u)
      << "the second play reuses the samples";
  EXPECT_EQ(audio.playsSinceDump().size(), 2u);
  EXPECT_FALSE(world.LogContains(LogLevel::Error, "tap"));
}

TEST(AudioClip, AMissingFileGivesNoClipAndABrokenOnePlaysAsSilenceReportedOnce) {
  TestWorld world;
  auto dir = testing_support::UseTestAssets();
  // A missing file is known at load time and gives null; a broken one is found out only by
  // decoding it.
  EXPECT_EQ(AudioClip::Load("MC/SFX/none"), nullptr);
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "No sound file for 'MC/SFX/none'"));

  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.wav") << "not a sound at all";
  auto broken = AudioClip::Load("broken");
  ASSERT_NE(broken, nullptr) << "the file is there; it is only read when played";
  AudioSystem& audio = *AudioSystem::Current();
  // Three plays, each returning voice 0, must lead to a single error line: the Failed state is
  // remembered.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(audio.Play({broken, 1.0f, false, true, engine::SharedText("Player")}), 0u);
  EXPECT_EQ(broken->state(), AudioClip::State::Failed);
  EXPECT_FLOAT_EQ(broken->length(), 0.0f);
  int reports = 0;
  for (const auto& e : world.log()) {
    // Each matching entry adds 1, as the condition is a bool; the level and both phrases must
    // agree.
    reports += e.level == LogLevel::Error &&
               e.message.find("broken.wav' could not be decoded") != std::string::npos &&
               e.message.find("plays as silence") != std::string::npos;
  }
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(audio.playsSinceDump().empty()) << "silence is not a play";

  // Nothing is lost: good files still load and play afterwards.
  testing_support::WriteWav(dir / "good.wav", 0.2);
  auto good = AudioClip::Load("good");
  ASSERT_NE(good, nullptr);
  EXPECT_NEAR(good->length(), 0.2f, 1e-4f) << "asking for the length decodes";
  EXPECT_NE(audio.Play({good, 1.0f, false, true, engine::SharedText("Player")}), 0u);
}

TEST(Assets, ResourcePathsAreRelativeToTheAssetsFolderAndAbsolutePathsStay) {
  // The folder is shared by the whole process, so it is put back at the end for the tests that
  // follow.
  std::filesystem::path before = Assets::Directory();
  Assets::SetDirectory("/opt/cc/assets");
  EXPECT_EQ(Assets::Resolve("MC/BGM/x"), std::filesystem::path("/opt/cc/assets/MC/BGM/x"));
  EXPECT_EQ(Assets::Resolve("/abs/y.wav"), std::filesystem::path("/abs/y.wav"));
  Assets::SetDirectory(before);
}
