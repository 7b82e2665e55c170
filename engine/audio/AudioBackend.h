#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/SharedText.h"

namespace engine {

// One sounding playback of a clip. 0 means none; ids are never reused within a backend.
using VoiceId = std::uint64_t;

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // effective: source volume times volume scale, 0 when muted
  bool loop = false;
  bool oneShot = false;
  SharedText source;  // path of the object playing it

  // The clip's resource path, shared with the clip (no copy of the characters).
  SharedText clipPath() const {
    return clip ? SharedText(std::shared_ptr<const std::string>(clip, &clip->resourcePath())) : SharedText();
  }
};

// Where voices go: the SDL_mixer device, or a recorder for headless runs. `now` is the sound
// system's own clock: real seconds it has been running, not counting pauses (sounds play on
// while the game's time scale is 0, and stand still while the app is in the background).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;
  // The voices are heard (the backend keeps decoded samples), so decoding clips ahead of their
  // first play is worth it.
  virtual bool heard() const = 0;
  // Decodes a sound file for this backend (see AudioClip::Decode). Called on the main thread and
  // on the sound system's decoding thread, possibly at once.
  virtual bool Decode(const std::filesystem::path& file, AudioClip::Samples* out, std::string* error) = 0;
  // Starts a voice; 0 when it could not start (the reason is logged).
  virtual VoiceId Start(const VoiceStart& start, double now) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // New effective volume of a voice that may still be sounding; a finished voice ignores it.
  virtual void SetVolume(VoiceId voice, float volume, double now) = 0;
  // Still sounding (a muted voice sounds, silently; a paused one too).
  virtual bool IsSounding(VoiceId voice, double now) const = 0;
  virtual std::size_t soundingCount(double now) const = 0;
  // A voice still holds the clip (sounding, or finished but not let go by Update yet): its
  // samples may still be read.
  virtual bool Holds(const AudioClip& clip) const = 0;
  virtual void SetPaused(bool paused) = 0;
  // Once a frame: lets go of voices that have finished.
  virtual void Update(double now) = 0;
};

}  // namespace engine
