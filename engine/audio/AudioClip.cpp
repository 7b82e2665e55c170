#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, std::vector<std::uint8_t> pcm, long long frames, int frequency,
                     int channels)
    : resourcePath_(std::move(resourcePath)),
      pcm_(std::move(pcm)),
      frames_(frames),
      frequency_(frequency),
      channels_(channels) {}

namespace {
std::shared_ptr<AudioClip> LoadThroughSystem(const std::string& resourcePath, bool reportMissing) {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) {
    LogError("No AudioSystem module is running; the sound '" + resourcePath + "' is not loaded.");
    return nullptr;
  }
  return audio->LoadClip(resourcePath, reportMissing);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  return LoadThroughSystem(resourcePath, true);
}

std::shared_ptr<AudioClip> AudioClip::LoadIfPresent(const std::string& resourcePath) {
  return LoadThroughSystem(resourcePath, false);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const MixerDevice& device, const std::filesystem::path& file,
                                             std::string resourcePath, bool keepSamples, std::string* error) {
  if (!device.open()) {
    if (error != nullptr) *error = "the sound device is not open";
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (chunk == nullptr) {
    if (error != nullptr) *error = Mix_GetError();
    return nullptr;
  }
  long long frames = static_cast<long long>(chunk->alen) / device.frameBytes();
  std::vector<std::uint8_t> pcm;
  if (keepSamples) pcm.assign(chunk->abuf, chunk->abuf + chunk->alen);
  Mix_FreeChunk(chunk);
  return std::make_shared<AudioClip>(std::move(resourcePath), std::move(pcm), frames, device.frequency(),
                                     device.channels());
}

std::string AudioClip::name() const { return std::filesystem::path(resourcePath_).stem().string(); }

}  // namespace engine
