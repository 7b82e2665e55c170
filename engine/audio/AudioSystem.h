#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"
#include "engine/core/RingBuffer.h"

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
    std::string source;
    std::string clip;
    float volume = 0.0f;  // effective
    bool oneShot = false;
    VoiceId voice = 0;  // not dumped: for following the voice while it sounds
  };

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // sound: the mixer on the sound device, or, when none opens, the recorder (with a warning in
  // the log); no sound: the recorder.
  static std::unique_ptr<AudioBackend> CreateBackend(bool sound);
  // The running engine's audio module, or null.
  static AudioSystem* Current();

  // The clip at a resource path under the assets folder: the path as given when it names a file,
  // else the path with ".ogg", else with ".wav". Decoded once; later loads share the clip.
  // Null, with a warning (no file) or an error (undecodable file) in the log, on failure;
  // `reportMissing` false leaves a missing file for the caller to report.
  std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath, bool reportMissing = true);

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

  AudioBackend& backend() { return *backend_; }
  const RingBuffer<PlayRecord>& playsSinceDump() const { return playsSinceDump_; }

  void OnFrameEnd(Engine& engine) override;
  void ContributeDump(Engine& engine, nlohmann::ordered_json& dump) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clipsByPath_;  // as asked for
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clipsByFile_;  // as found
  // Plays since the last dump, the newest 10,000 of them.
  RingBuffer<PlayRecord> playsSinceDump_{10000};
  bool paused_ = false;
  double pausedAt_ = 0.0;     // real time when the pause began
  double pausedTotal_ = 0.0;  // real seconds spent paused before that
};

}  // namespace engine
