/*
 * Checks the SDL mixer backend, first by itself and then under an AudioSystem with an AudioSource,
 * and last what happens when no device opens. Voices are started, changed and stopped by id, and
 * the volume the mixer really uses is read back on its scale of 0 to 128. The tests that count
 * voices open the mixer first and then hold the device, so no voice runs out between two checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "support/HeldSoundDevice.h"
#include "support/TestSounds.h"

using namespace engine;

// These run on SDL's "dummy" driver (set for the tests), which would consume sound at the real
// rate without a speaker. The device is held still while a test looks at its voices, so a short
// voice sounds for as long as the test takes, however slowly the machine runs it.
namespace {

std::unique_ptr<MixerAudioBackend> OpenMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // CTest sets it; so does a run of the test program alone
  std::string error;
  auto mixer = MixerAudioBackend::Open(&error);
  // A failure is recorded without leaving the function, since gtest's ASSERT macros cannot be used
  // where a value is returned. The caller gets null and must check for it before going on.
  if (!mixer) ADD_FAILURE() << "the mixer did not open on the test driver: " << error;
  return mixer;
}

}  // namespace

TEST(MixerAudioBackend, ABurstOfOneShotsNeverCutsASoundingOne) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "burst.wav", 0.5);
  auto mixer = OpenMixer();
  ASSERT_NE(mixer, nullptr);
  testing_support::HeldSoundDevice held;
  ASSERT_TRUE(held.holding());
  EXPECT_EQ(mixer->channelCount(), MixerAudioBackend::kInitialChannels);
  EXPECT_LE(mixer->device().frequency(), 48000);
  // Built directly because no AudioSystem exists in this test; Prepare decodes it with the mixer
  // it is given.
  auto clip = std::make_shared<const AudioClip>("burst", dir / "burst.wav");
  ASSERT_TRUE(clip->Prepare(*mixer)) << clip->error();
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);

  std::vector<VoiceId> voices;
  voices.reserve(150);
  for (int i = 0; i < 150; ++i)
    voices.push_back(mixer->Start({clip, 1.0f, false, true, SharedText("Burst")}, 0.0));
  EXPECT_GE(mixer->channelCount(), 150) << "channels grow instead of cutting";
  for (VoiceId v : voices) {
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(mixer->IsSounding(v, 0.0));
  }
  EXPECT_EQ(mixer->soundingCount(0.0), 150u);

  mixer->SetVolume(voices[3], 0.5f, 0.0);
  // Half of 128 is 64. The neighbour still has 128, so the volume belongs to one voice although
  // both play the same clip.
  EXPECT_EQ(mixer->MixerVolume(voices[3]), 64);
  EXPECT_EQ(mixer->MixerVolume(voices[4]), 128);

  // A stopped voice's channel is taken by the next one; the old id controls nothing any more.
  mixer->Stop(voices[10]);
  EXPECT_FALSE(mixer->IsSounding(voices[10], 0.0));
  VoiceId next = mixer->Start({clip, 0.25f, false, true, SharedText("Burst")}, 0.0);
  EXPECT_TRUE(mixer->IsSounding(next, 0.0));
  // If the old id still reached the channel, this would raise the new voice from 32 (0.25 of 128)
  // to 128, and the Stop after it would silence that voice.
  mixer->SetVolume(voices[10], 1.0f, 0.0);
  mixer->Stop(voices[10]);
  EXPECT_TRUE(mixer->IsSounding(next, 0.0));
  EXPECT_EQ(mixer->MixerVolume(next), 32);
  mixer->Update(0.0);
  // 150 voices, less the stopped one, plus its replacement.
  EXPECT_EQ(mixer->soundingCount(0.0), 150u);
}

TEST(MixerAudioBackend, SourcesFollowTheSameVolumeAndMuteRules) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "music.wav", 0.5);
  auto mixer = OpenMixer();
  ASSERT_NE(mixer, nullptr);
  testing_support::HeldSoundDevice held;
  ASSERT_TRUE(held.holding());
  // The move below empties mixer, so this pointer is kept to read volumes from the backend that
  // the AudioSystem then owns.
  MixerAudioBackend* device = mixer.get();
  Engine engine;
  auto& audio = engine.AddModule<AudioSystem>(std::move(mixer));
  engine.scenes().Register("S", [](Scene& s) { s.CreateRoot("Audio_BGM").AddComponent<AudioSource>(); });
  engine.Start("S");
  auto* source = engine.scenes().activeScene()->FindRoot("Audio_BGM")->GetComponent<AudioSource>();
  auto clip = AudioClip::Load("music");
  ASSERT_NE(clip, nullptr);

  source->SetVolume(0.5f);
  // Started before the looping clip, so it is entry 0 of playsSinceDump() and the music is entry
  // 1.
  source->PlayOneShot(clip, 0.5f);
  source->clip = clip;
  source->loop = true;
  source->Play();
  ASSERT_EQ(audio.playsSinceDump().size(), 2u);
  EXPECT_EQ(audio.soundingCount(), 2u);
  VoiceId oneShot = audio.playsSinceDump()[0].voice;
  VoiceId music = audio.playsSinceDump()[1].voice;
  EXPECT_EQ(device->MixerVolume(oneShot), 32) << "0.5 x 0.5 of 128";
  EXPECT_EQ(device->MixerVolume(music), 64);
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying()) << "muted voices keep playing";
  EXPECT_EQ(device->MixerVolume(oneShot), 0);
  EXPECT_EQ(device->MixerVolume(music), 0);
  source->SetMute(false);
  source->SetVolume(0.8f);
  engine.Step();
  EXPECT_EQ(audio.soundingCount(), 2u);
  // 0.8 x 0.5 x 128 is 51.2 and 0.8 x 128 is 102.4; the mixer holds whole numbers, 51 and 102. The
  // one-shot keeps its own factor of 0.5 when the source's volume changes.
  EXPECT_EQ(device->MixerVolume(oneShot), 51) << "0.8 x 0.5 of 128";
  EXPECT_EQ(device->MixerVolume(music), 102);
  source->Play();
  EXPECT_FALSE(audio.IsSounding(music)) << "Play replaced the music voice";
  EXPECT_TRUE(audio.IsSounding(oneShot));
  audio.Pause();
  EXPECT_TRUE(source->isPlaying()) << "paused is not stopped";
  audio.Resume();
  // Ends the one-shot as well as the music, unlike Play above, which replaced the music voice
  // alone.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.soundingCount(), 0u);
}

TEST(MixerAudioBackend, WithoutASoundDeviceTheRecorderStandsInAndStillKnowsLengths) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.75);
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may overwrite the text that getenv points to. The pointer
  // itself is used later only to tell an unset variable from one that was set.
  std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // Made before the engine so that it catches the warning logged while the backend is chosen.
  LogCapture log;
  {
    Engine engine;
    auto& audio = engine.AddModule<AudioSystem>(AudioSystem::CreateBackend(true));
    EXPECT_STREQ(audio.backend().name(), "recording");
    // The recorder decodes on SDL's dummy driver whatever the environment asks for.
    auto clip = AudioClip::Load("tap");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.75f, 1e-4f);
  }
  // The environment is shared by the whole process, so a bad driver name left here would reach
  // tests that run later.
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
  EXPECT_NE(log.entries()[0].message.find("No sound: "), std::string::npos) << log.entries()[0].message;
}
