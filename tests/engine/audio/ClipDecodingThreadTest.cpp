/*
 * Checks how clips are decoded ahead on a background thread, and how the sound device is opened
 * late. A test writes its sound files, gives an AudioSystem a backend inside an Engine, then loads
 * clips and asks for decodes or plays. The gated backend freezes the decoding thread so that a
 * clip can be seen half way; the recorder and the mixer serve the tests that need no gate. Where
 * the thread's results matter, a test waits until decodesAhead() is zero, and it calls Step()
 * where the main thread must act on them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/HeldSoundDevice.h"
#include "support/TestSounds.h"

using namespace engine;

namespace {

// The recorder, heard as a device is (so clips are decoded ahead), with a gate that holds every
// decode until the test opens it and counts the decodes of each file.
class GatedBackend final : public AudioBackend {
 public:
  const char* name() const override { return "gated"; }
  bool heard() const override { return true; }
  // The call is counted before the wait, so a test can learn that a decode has begun while it is
  // still held. Opening the gate lets every held call go on, and later calls pass the wait at
  // once.
  bool Decode(const std::filesystem::path& file, AudioClip::Samples* out, std::string* error) override {
    std::unique_lock lock(mutex_);
    ++decodes_[file.filename().string()];
    ++entered_;
    // One condition variable serves both AwaitEntered and the gate, so both sides use notify_all;
    // notify_one could wake a waiter whose condition still does not hold and leave the right one
    // asleep.
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    // The recorder works outside the lock, so another thread can read the counts or enter Decode
    // while a file is being decoded.
    lock.unlock();
    return recorder_.Decode(file, out, error);
  }
  VoiceId Start(const VoiceStart& start, double now) override { return recorder_.Start(start, now); }
  void Stop(VoiceId voice) override { recorder_.Stop(voice); }
  void SetVolume(VoiceId voice, float volume, double now) override {
    recorder_.SetVolume(voice, volume, now);
  }
  bool IsSounding(VoiceId voice, double now) const override { return recorder_.IsSounding(voice, now); }
  std::size_t soundingCount(double now) const override { return recorder_.soundingCount(now); }
  bool Holds(const AudioClip& clip) const override { return recorder_.Holds(clip); }
  void SetPaused(bool paused) override { recorder_.SetPaused(paused); }
  void Update(double now) override { recorder_.Update(now); }

  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `count` decodes have begun.
  void AwaitEntered(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= count; });
  }
  // Takes the lock because the decoding thread writes the same map. A file that was never decoded
  // gets an entry of 0, which is why this is not const.
  int decodes(const std::string& file) {
    std::lock_guard lock(mutex_);
    return decodes_[file];
  }

 private:
  RecordingAudioBackend recorder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Goes from false to true once and never back, so a gate cannot be closed again.
  bool open_ = false;
  // Counts decodes begun, not finished, over all files.
  int entered_ = 0;
  std::map<std::string, int> decodes_;
};

}  // namespace

TEST(ClipDecodingThread, AClipPlayedWhileItIsDecodedAheadWaitsForThatDecodeAndFailuresAreReportedOnce) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "music.wav", 1.5);
  testing_support::WriteWav(dir / "tap.wav", 0.25);
  std::ofstream(dir / "broken.wav") << "not a sound at all";
  std::vector<LogEntry> lines;
  Logger::Instance().SetStderrSink(false);
  // The callback writes to lines by reference, so lines must live until Unsubscribe below. The
  // engine lives in an inner block so that whatever it logs while closing is captured too.
  auto subscription = Logger::Instance().Subscribe([&](const LogEntry& e) { lines.push_back(e); });
  {
    auto owned = std::make_unique<GatedBackend>();
    // Taken before the move below, which leaves owned null; the test works the gate through this
    // reference while the engine lives.
    GatedBackend& gate = *owned;
    Engine engine;
    auto& audio = engine.AddModule<AudioSystem>(std::move(owned));
    engine.scenes().Register("S", [](Scene&) {});
    engine.Start("S");
    auto music = AudioClip::Load("music");
    auto tap = AudioClip::Load("tap");
    auto broken = AudioClip::Load("broken");
    // The broken file loads as well: loading does not decode, so the bad content shows only once a
    // decode is tried.
    ASSERT_TRUE(music && tap && broken);

    audio.DecodeAhead({music, broken, tap});
    // Without this wait the thread might not have reached the music yet, and the state checked
    // next would depend on timing.
    gate.AwaitEntered(1);  // the thread holds the music in the gate
    EXPECT_EQ(music->state(), AudioClip::State::Decoding);
    // The clip held in the gate still counts: one in progress and two queued make 3.
    EXPECT_EQ(audio.decodesAhead(), 3u);
    // Play blocks this thread until the music is decoded, so the gate has to be opened from
    // another one. If the opener wins the race, Play finds the decode further on or done, and the
    // checks below hold either way.
    std::thread opener([&gate] { gate.Open(); });
    VoiceId voice = audio.Play({music, 1.0f, false, false, engine::SharedText("Audio_BGM")});
    opener.join();
    EXPECT_NE(voice, 0u) << "the play waited for the thread's decode";
    EXPECT_NEAR(music->length(), 1.5f, 1e-4f);
    EXPECT_EQ(gate.decodes("music.wav"), 1) << "decoded once, by the thread";

    while (audio.decodesAhead() > 0) std::this_thread::yield();
    EXPECT_TRUE(tap->decoded());
    EXPECT_EQ(gate.decodes("tap.wav"), 1);
    EXPECT_NE(audio.Play({tap, 1.0f, false, true, engine::SharedText("Audio_SFX")}), 0u);
    EXPECT_EQ(gate.decodes("tap.wav"), 1) << "the first play found it decoded";
    EXPECT_EQ(broken->state(), AudioClip::State::Failed);
    engine.Step();  // the thread's failure is reported on the main thread
    // Playing a failed clip returns voice 0 and does not try the file again, so its decode count
    // stays at 1 and the next Step has no second failure to report.
    EXPECT_EQ(audio.Play({broken, 1.0f, false, true, engine::SharedText("Audio_SFX")}), 0u);
    engine.Step();
    EXPECT_EQ(gate.decodes("broken.wav"), 1);
  }
  Logger::Instance().Unsubscribe(subscription);
  Logger::Instance().SetStderrSink(true);
  int reports = 0;
  // Each comparison adds 0 or 1, so reports counts the error lines that name the broken file; two
  // would mean the failed play had reported it again.
  for (const auto& e : lines)
    reports +=
        e.level == LogLevel::Error && e.message.find("broken.wav' could not be decoded") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(ClipDecodingThread, NothingIsDecodedAheadWhenNothingIsHeard) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.25);
  Engine engine;
  // The recorder is used bare here; GatedBackend wraps the same recorder but answers true from
  // heard(), which is what turns decoding ahead on.
  auto& audio = engine.AddModule<AudioSystem>(std::make_unique<RecordingAudioBackend>());
  auto tap = AudioClip::Load("tap");
  ASSERT_NE(tap, nullptr);
  audio.DecodeAhead({tap});
  EXPECT_EQ(audio.decodesAhead(), 0u);
  EXPECT_EQ(tap->state(), AudioClip::State::Waiting) << "headless runs decode only what they play";
}

// The sound device is looked for on a thread that starts only once the first frame is on
// screen; something that needs the device before then starts the search itself and waits for it.
TEST(SoundDeviceOpening, StartsAfterTheFirstFrameOrWhenAPlayNeedsItSooner) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.25);
  // The first pass lets Step open the device, the second makes Play need it before any frame has
  // run. Both must end with exactly one opening.
  for (bool playFirst : {false, true}) {
    // Atomic because the opening function may run on another thread than the one that checks the
    // count.
    std::atomic<int> opened{0};
    Engine engine;
    engine.scenes().Register("S", [](Scene&) {});
    auto& audio = engine.AddModule<AudioSystem>([&opened] {
      ++opened;
      return AudioSystem::OpenedBackend{std::make_unique<RecordingAudioBackend>(), ""};
    });
    engine.Start("S");
    EXPECT_EQ(opened, 0) << "nothing is opened while the game starts";
    if (playFirst) {
      auto tap = AudioClip::Load("tap");
      ASSERT_NE(tap, nullptr);
      EXPECT_NE(audio.Play({tap, 1.0f, false, true, engine::SharedText("Audio_SFX")}), 0u)
          << "the play waited for the device";
      EXPECT_EQ(opened, 1);
    }
    engine.Step();
    EXPECT_STREQ(audio.backend().name(), RecordingAudioBackend().name()) << "opened after the first frame";
    engine.Step();
    EXPECT_EQ(opened, 1) << "once";
  }
}

// A screen that opens keeps decoded only the clips it names: the others let their samples go as
// soon as no voice holds them, and sound the same when played again.
TEST(ClipDecodingThread, ClipsAScreenDoesNotNameLetGoOnceSilentAndPlayAgainTheSame) {
  auto dir = testing_support::UseTestAssets();
  testing_support::WriteWav(dir / "tap.wav", 0.25);
  testing_support::WriteWav(dir / "cheer.wav", 2.0);
  testing_support::WriteWav(dir / "bite.wav", 0.5);
  // The last argument 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto mixer = MixerAudioBackend::Open(&error);
  ASSERT_NE(mixer, nullptr) << error;
  testing_support::HeldSoundDevice held;  // a voice sounds for as long as the test takes
  Engine engine;
  auto& audio = engine.AddModule<AudioSystem>(std::move(mixer));
  engine.scenes().Register("S", [](Scene&) {});
  engine.Start("S");
  auto tap = AudioClip::Load("tap");
  auto cheer = AudioClip::Load("cheer");
  auto bite = AudioClip::Load("bite");
  ASSERT_TRUE(tap && cheer && bite);

  audio.DecodeAheadOnly({tap, cheer});
  while (audio.decodesAhead() > 0) std::this_thread::yield();
  ASSERT_TRUE(tap->decoded() && cheer->decoded());
  // A copy, since the clip gives up its own samples further down and the two decodes are compared
  // at the end.
  const std::vector<std::uint8_t> tapSamples = tap->pcm();
  ASSERT_FALSE(tapSamples.empty());
  const VoiceId cheering = audio.Play({cheer, 1.0f, false, true, engine::SharedText("Audio_SFX_UI")});
  ASSERT_NE(cheering, 0u);

  // Neither tap nor cheer is named now. Tap has no voice and drops its samples inside this call;
  // cheer is held by its voice and stays decoded until that is stopped and a Step has run.
  audio.DecodeAheadOnly({bite});  // the next screen
  EXPECT_EQ(tap->state(), AudioClip::State::Waiting) << "silent: let go at once";
  EXPECT_EQ(tap->decodedBytes(), 0u);
  EXPECT_TRUE(cheer->decoded()) << "a clip that sounds keeps its samples";
  EXPECT_GT(cheer->decodedBytes(), 0u);
  engine.Step();
  EXPECT_TRUE(cheer->decoded()) << "still sounding";
  audio.Stop(cheering);
  engine.Step();
  EXPECT_EQ(cheer->state(), AudioClip::State::Waiting) << "let go once its voice was";
  EXPECT_EQ(cheer->decodedBytes(), 0u);
  while (audio.decodesAhead() > 0) std::this_thread::yield();
  EXPECT_TRUE(bite->decoded());

  // Tap is back in the Waiting state, so this play has to decode the file anew before it can
  // start.
  EXPECT_NE(audio.Play({tap, 1.0f, false, true, engine::SharedText("Audio_SFX_UI")}), 0u);
  EXPECT_EQ(tap->pcm(), tapSamples) << "decoded again, the same samples";
  engine.Step();
  EXPECT_TRUE(bite->decoded()) << "the open screen's clips stay";
}
