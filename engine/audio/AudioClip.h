#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MixerDevice;

// A decoded sound (WAV or OGG), known by its resource path under assets/ ("MC/SFX/SFX_UI/click",
// no extension needed). Clips are shared: loading the same path again returns the same clip, so
// each file is decoded once per run.
class AudioClip {
 public:
  AudioClip(std::string resourcePath, std::vector<std::uint8_t> pcm, long long frames, int frequency,
            int channels);

  // The clip at a resource path, through the running engine's AudioSystem; null (with a message
  // in the log) when there is no such file or it can't be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // The same, but a missing file is only null: the caller writes its own message.
  static std::shared_ptr<AudioClip> LoadIfPresent(const std::string& resourcePath);
  // Decodes a file into the open device's format; `keepSamples` false keeps only the length
  // (enough for a backend that plays nothing). Null with `error` set on failure.
  static std::shared_ptr<AudioClip> Decode(const MixerDevice& device, const std::filesystem::path& file,
                                           std::string resourcePath, bool keepSamples, std::string* error);

  const std::string& resourcePath() const { return resourcePath_; }
  // The file name without folders and extension ("click").
  std::string name() const;
  // Seconds.
  float length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
  }
  long long frames() const { return frames_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Interleaved samples in the device's format; empty when decoded for the length only.
  const std::vector<std::uint8_t>& pcm() const { return pcm_; }

 private:
  std::string resourcePath_;
  std::vector<std::uint8_t> pcm_;
  long long frames_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
