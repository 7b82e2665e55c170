/*
 * Checks how an AudioSource starts, mixes, mutes and ends sounds, with a recording backend in
 * place of real output. The source asks the AudioSystem for voices; the recorder keeps a list of
 * plays in the order they began, and the voices still alive. Tests name a sound by its index in
 * that list and move time on with world.Step, at 60 frames to the second. The short clip thus
 * lasts 30 frames and the long one 120. The closing tests read the same plays back from the
 * engine's dump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestSounds.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A persistent-looking player object "Audio/Audio_SFX" with a source, two clips and the recorder.
class AudioSourceTest : public testing::Test {
 protected:
  // The files must be written before the clips are loaded. The ASSERTs stop a test early if the
  // backend is not the recorder or a clip was not found, as the tests use these pointers
  // unchecked.
  void SetUp() override {
    auto dir = testing_support::UseTestAssets();
    testing_support::WriteWav(dir / "MC/SFX/short.wav", 0.5);
    testing_support::WriteWav(dir / "MC/SFX/long.wav", 2.0);
    world.LoadScene(
        "S", [](Scene& s) { s.CreateRoot("Audio").CreateChild("Audio_SFX").AddComponent<AudioSource>(); });
    source = world.scene().FindRoot("Audio")->FindChild("Audio_SFX")->GetComponent<AudioSource>();
    audio = world.engine().GetModule<AudioSystem>();
    recorder = dynamic_cast<RecordingAudioBackend*>(&audio->backend());
    shortClip = AudioClip::Load("MC/SFX/short");
    longClip = AudioClip::Load("MC/SFX/long");
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(shortClip, nullptr);
    ASSERT_NE(longClip, nullptr);
  }

  // The volume the voice has now, which can differ from plays()[i].volume, the one it started
  // with. A voice that has ended gives -1, which no real volume matches.
  float VolumeOf(std::size_t play) const {
    const auto* v = recorder->FindVoice(recorder->plays().at(play).voice);
    return v != nullptr ? v->volume : -1.0f;
  }
  bool Sounding(std::size_t play) const { return audio->IsSounding(recorder->plays().at(play).voice); }

  TestWorld world;
  AudioSource* source = nullptr;
  AudioSystem* audio = nullptr;
  RecordingAudioBackend* recorder = nullptr;
  std::shared_ptr<AudioClip> shortClip;
  std::shared_ptr<AudioClip> longClip;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsOverlapAndEachRunsItsOwnLength) {
  source->PlayOneShot(shortClip);
  source->PlayOneShot(shortClip);  // the same clip twice in one frame: heard twice
  world.Step(10);
  source->PlayOneShot(shortClip, 0.5f);
  ASSERT_EQ(recorder->plays().size(), 3u);
  EXPECT_TRUE(Sounding(0));
  EXPECT_TRUE(Sounding(1));
  EXPECT_TRUE(Sounding(2));
  EXPECT_EQ(recorder->plays()[0].source, "Audio/Audio_SFX");
  EXPECT_EQ(recorder->plays()[0].clip, "MC/SFX/short");
  EXPECT_TRUE(recorder->plays()[0].oneShot);
  EXPECT_FLOAT_EQ(recorder->plays()[2].volume, 0.5f);
  // Frame 29: the first two began at frame 0 and end at 30, the third began at 10 and ends at 40.
  world.Step(19);
  EXPECT_TRUE(Sounding(0));
  world.Step(1);  // half a second after the first two
  EXPECT_FALSE(Sounding(0));
  EXPECT_FALSE(Sounding(1));
  EXPECT_TRUE(Sounding(2));
  EXPECT_TRUE(source->isPlaying());
  world.Step(10);
  EXPECT_FALSE(source->isPlaying());
  // Ended voices must also leave the backend, or they would pile up over a long run.
  EXPECT_TRUE(recorder->voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceFromTheBeginningAndLeavesOneShots) {
  source->clip = longClip;
  source->Play();
  world.Step(60);
  source->PlayOneShot(shortClip);
  // Play owns one main voice, so play 0 ends here and play 2 takes its place; the one-shot, play
  // 1, has a voice of its own.
  source->Play();  // the same clip again: from the start
  ASSERT_EQ(recorder->plays().size(), 3u);
  EXPECT_FALSE(Sounding(0)) << "the first playing was replaced";
  EXPECT_TRUE(Sounding(1)) << "the one-shot goes on";
  EXPECT_TRUE(Sounding(2));
  EXPECT_FALSE(recorder->plays()[2].oneShot);
  EXPECT_FLOAT_EQ(source->clipLength(), 2.0f);
  // 119 of 120 frames after the restart. Had the clip gone on from its old place, it would have
  // ended after 60.
  world.Step(119);
  EXPECT_TRUE(Sounding(2)) << "a full two seconds from the restart";
  world.Step(1);
  EXPECT_FALSE(Sounding(2));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesWhatStillSoundsAsVolumeTimesScale) {
  source->clip = longClip;
  source->Play();
  source->PlayOneShot(longClip, 0.8f);
  world.Step(30);
  source->SetVolume(0.5f);
  // The new volume is multiplied by the scale each sound was started with: 0.5 × 1 for the main
  // voice, 0.5 × 0.8 = 0.4 for the one-shot.
  EXPECT_FLOAT_EQ(VolumeOf(0), 0.5f);
  EXPECT_FLOAT_EQ(VolumeOf(1), 0.4f);
  // A setting of 0.5 played at a scale of 0.5 sounds at a quarter.
  source->PlayOneShot(shortClip, 0.5f);
  EXPECT_FLOAT_EQ(recorder->plays()[2].volume, 0.25f);
  // Held at 1, so play 2 with its scale of 0.5 rises from 0.25 to 0.5; an unclamped 2 would give
  // 1.
  source->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "volume stays within 0..1";
  EXPECT_FLOAT_EQ(VolumeOf(2), 0.5f);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingSilentlyAndUnmuteBringsBackWhatStillSounds) {
  source->PlayOneShot(longClip, 0.8f);
  world.Step(10);
  // Mute sets the volume to 0 but lets the voices run, so their time goes on passing.
  source->SetMute(true);
  EXPECT_EQ(VolumeOf(0), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted is still playing";
  source->PlayOneShot(shortClip);  // started while muted: plays silently
  EXPECT_EQ(recorder->plays()[1].volume, 0.0f);
  EXPECT_TRUE(Sounding(1));
  world.Step(40);  // the short one ends while muted
  EXPECT_FALSE(Sounding(1));
  source->SetMute(false);
  // Back to 1 × 0.8: the scale was kept through the mute.
  EXPECT_FLOAT_EQ(VolumeOf(0), 0.8f) << "the long one is heard again";
  EXPECT_EQ(recorder->plays().size(), 2u) << "unmuting starts nothing";
  EXPECT_TRUE(recorder->voices().size() == 1u);
}

TEST_F(AudioSourceTest, AFinishedOneShotNoLongerReacts) {
  source->PlayOneShot(shortClip, 0.6f);
  // The id is noted while the sound runs, to check afterwards that nothing is sent to it.
  VoiceId finished = recorder->plays()[0].voice;
  world.Step(30);
  EXPECT_FALSE(source->isPlaying());
  std::size_t changesBefore = recorder->volumeChanges().size();
  source->SetVolume(0.3f);
  source->SetMute(true);
  source->SetMute(false);
  for (std::size_t i = changesBefore; i < recorder->volumeChanges().size(); ++i) {
    EXPECT_NE(recorder->volumeChanges()[i].voice, finished);
  }
  // With no voice left, the source must send the backend no volume change at all.
  EXPECT_EQ(recorder->volumeChanges().size(), changesBefore);
  EXPECT_EQ(recorder->plays().size(), 1u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopSoundsUntilStoppedAndStopEndsOneShotsToo) {
  source->clip = shortClip;
  source->loop = true;
  source->Play();
  source->PlayOneShot(longClip);
  // 90 frames are 1.5 s, so the long one-shot still has half a second to go when Stop cuts it.
  world.Step(90);  // three lengths of the looping clip
  EXPECT_TRUE(Sounding(0));
  EXPECT_TRUE(recorder->plays()[0].loop);
  EXPECT_FALSE(recorder->plays()[1].loop) << "one-shots never loop";
  source->Stop();
  EXPECT_FALSE(Sounding(0));
  EXPECT_FALSE(Sounding(1));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundsPlayOnWhileTheGameIsPausedButHoldWhileTheAppIs) {
  // A time scale of 0 stops game time only; the sound still ends after its 30 frames.
  Time::SetTimeScale(0.0f);
  source->PlayOneShot(shortClip);
  world.Step(30);
  EXPECT_FALSE(Sounding(0)) << "real time, not game time";
  Time::SetTimeScale(1.0f);

  source->PlayOneShot(shortClip);
  world.Step(15);
  // 15 frames have been heard. The 120 paused frames don't count, so 14 more make 29 and the next
  // one ends the sound.
  audio->Pause();  // the app went to the background
  world.Step(120);
  EXPECT_TRUE(Sounding(1)) << "held where it was";
  audio->Resume();
  world.Step(14);
  EXPECT_TRUE(Sounding(1));
  world.Step(1);
  EXPECT_FALSE(Sounding(1)) << "the other quarter second after resuming";
}

TEST_F(AudioSourceTest, HidingStopsAndShowingPlaysAgainFromTheStart) {
  // No Play call here: the source starts its clip by itself when it is enabled.
  world.AddScene("Idle", [this](Scene& s) {
    auto& src = s.CreateRoot("Diner").AddComponent<AudioSource>();
    src.clip = longClip;
    src.loop = true;
  });
  world.engine().scenes().LoadScene("Idle");
  world.Step();  // the scene changes at the end of this frame; the new source plays on enable
  GameObject& diner = *world.scene().FindRoot("Diner");
  auto& idle = *diner.GetComponent<AudioSource>();
  ASSERT_EQ(recorder->plays().size(), 1u);
  EXPECT_EQ(recorder->plays()[0].source, "Diner");
  EXPECT_TRUE(idle.isPlaying());

  diner.SetActive(false);
  EXPECT_FALSE(idle.isPlaying());
  // A play on a hidden source is refused with a warning and leaves no entry in the list.
  idle.Play();
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "'Diner' is disabled or hidden"));
  EXPECT_EQ(recorder->plays().size(), 1u);
  // Showing the object starts a new play, and does not resume the old voice.
  diner.SetActive(true);
  EXPECT_EQ(recorder->plays().size(), 2u);
  EXPECT_TRUE(idle.isPlaying());
  idle.SetEnabled(false);
  EXPECT_FALSE(idle.isPlaying());

  // Enabled again so that a looping sound is running when the object is destroyed; it would never
  // end by itself.
  idle.SetEnabled(true);
  Destroy(diner);
  world.Step();
  EXPECT_TRUE(recorder->voices().empty()) << "a destroyed source leaves nothing sounding";
}

TEST_F(AudioSourceTest, DumpListsThePlaysSinceThePreviousDump) {
  // Three frames at 60 per second give the 0.05 s expected in the dump.
  world.Step(3);
  source->SetVolume(0.5f);
  source->PlayOneShot(shortClip, 0.5f);
  source->SetMute(true);
  source->clip = longClip;
  source->Play();
  auto dump = world.engine().Dump();
  ASSERT_EQ(dump["sounds"].size(), 2u);
  EXPECT_EQ(
      dump["sounds"][0].dump(),
      R"({"time":0.05,"frame":3,"source":"Audio/Audio_SFX","clip":"MC/SFX/short","volume":0.25,"oneShot":true})");
  EXPECT_EQ(dump["sounds"][1]["volume"], 0.0) << "muted";
  EXPECT_EQ(dump["sounds"][1]["oneShot"], false);
  world.Step();
  // Dumping empties the list. The long clip still plays, but it began before the previous dump.
  EXPECT_TRUE(world.engine().Dump()["sounds"].empty());
}

// Plays name their source by its path as it is at that play (kept between plays, so renaming or
// moving the object, or its parent, shows in the next one), and a dump still names the source and
// clip of a play whose object and clip have gone since.
TEST_F(AudioSourceTest, EachPlayNamesTheObjectAsItIsThen) {
  GameObject& player = source->gameObject();
  GameObject& other = world.scene().CreateRoot("Other");
  struct Case {
    const char* change;
    std::function<void()> apply;
    const char* source;
  };
  // The changes build on one another, so their order matters: each expected path includes the
  // renames and moves before it. The fifth keeps the tail "_SFX2", so that comparing only the end
  // of the path would miss it.
  const std::vector<Case> cases = {
      {"none", [] {}, "Audio/Audio_SFX"},
      {"renamed", [&] { player.name = "Audio_SFX2"; }, "Audio/Audio_SFX2"},
      {"parent renamed", [&] { player.parent()->name = "Sound"; }, "Sound/Audio_SFX2"},
      {"moved under another", [&] { player.SetParent(&other); }, "Other/Audio_SFX2"},
      {"a name ending like the old one", [&] { player.name = "X_SFX2"; }, "Other/X_SFX2"},
      {"made a root", [&] { player.SetParent(nullptr); }, "X_SFX2"},
  };
  for (const Case& c : cases) {
    c.apply();
    source->PlayOneShot(shortClip);
    EXPECT_EQ(recorder->plays().back().source, c.source) << c.change;
  }
  // Made directly and not through Load, so that the test holds the reference it drops below. It
  // borrows the short file, as a clip has to decode for its play to be listed.
  auto gone = std::make_shared<AudioClip>("MC/SFX/gone", Assets::Resolve("MC/SFX/short.wav"));
  GameObject& brief = world.scene().CreateRoot("Brief");
  brief.AddComponent<AudioSource>().PlayOneShot(gone);
  gone.reset();
  Destroy(brief);
  world.Step();
  auto sounds = world.engine().Dump()["sounds"];
  // No dump was taken in between, so the plays of all cases are still listed, plus the one from
  // "Brief".
  ASSERT_EQ(sounds.size(), cases.size() + 1);
  EXPECT_EQ(sounds.back()["source"], "Brief");
  EXPECT_EQ(sounds.back()["clip"], "MC/SFX/gone");
}
