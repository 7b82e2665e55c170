/*
 * Gives each voice an id and ties it to a mixer channel, or to the single music stream when its
 * clip is streamed. channels_ runs parallel to SDL_mixer's own channels, and voiceChannels_ leads
 * from an id back to its index. A voice that ends by itself keeps its channel entry, chunk and
 * clip until Update, Stop or a new Start on that channel releases them, so queries also ask the
 * mixer whether it still plays. Ids come from one counter for both kinds, so an id never names a
 * channel and the stream at once.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

int ToMixerVolume(float volume) {
  // Rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.5 becomes 64 and anything above 1
  // stays at 128.
  return static_cast<int>(std::lround(Clamp01(volume) * static_cast<float>(MIX_MAX_VOLUME)));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  // On failure the half-built backend is destroyed here, and its destructor stops at the closed
  // device.
  if (!backend->device_.Open(nullptr, error)) return nullptr;
  Mix_AllocateChannels(kInitialChannels);
  // Must match the number of channels allocated in the mixer, because one index serves both.
  backend->channels_.resize(kInitialChannels);
  // Background and foreground arrive through SDL's event queue, possibly from another thread:
  // a watch sees them even when the game loop is not polling.
  SDL_AddEventWatch(&MixerAudioBackend::OnAppEvent, backend.get());
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Goes first, so that no app event reaches an object being torn down. The chunks and the music
  // are then freed while the device is still open.
  SDL_DelEventWatch(&MixerAudioBackend::OnAppEvent, this);
  if (!device_.open()) return;  // Open failed: SDL_mixer was never started
  Mix_HaltChannel(-1);
  for (int i = 0; i < channelCount(); ++i) Release(i);
  StopStream();
  device_.Close();
}

int MixerAudioBackend::OnAppEvent(void* self, SDL_Event* event) {
  auto* backend = static_cast<MixerAudioBackend*>(self);
  if (event->type == SDL_APP_WILLENTERBACKGROUND) backend->SetPaused(true);
  if (event->type == SDL_APP_DIDENTERFOREGROUND) backend->SetPaused(false);
  // SDL ignores what an event watch returns; the event reaches the queue either way.
  return 1;
}

bool MixerAudioBackend::Decode(const std::filesystem::path& file, AudioClip::Samples* out,
                               std::string* error) {
  return AudioClip::Decode(device_, file, true, out, error);
}

int MixerAudioBackend::FreeChannel() {
  for (int i = 0; i < channelCount(); ++i) {
    // Mix_Playing also counts paused channels, so a held voice does not lose its place.
    if (Mix_Playing(i) == 0) return i;
  }
  // Every channel sounds: grow rather than cut one short.
  int first = channelCount();
  int grown = Mix_AllocateChannels(first * 2);
  channels_.resize(static_cast<std::size_t>(grown));
  // Growing from 64 to 128 makes channel 64 the first new one. If the mixer allocated no more, the
  // result is -1 and Start gives up.
  return grown > first ? first : -1;
}

void MixerAudioBackend::Release(int channel) {
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  // The id is forgotten along with the channel, so a stale id held by a caller finds nothing and
  // can't reach the voice that uses the channel next.
  if (c.voice != 0) voiceChannels_.erase(c.voice);
  if (c.chunk != nullptr) Mix_FreeChunk(c.chunk);  // the wrapper only: the samples are the clip's
  c = Channel{};
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = voiceChannels_.find(voice);
  return it != voiceChannels_.end() ? it->second : -1;
}

VoiceId MixerAudioBackend::StartStream(const VoiceStart& start) {
  // The old music ends before the new file is loaded, so a load that fails leaves silence, not the
  // previous track.
  StopStream();
  Mix_Music* music = Mix_LoadMUS(start.clip->file().string().c_str());
  if (music == nullptr) {
    LogError(std::string("Sound '") + start.clip->resourcePath() +
             "' could not be played: " + Mix_GetError());
    return 0;
  }
  Mix_VolumeMusic(ToMixerVolume(start.volume));
  if (Mix_PlayMusic(music, start.loop ? -1 : 0) < 0) {
    LogError(std::string("Sound '") + start.clip->resourcePath() +
             "' could not be played: " + Mix_GetError());
    Mix_FreeMusic(music);
    return 0;
  }
  // Music started during a pause is held at once and begins to sound when SetPaused(false) resumes
  // it.
  if (paused_) Mix_PauseMusic();
  stream_ = {nextId_++, start.clip, music};
  return stream_.voice;
}

void MixerAudioBackend::StopStream() {
  if (stream_.music == nullptr) return;
  // Halted before it is freed, and the clip reference goes with the reset of stream_.
  Mix_HaltMusic();
  Mix_FreeMusic(stream_.music);
  stream_ = Stream{};
}

bool MixerAudioBackend::StreamSounding(VoiceId voice) const {
  // The id must match as well: after a new track took the stream over, the old voice counts as
  // silent although music plays.
  return voice != 0 && voice == stream_.voice && Mix_PlayingMusic() != 0;
}

VoiceId MixerAudioBackend::Start(const VoiceStart& start, double) {
  if (start.clip && start.clip->streamed()) return StartStream(start);
  // The time argument goes unused here, as in the other methods that take it: the mixer itself
  // knows what still plays.
  if (!start.clip || start.clip->pcm().empty()) return 0;  // not decoded, or silence
  int channel = FreeChannel();
  if (channel < 0) {
    LogError("No free sound channel for '" + start.clip->resourcePath() + "'.");
    return 0;
  }
  Release(channel);  // what finished there before
  const auto& pcm = start.clip->pcm();
  // The mixer only reads the samples; the clip stays alive in the channel while they play.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size()));
  if (chunk == nullptr) {
    LogError(std::string("Sound '") + start.clip->resourcePath() +
             "' could not be played: " + Mix_GetError());
    return 0;
  }
  Mix_Volume(channel, ToMixerVolume(start.volume));  // before it starts, so no sample is too loud
  if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
    LogError(std::string("Sound '") + start.clip->resourcePath() +
             "' could not be played: " + Mix_GetError());
    // No channel entry refers to the chunk yet, so Release would not free it.
    Mix_FreeChunk(chunk);
    return 0;
  }
  if (paused_) Mix_Pause(channel);
  VoiceId id = nextId_++;
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  c.voice = id;
  // This reference keeps the samples in memory while the chunk points into them, even if every
  // other owner drops the clip.
  c.clip = start.clip;
  c.chunk = chunk;
  voiceChannels_[id] = channel;
  return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (voice != 0 && voice == stream_.voice) StopStream();
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  // Halting comes before Release, which frees the chunk and drops the clip the mixer was reading
  // from.
  Mix_HaltChannel(channel);
  Release(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume, double) {
  if (StreamSounding(voice)) Mix_VolumeMusic(ToMixerVolume(volume));
  int channel = ChannelOf(voice);
  // A voice that has ended but is not yet released is skipped.
  if (channel >= 0 && Mix_Playing(channel) != 0) Mix_Volume(channel, ToMixerVolume(volume));
}

bool MixerAudioBackend::IsSounding(VoiceId voice, double) const {
  if (StreamSounding(voice)) return true;
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

std::size_t MixerAudioBackend::soundingCount(double) const {
  std::size_t count = StreamSounding(stream_.voice) ? 1u : 0u;
  for (const auto& [voice, channel] : voiceChannels_) {
    // The map may still list voices that ended since the last Update, so its size would count too
    // many.
    if (Mix_Playing(channel) != 0) ++count;
  }
  return count;
}

bool MixerAudioBackend::Holds(const AudioClip& clip) const {
  // Stays true after the sound has ended until the voice is released, because the chunk still
  // points at the clip's samples until then.
  if (stream_.clip.get() == &clip) return true;
  return std::any_of(channels_.begin(), channels_.end(),
                     [&clip](const Channel& c) { return c.clip.get() == &clip; });
}

int MixerAudioBackend::MixerVolume(VoiceId voice) const {
  // A volume of -1 asks SDL_mixer for the current value without changing it.
  if (StreamSounding(voice)) return Mix_VolumeMusic(-1);
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0 ? Mix_Volume(channel, -1) : -1;
}

void MixerAudioBackend::SetPaused(bool paused) {
  // The exchange is atomic because the event watch may call this from another thread; of two equal
  // requests only the first reaches the mixer.
  if (paused_.exchange(paused) == paused) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void MixerAudioBackend::Update(double) {
  // Drops the clip references of voices that have ended, after which Holds no longer reports those
  // clips unless another voice uses them.
  if (stream_.music != nullptr && Mix_PlayingMusic() == 0) StopStream();
  for (int i = 0; i < channelCount(); ++i) {
    if (channels_[static_cast<std::size_t>(i)].voice != 0 && Mix_Playing(i) == 0) Release(i);
  }
}

}  // namespace engine
