#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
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
  EXPECT_NEAR(button->length(), 0.5f, 1e-4f);
  EXPECT_EQ(button->name(), "SFX_按钮通用");
  EXPECT_EQ(button->resourcePath(), "MC/SFX/SFX_UI/SFX_按钮通用");

  auto both = AudioClip::Load("MC/SFX/SFX_UI/both");
  ASSERT_NE(both, nullptr);
  EXPECT_NEAR(both->length(), 0.25f, 1e-3f) << "the OGG file";
  auto wav = AudioClip::Load("MC/SFX/SFX_UI/both.wav");
  ASSERT_NE(wav, nullptr);
  EXPECT_NEAR(wav->length(), 1.0f, 1e-4f) << "an extension picks that file";
  EXPECT_FALSE(world.LogContains(LogLevel::Warning, "both"));
}

TEST(AudioClip, EachFileIsDecodedOnceAndShared) {
  TestWorld world;
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.1);
  auto first = AudioClip::Load("tap");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AudioClip::Load("tap.wav"), first) << "another name for the same file";
  std::filesystem::remove(dir / "tap.wav");  // a second decode would fail now
  EXPECT_EQ(AudioClip::Load("tap"), first);
}

TEST(AudioClip, MissingOrBrokenFilesGiveNoClipAndSayWhy) {
  TestWorld world;
  auto dir = testing_support::UseTestAssets();
  EXPECT_EQ(AudioClip::Load("MC/SFX/none"), nullptr);
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "No sound file for 'MC/SFX/none'"));

  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.wav") << "not a sound at all";
  EXPECT_EQ(AudioClip::Load("broken"), nullptr);
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "broken.wav' could not be decoded"));

  // Nothing is lost: good files still load afterwards.
  testing_support::WriteWav(dir / "good.wav", 0.2);
  auto good = AudioClip::Load("good");
  ASSERT_NE(good, nullptr);
  EXPECT_NEAR(good->length(), 0.2f, 1e-4f);
}

TEST(Assets, ResourcePathsAreRelativeToTheAssetsFolderAndAbsolutePathsStay) {
  std::filesystem::path before = Assets::Directory();
  Assets::SetDirectory("/opt/cc/assets");
  EXPECT_EQ(Assets::Resolve("MC/BGM/x"), std::filesystem::path("/opt/cc/assets/MC/BGM/x"));
  EXPECT_EQ(Assets::Resolve("/abs/y.wav"), std::filesystem::path("/abs/y.wav"));
  Assets::SetDirectory(before);
}
