/*
 * Turns component calls into voices of the current AudioSystem and keeps their ids: one for the
 * main voice and a list for the one-shots, where id 0 means no voice. Prune forgets voices that
 * have ended, SetVolume pushes a freshly computed loudness to those left, and disabling or
 * destroying the component ends in Stop. The system is looked up again in each call that needs it,
 * because there may be none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// The product is clamped, not the scale: volume 0.5 at scale 3 gives 1.5 and plays at 1, while a
// negative scale counts as 0.
float AudioSource::Effective(float scale) const {
  return mute_ ? 0.0f : Clamp01(volume_ * std::max(scale, 0.0f));
}

void AudioSource::Prune() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) {
    // Without a system the ids refer to nothing, so they are all forgotten.
    main_ = 0;
    oneShots_.clear();
    return;
  }
  if (main_ != 0 && !audio->IsSounding(main_)) main_ = 0;
  std::erase_if(oneShots_, [audio](const OneShot& s) { return !audio->IsSounding(s.voice); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  Prune();
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) return;
  if (main_ != 0) audio->SetVolume(main_, Effective(1.0f));
  for (const OneShot& s : oneShots_) audio->SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Setting the unchanged volume again makes SetVolume recompute every voice with the new mute
  // flag.
  SetVolume(volume_);
}

bool AudioSource::CanPlay(const char* what) const {
  if (!gameObject().live() || !isActiveAndEnabled()) {
    LogWarning(std::string(what) + ": the audio source on '" + gameObject().Path() +
               "' is disabled or hidden; nothing plays.");
    return false;
  }
  if (AudioSystem::Current() == nullptr) {
    LogWarning(std::string(what) + ": there is no AudioSystem; nothing plays.");
    return false;
  }
  return true;
}

const SharedText& AudioSource::SourcePath() {
  // Building the path makes a new string, so the kept one is reused for as long as it still
  // matches the object.
  if (path_.empty() || !gameObject().HasPath(path_.str())) path_ = SharedText(gameObject().Path());
  return path_;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  AudioSystem& audio = *AudioSystem::Current();
  // On the first play main_ is 0, which AudioSystem::Stop ignores.
  audio.Stop(main_);
  main_ = audio.Play({clip, Effective(1.0f), loop, false, SourcePath()});
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio != nullptr) {
    audio->Stop(main_);
    for (const OneShot& s : oneShots_) audio->Stop(s.voice);
  }
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    LogWarning("PlayOneShot on '" + gameObject().Path() + "' was given no clip.");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Prune();
  AudioSystem& audio = *AudioSystem::Current();
  VoiceId voice = audio.Play({oneShotClip, Effective(volumeScale), false, true, SourcePath()});
  // The scale is stored as given, not multiplied by the volume, so SetVolume can start from it
  // again: scale 0.5 sounds at 0.5 under volume 1 and at 0.25 once the volume drops to 0.5.
  if (voice != 0) oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) return false;
  if (audio->IsSounding(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [audio](const OneShot& s) { return audio->IsSounding(s.voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Inspect(Inspector& inspector) const {
  inspector("clip", clip ? clip->resourcePath() : std::string());
  inspector("volume", volume_);
  inspector("mute", mute_);
  inspector("loop", loop);
  inspector("isPlaying", isPlaying());
}

}  // namespace engine
