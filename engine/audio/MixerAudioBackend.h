#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
union SDL_Event;

namespace engine {

// Plays voices on SDL_mixer channels. Each voice takes a free channel; when all are busy the
// channel count doubles, so a burst of one-shots never cuts one that still sounds. A streamed
// clip (music) plays on SDL_mixer's music stream instead, read from its file as it sounds; one
// sounds at a time, a new one taking the stream over. Pauses by itself when the app goes to the
// background (mobile) and resumes in the foreground.
class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kInitialChannels = 64;

  // Opens the sound device SDL picks (or $SDL_AUDIODRIVER); null with `error` set when none opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "mixer"; }
  bool heard() const override { return true; }
  bool Decode(const std::filesystem::path& file, AudioClip::Samples* out, std::string* error) override;
  VoiceId Start(const VoiceStart& start, double now) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume, double now) override;
  bool IsSounding(VoiceId voice, double now) const override;
  std::size_t soundingCount(double now) const override;
  bool Holds(const AudioClip& clip) const override;
  void SetPaused(bool paused) override;
  void Update(double now) override;

  int channelCount() const { return static_cast<int>(channels_.size()); }
  // The channel's mixer volume (0..128) of a sounding voice, or -1.
  int MixerVolume(VoiceId voice) const;
  const MixerDevice& device() const { return device_; }

 private:
  struct Channel {
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;  // kept while its samples are being played
    Mix_Chunk* chunk = nullptr;             // wraps the clip's samples, owns nothing else
  };

  struct Stream {
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;
    Mix_Music* music = nullptr;
  };

  MixerAudioBackend() = default;
  VoiceId StartStream(const VoiceStart& start);
  void StopStream();
  bool StreamSounding(VoiceId voice) const;
  int FreeChannel();
  void Release(int channel);
  int ChannelOf(VoiceId voice) const;
  static int OnAppEvent(void* self, SDL_Event* event);

  MixerDevice device_;
  std::vector<Channel> channels_;
  std::unordered_map<VoiceId, int> voiceChannels_;
  Stream stream_;
  VoiceId nextId_ = 1;
  std::atomic<bool> paused_ = false;
};

}  // namespace engine
