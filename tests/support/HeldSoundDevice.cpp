#include "support/HeldSoundDevice.h"

#include <SDL.h>

namespace testing_support {
namespace {

// The mixer opens one playback device of its own; SDL numbers opened devices from 2 (1 is kept
// for the old single-device calls) and reports unknown numbers as stopped.
constexpr SDL_AudioDeviceID kLastDeviceTried = 64;

}  // namespace

HeldSoundDevice::HeldSoundDevice() {
  for (SDL_AudioDeviceID id = 1; id <= kLastDeviceTried; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
      SDL_PauseAudioDevice(id, 1);
      device_ = id;
      return;
    }
  }
}

HeldSoundDevice::~HeldSoundDevice() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

}  // namespace testing_support
