#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/SharedText.h"

namespace engine {

// A sound player on a scene object. Its main voice plays `clip` (Play restarts it from the
// beginning); one-shots play any clip on top and overlap each other. A change of volume or mute
// reaches everything it is still playing: a muted source goes on playing silently, so unmuting
// brings back whatever still sounds. Disabling the component or hiding its object stops it all;
// enabling it plays `clip` again when `playOnAwake` is set.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // the main voice's clip, taken at Play
  bool loop = false;                // the main voice repeats; taken at Play
  bool playOnAwake = true;          // Play each time the source is enabled (when it has a clip)

  float volume() const { return volume_; }
  // 0..1, reaches the sounding voices (one-shots at volume × their scale).
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays `clip` from the start, replacing what the main voice played; one-shots go on.
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Plays `oneShotClip` once at volume × `volumeScale`, on top of whatever sounds.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
  // Something of this source still sounds (muted voices count).
  bool isPlaying() const;
  // Seconds of `clip`; 0 without one.
  float clipLength() const { return clip ? clip->length() : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(Inspector& inspector) const override;

 private:
  struct OneShot {
    VoiceId voice = 0;
    float scale = 1.0f;
  };
  float Effective(float scale) const;
  bool CanPlay(const char* what) const;
  void Prune();
  // The object's path as the plays name it: kept from play to play, built again only after the
  // object was renamed or moved.
  const SharedText& SourcePath();

  float volume_ = 1.0f;
  bool mute_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  SharedText path_;
};

}  // namespace engine
