#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/RingBuffer.h"
#include "engine/core/SharedText.h"

namespace engine {

// The sound backend of headless runs and tests: plays nothing, writes down every play (naming the
// source and clip by shared strings, so a play allocates nothing once the lists are warm) and keeps
// each voice "sounding" for its clip's length (forever when looping) on the sound clock, so
// volume, mute and isPlaying behave as they do on the mixer. Clips are still decoded (on SDL's
// "dummy" driver, opened at the first clip) to learn their lengths, when they are first played.
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Play {
    double at = 0.0;  // sound clock
    VoiceId voice = 0;
    SharedText source;
    SharedText clip;
    float volume = 0.0f;
    bool loop = false;
    bool oneShot = false;
  };
  struct VolumeChange {
    double at = 0.0;
    VoiceId voice = 0;
    float volume = 0.0f;
  };
  struct Voice {
    VoiceId id = 0;
    SharedText source;
    SharedText clip;
    double start = 0.0;
    double length = 0.0;
    float volume = 0.0f;
    bool loop = false;
    bool oneShot = false;
  };

  const char* name() const override { return "recording"; }
  bool heard() const override { return false; }
  bool Decode(const std::filesystem::path& file, AudioClip::Samples* out, std::string* error) override;
  VoiceId Start(const VoiceStart& start, double now) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume, double now) override;
  bool IsSounding(VoiceId voice, double now) const override;
  std::size_t soundingCount(double now) const override;
  bool Holds(const AudioClip& clip) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Update(double now) override;

  // Every play so far (the newest 20,000), in order.
  const RingBuffer<Play>& plays() const { return plays_; }
  // Every volume change that reached a sounding voice (the newest 20,000).
  const RingBuffer<VolumeChange>& volumeChanges() const { return volumeChanges_; }
  // The voices still sounding as of the last update, oldest first.
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* FindVoice(VoiceId voice) const;
  bool paused() const { return paused_; }

 private:
  static bool Sounding(const Voice& v, double now);
  Voice* Find(VoiceId voice);

  MixerDevice device_;
  std::once_flag deviceOpened_;  // decoding may start on two threads at once
  std::string deviceError_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  static constexpr std::size_t kMaxRecords = 20000;
  RingBuffer<Play> plays_{kMaxRecords};
  RingBuffer<VolumeChange> volumeChanges_{kMaxRecords};
  std::vector<Voice> voices_;
};

}  // namespace engine
