#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// One clip of a sound list.
struct AudioData {
  std::int32_t id = 0;                           // the clip's number in the audio table
  std::string audioCliName;                      // the key callers use
  std::shared_ptr<engine::AudioClip> audioClip;  // null when the file was missing
  float volume = 1.0f;                           // the clip's own volume; only the random music uses it
};
