#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"
#include "engine/core/RingBuffer.h"
#include "engine/core/SharedText.h"

namespace engine {

// The engine's sound: owns the backend (the SDL_mixer device, or the recorder of headless runs),
// the clip cache, the sound clock and the list of plays for automation dumps. AudioSource
// components play through it.
class AudioSystem final : public EngineModule {
 public:
  // One start of a voice, as the automation dump lists it.
  struct PlayRecord {
    double time = 0.0;  // scaled seconds
    int frame = 0;
    SharedText source;
    SharedText clip;
    float volume = 0.0f;  // effective
    bool oneShot = false;
    VoiceId voice = 0;  // not dumped: for following the voice while it sounds
  };

  // A backend opened on a thread of its own, and the warning to log when it is not the one asked
  // for.
  struct OpenedBackend {
    std::unique_ptr<AudioBackend> backend;
    std::string warning;
  };

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  // The system on a backend that `open` opens on a thread of its own, started once the first
  // frame has been presented: finding the sound device takes no time from the first picture,
  // and start-up goes on meanwhile. Whatever needs the backend before (a play, a decode, a pause)
  // starts the opening at once if need be and waits for it; a frame does not.
  explicit AudioSystem(std::function<OpenedBackend()> open);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // sound: the mixer on the sound device, or, when none opens, the recorder (with a warning in
  // the log); no sound: the recorder.
  static std::unique_ptr<AudioBackend> CreateBackend(bool sound);
  // The same, with the warning left to the caller: what the system above opens on its thread.
  // Finding the sound device can take a tenth of a second, longest when there is none and every
  // driver is tried; open it once SDL's video is up (both start SDL's event system).
  static OpenedBackend OpenBackend(bool sound);
  // The running engine's audio module, or null.
  static AudioSystem* Current();

  // The clip at a resource path under the assets folder: the path as given when it names a file,
  // else the path with ".ogg", else with ".wav". Only the file is found here: the clip is decoded
  // when first played (or decoded ahead); later loads share the clip. Null, with a warning in the
  // log, when there is no file; `reportMissing` false leaves that for the caller to report.
  std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath, bool reportMissing = true);
  // Decodes a clip now unless it is decoded already (waiting for the decoding thread when it is
  // at it). False when the file can't be decoded: reported once, with the file's name, and the
  // clip plays as silence.
  bool Prepare(const AudioClip& clip);
  // Hands clips to the decoding thread, in order, so that their first play does not wait. Does
  // nothing on a backend that is not heard (headless runs decode only what they play).
  void DecodeAhead(const std::vector<std::shared_ptr<AudioClip>>& clips);
  // What a screen calls as it opens: hands `clips` to the decoding thread as DecodeAhead does,
  // takes every other clip off its queue, and lets go of the samples of every other decoded clip
  // as soon as no voice holds it (at once, or at the end of the frame its last voice is let go
  // in). A clip let go decodes again when it is next played or decoded ahead.
  void DecodeAheadOnly(const std::vector<std::shared_ptr<AudioClip>>& clips);
  // Clips handed to the decoding thread and not decoded yet.
  std::size_t decodesAhead() const;
  // Every clip loaded so far, one per file.
  std::vector<std::shared_ptr<AudioClip>> clips() const;

  VoiceId Play(const VoiceStart& start);
  void Stop(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  bool IsSounding(VoiceId voice) const;
  std::size_t soundingCount() const;

  // Holds every voice where it is (the app went to the background) and lets them go on.
  void Pause();
  void Resume();
  bool paused() const { return paused_; }
  // Real seconds the sound system has been running, pauses left out.
  double soundTime() const;

  // Waits for the backend when it is still being opened.
  AudioBackend& backend() { return Backend(); }
  const RingBuffer<PlayRecord>& playsSinceDump() const { return playsSinceDump_; }

  void OnFrameEnd(Engine& engine) override;
  void ContributeDump(Engine& engine, nlohmann::ordered_json& dump) override;

 private:
  AudioBackend& Backend() const;
  // The backend when it is open, without waiting; null while it is being opened.
  AudioBackend* OpenedOrNull() const;
  // Starts the opening thread unless it has started (with backendMutex_ held).
  void StartOpening() const;
  void DecodeAheadLoop();
  void ReportFailedDecodes();
  // Lets go of the clips waiting to be let go that no voice holds; keeps the others waiting.
  void LetGoOfSilentClips(const AudioBackend& backend);

  // The backend, once opened (taking it from `opening_` is what waits for it).
  mutable std::mutex backendMutex_;
  mutable std::unique_ptr<AudioBackend> backend_;
  mutable std::function<OpenedBackend()> openLater_;  // set until the opening thread starts
  mutable std::future<OpenedBackend> opening_;        // valid until the backend is taken from it
  mutable std::atomic<AudioBackend*> open_{nullptr};
  mutable std::string openWarning_;  // logged on the main thread at the end of a frame
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clipsByPath_;  // as asked for
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clipsByFile_;  // as found
  // Plays since the last dump, the newest 10,000 of them.
  RingBuffer<PlayRecord> playsSinceDump_{10000};
  // The decoding thread: started at the first DecodeAhead, ended with the system.
  mutable std::mutex aheadMutex_;
  std::condition_variable aheadSignal_;
  std::deque<std::shared_ptr<const AudioClip>> ahead_;         // waiting for the thread
  std::size_t aheadBusy_ = 0;                                  // being decoded by it
  const AudioClip* aheadCurrent_ = nullptr;                    // the one it took off the queue
  std::vector<std::shared_ptr<const AudioClip>> aheadFailed_;  // reported on the main thread
  bool stopAhead_ = false;
  // Decoded (or being decoded) clips the open screen does not play, let go once silent.
  std::vector<std::shared_ptr<const AudioClip>> toLetGo_;
  std::thread aheadThread_;
  bool paused_ = false;
  double pausedAt_ = 0.0;     // real time when the pause began
  double pausedTotal_ = 0.0;  // real seconds spent paused before that
};

}  // namespace engine
