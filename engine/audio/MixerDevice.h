#pragma once

#include <string>

namespace engine {

// SDL audio with SDL_mixer on top: opened by both audio backends, since SDL_mixer decodes WAV
// and OGG files only into the format of an open device. Output: 44.1 kHz, 16-bit, stereo, in
// the smallest chunk the device opens with, of 256, 512 and 1024 samples (5.8, 11.6 and 23 ms),
// so a tap is heard at once.
class MixerDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChunkSamples[] = {256, 512, 1024};

  MixerDevice() = default;
  ~MixerDevice() { Close(); }
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // `driver`: an SDL audio driver name ("dummy" plays nothing), or null for SDL's own choice
  // (which honours $SDL_AUDIODRIVER). False, with `error` filled, when no device opens.
  bool Open(const char* driver, std::string* error);
  void Close();

  bool open() const { return open_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Bytes of one sample frame (all channels).
  int frameBytes() const { return frameBytes_; }
  const std::string& driver() const { return driverName_; }
  // The chunk the device opened with, in sample frames.
  int chunkSamples() const { return chunkSamples_; }
  // The mean time between two mixing callbacks as measured while open, in seconds (what a
  // sound started now may wait before it is mixed); 0 until two callbacks ran.
  double measuredCallbackPeriod() const;

 private:
  bool open_ = false;
  bool sdlAudio_ = false;
  int frequency_ = 0;
  int channels_ = 0;
  int frameBytes_ = 0;
  int chunkSamples_ = 0;
  std::string driverName_;
};

}  // namespace engine
