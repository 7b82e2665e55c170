#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Scene.h"
#include "persistence/AudioSystemManager.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "support/GameScenesWorld.h"
#include "support/HeldSoundDevice.h"

using Screen = AudioSystemManager::SoundScreen;

namespace {

std::unique_ptr<engine::MixerAudioBackend> OpenMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto mixer = engine::MixerAudioBackend::Open(&error);
  if (!mixer) ADD_FAILURE() << "the mixer did not open on the test driver: " << error;
  return mixer;
}

std::set<std::string> Names(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  std::set<std::string> names;
  for (const auto& clip : clips) names.insert(clip->name());
  return names;
}

void AwaitDecodes(engine::AudioSystem& audio) {
  while (audio.decodesAhead() > 0) std::this_thread::yield();
}

}  // namespace

// With a sound device, the loading screen decodes the menu's sounds only; the table decodes its
// own as it opens (the bite's first) and lets the menu's own go, the court's and end panels' once
// one of them comes near, and the menu lets the table's go.
TEST(ScreenSounds, EachScreenHoldsDecodedOnlyTheSoundsItPlays) {
  auto mixer = OpenMixer();
  ASSERT_NE(mixer, nullptr);
  testing_support::HeldSoundDevice held;  // voices stay held while the test looks
  testing_support::GameScenesWorld w({}, std::move(mixer));
  ASSERT_TRUE(w.tablesRead);
  engine::Engine& engine = w.world.engine();
  engine::AudioSystem& audio = *engine.GetModule<engine::AudioSystem>();
  engine.Start("Load");
  w.world.StepSeconds(1.7);
  ASSERT_EQ(w.world.scene().name(), "Main");
  AwaitDecodes(audio);

  const std::set<std::string> menu =
      Names(AudioSystemManager::ScreenSounds(w.tables.audioData, Screen::Menu));
  const std::set<std::string> table =
      Names(AudioSystemManager::ScreenSounds(w.tables.audioData, Screen::Table));
  const std::set<std::string> nearItsEnd =
      Names(AudioSystemManager::ScreenSounds(w.tables.audioData, Screen::TableNearItsEnd));
  for (const char* clip : {"SFX_按钮通用", "SFX_选关按钮", "SFX_说中文", "SFX_说日语", "SFX_一键三连1"})
    EXPECT_TRUE(menu.count(clip)) << clip;
  for (const char* clip : {"SFX_吞咽", "SFX_开始干饭", "SFX_按钮通用"}) {
    EXPECT_TRUE(table.count(clip)) << clip;
    EXPECT_TRUE(nearItsEnd.count(clip)) << clip;
  }
  for (const char* clip : {"SFX_游戏胜利", "SFX_游戏失败", "SFX_进入法庭", "SFX_完美", "SFX_点击"}) {
    EXPECT_FALSE(table.count(clip)) << clip << " only a court or the meal's end plays";
    EXPECT_TRUE(nearItsEnd.count(clip)) << clip;
  }
  EXPECT_FALSE(table.count("SFX_说中文"));
  EXPECT_FALSE(nearItsEnd.count("SFX_说中文"));

  // The menu, reached through the loading screen.
  for (const auto& clip : audio.clips()) {
    if (menu.count(clip->name()) && !clip->streamed()) {
      EXPECT_GT(clip->decodedBytes(), 0u) << clip->name() << " decoded ahead for the menu";
    }
    if (!menu.count(clip->name())) {
      EXPECT_EQ(clip->decodedBytes(), 0u) << clip->name() << " only the table plays";
    }
  }

  engine.scenes().LoadScene("GamePlay");
  w.world.Step(2);  // built at the end of one frame, started in the next
  ASSERT_EQ(w.world.scene().name(), "GamePlay");
  // The table's first frame: its sounds are decoded or on the decoding thread's queue, none was
  // decoded on the main thread, so the first bite does not wait for one. The queue is read
  // first: a clip the thread decodes meanwhile then counts as queued, ready, or both.
  const std::size_t queued = audio.decodesAhead();
  std::size_t ready = 0;
  std::size_t tableClips = 0;
  for (const auto& clip : audio.clips()) {
    if (!table.count(clip->name())) {
      if (!audio.backend().Holds(*clip)) {
        EXPECT_EQ(clip->decodedBytes(), 0u) << clip->name() << " the menu's own goes";
      }
      continue;
    }
    ++tableClips;
    ready += clip->decoded() ? 1u : 0u;
  }
  EXPECT_GE(queued + ready, tableClips);
  AwaitDecodes(audio);
  for (const auto& clip : audio.clips()) {
    if (table.count(clip->name())) {
      EXPECT_TRUE(clip->decoded()) << clip->name() << " decoded before the diner is ready";
    }
  }

  // The meal goes on: the court's and the end panels' sounds wait until one of them comes near.
  GamePlayManager* session = GamePlayManager::Instance();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(session->playerController, nullptr);
  session->ChangeGameSessionAndUI(GamePlayManager::EGameSession::Eat);
  w.world.Step(10);
  AwaitDecodes(audio);
  for (const auto& clip : audio.clips()) {
    if (nearItsEnd.count(clip->name()) && !table.count(clip->name())) {
      EXPECT_EQ(clip->decodedBytes(), 0u) << clip->name() << " waits for a court or the end";
    }
  }
  // The gauge half full: they are decoded on the decoding thread, and the court that opens once
  // the gauge is full finds them ready (its sound plays without decoding on the frame).
  session->playerController->SetYunTanVaule(60.0f);
  w.world.Step();
  AwaitDecodes(audio);
  for (const auto& clip : audio.clips()) {
    if (nearItsEnd.count(clip->name())) {
      EXPECT_TRUE(clip->decoded()) << clip->name() << " decoded before the court opens";
    }
  }
  for (int i = 0; i < 600 && session->eGameSession == GamePlayManager::EGameSession::Eat; ++i) {
    session->playerController->SetYunTanVaule(100.0f);
    w.world.Step();
  }
  EXPECT_EQ(session->eGameSession, GamePlayManager::EGameSession::Tribunal);

  engine.scenes().LoadScene("Main");
  w.world.Step(2);
  AwaitDecodes(audio);
  for (const auto& clip : audio.clips()) {
    if (menu.count(clip->name()) && !clip->streamed()) {
      EXPECT_GT(clip->decodedBytes(), 0u) << clip->name() << " decoded again for the menu";
    } else if (!menu.count(clip->name()) && !audio.backend().Holds(*clip)) {
      EXPECT_EQ(clip->decodedBytes(), 0u) << clip->name() << " the table's own goes";
    }
  }
}
