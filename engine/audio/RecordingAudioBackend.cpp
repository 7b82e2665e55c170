/*
 * Keeps a list of voices that end by the clock alone, since nothing is played. Start adds a voice,
 * Stop removes it, and Update drops those whose time has passed. IsSounding and soundingCount test
 * the time they are given, so they are right without an Update before them; Holds has no time and
 * also counts ended voices not yet dropped.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/core/Timeline.h"

namespace engine {

bool RecordingAudioBackend::Decode(const std::filesystem::path& file, AudioClip::Samples* out,
                                   std::string* error) {
  // Tried once: if opening fails, later clips get the same stored error.
  std::call_once(deviceOpened_, [this] { device_.Open("dummy", &deviceError_); });
  if (!device_.open()) {
    if (error != nullptr) *error = deviceError_;
    return false;
  }
  return AudioClip::Decode(device_, file, false, out, error);
}

bool RecordingAudioBackend::Sounding(const Voice& v, double now) {
  // A voice started at 2.0 with length 0.5 is over at 2.5, even if rounding leaves `now` a hair
  // below that.
  return v.loop || now + kTimeEpsilon < v.start + v.length;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) {
  for (Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(VoiceId voice) const {
  for (const Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

VoiceId RecordingAudioBackend::Start(const VoiceStart& start, double now) {
  // 0 stands for no voice; real ids start at 1.
  if (!start.clip) return 0;
  Update(now);
  VoiceId id = nextId_++;
  const SharedText clip = start.clipPath();
  plays_.push_back({now, id, start.source, clip, start.volume, start.loop, start.oneShot});
  voices_.push_back(
      {id, start.source, clip, now, start.clip->length(), start.volume, start.loop, start.oneShot});
  return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume, double now) {
  // Ended voices go first, so a change to one is not recorded.
  Update(now);
  if (Voice* v = Find(voice)) {
    v->volume = volume;
    volumeChanges_.push_back({now, voice, volume});
  }
}

bool RecordingAudioBackend::IsSounding(VoiceId voice, double now) const {
  const Voice* v = FindVoice(voice);
  return v != nullptr && Sounding(*v, now);
}

std::size_t RecordingAudioBackend::soundingCount(double now) const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return Sounding(v, now); }));
}

bool RecordingAudioBackend::Holds(const AudioClip& clip) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&clip](const Voice& v) { return v.clip.str() == clip.resourcePath(); });
}

void RecordingAudioBackend::Update(double now) {
  std::erase_if(voices_, [now](const Voice& v) { return !Sounding(v, now); });
}

}  // namespace engine
