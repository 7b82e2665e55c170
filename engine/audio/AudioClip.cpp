/*
 * Decodes sound files through SDL_mixer and guards each clip's samples with a small state machine.
 * Prepare takes a clip from Waiting through Decoding to Ready or Failed, and LetGoOfSamples takes
 * it from Ready back to Waiting; the mutex and condition variable let one thread decode while
 * others wait for its result. Loading, and asking for a length, go through the current
 * AudioSystem, so without one a load gives null and an undecoded clip reports 0 frames.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)) {}

// file_ stays empty here, which is how LetGoOfSamples knows that these samples could not be
// decoded again.
AudioClip::AudioClip(std::string resourcePath, std::vector<std::uint8_t> pcm, long long frames, int frequency,
                     int channels)
    : resourcePath_(std::move(resourcePath)),
      samples_{std::move(pcm), frames, frequency, channels},
      state_(State::Ready) {}

namespace {
std::shared_ptr<AudioClip> LoadThroughSystem(const std::string& resourcePath, bool reportMissing) {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) {
    LogError("No AudioSystem module is running; the sound '" + resourcePath + "' is not loaded.");
    return nullptr;
  }
  return audio->LoadClip(resourcePath, reportMissing);
}

// pcm() returns a reference, so the empty case needs a vector that outlives the call.
const std::vector<std::uint8_t>& NoSamples() {
  static const std::vector<std::uint8_t> none;
  return none;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  return LoadThroughSystem(resourcePath, true);
}

std::shared_ptr<AudioClip> AudioClip::LoadIfPresent(const std::string& resourcePath) {
  return LoadThroughSystem(resourcePath, false);
}

bool AudioClip::Decode(const MixerDevice& device, const std::filesystem::path& file, bool keepSamples,
                       Samples* out, std::string* error) {
  if (!device.open()) {
    if (error != nullptr) *error = "the sound device is not open";
    return false;
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // When the size can't be read, the file takes the whole-decode path below, which reports the
  // failure if it can't be opened either.
  if (!ec && size >= kStreamedFromBytes) {
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (music == nullptr) {
      if (error != nullptr) *error = Mix_GetError();
      return false;
    }
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (seconds > 0.0) {
      out->pcm.clear();
      // The length is counted in frames at the device's rate: 2.5 seconds at 44100 Hz gives
      // 110250.
      out->frames = std::llround(seconds * device.frequency());
      out->frequency = device.frequency();
      out->channels = device.channels();
      out->streamed = true;
      return true;
    }
    // A format that does not say its length is decoded whole after all.
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (chunk == nullptr) {
    if (error != nullptr) *error = Mix_GetError();
    return false;
  }
  // Mix_LoadWAV has already converted the sound to the device's format, so alen is in device
  // bytes: with 4-byte frames, 176400 bytes make 44100 frames.
  out->frames = static_cast<long long>(chunk->alen) / device.frameBytes();
  out->pcm.clear();
  if (keepSamples) out->pcm.assign(chunk->abuf, chunk->abuf + chunk->alen);
  out->frequency = device.frequency();
  out->channels = device.channels();
  Mix_FreeChunk(chunk);
  return true;
}

bool AudioClip::Prepare(AudioBackend& backend) const {
  // Every play asks: a clip decoded already answers without taking the lock (its samples were
  // written before the state said Ready).
  if (state() == State::Ready) return true;
  std::unique_lock lock(mutex_);
  decodedSignal_.wait(lock, [this] { return state_.load() != State::Decoding; });
  if (state_.load() == State::Ready) return true;
  // Failed is final: nothing moves a clip out of it, so a bad file is not read again at each play.
  if (state_.load() == State::Failed) return false;
  // Claims the decode while the lock is still held, so no second thread starts one. The slow file
  // work then runs unlocked, and a LetGoOfSamples call meanwhile returns false at once instead of
  // blocking.
  state_.store(State::Decoding);
  lock.unlock();
  Samples samples;
  std::string error;
  bool ok = backend.Decode(file_, &samples, &error);
  lock.lock();
  if (ok) {
    samples_ = std::move(samples);
  } else {
    error_ = error.empty() ? std::string("unknown error") : error;
  }
  state_.store(ok ? State::Ready : State::Failed, std::memory_order_release);
  decodedSignal_.notify_all();
  return ok;
}

bool AudioClip::LetGoOfSamples() const {
  std::lock_guard lock(mutex_);
  if (state_.load() != State::Ready || file_.empty() || samples_.pcm.empty()) return false;
  // The state leaves Ready before the samples are cleared, so a pcm() call that comes after it
  // gets the empty vector.
  state_.store(State::Waiting, std::memory_order_release);
  samples_ = Samples{};
  return true;
}

void AudioClip::EnsureDecoded() const {
  if (state() == State::Ready || state() == State::Failed) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->Prepare(*this);
}

std::string AudioClip::error() const {
  if (state() != State::Failed) return {};
  std::lock_guard lock(mutex_);
  return error_;
}

float AudioClip::length() const {
  // Must come before the frequency is read: frames() may trigger the decode, and frequency() gives
  // 0 until that is done.
  long long count = frames();
  int frequency = this->frequency();
  return frequency > 0 ? static_cast<float>(static_cast<double>(count) / frequency) : 0.0f;
}

long long AudioClip::frames() const {
  EnsureDecoded();
  return decoded() ? samples_.frames : 0;
}

// Unlike frames(), this never starts a decode, so decodedBytes() can measure a clip without
// loading it.
const std::vector<std::uint8_t>& AudioClip::pcm() const { return decoded() ? samples_.pcm : NoSamples(); }

std::string AudioClip::name() const { return std::filesystem::path(resourcePath_).stem().string(); }

}  // namespace engine
