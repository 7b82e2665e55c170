#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "persistence/AudioData.h"
#include "persistence/AudioType.h"

// A named list of clips of one kind, and the player the audio manager gave it.
struct AudioDataList {
  std::string audioListName;
  AudioType audioType = AudioType::SFX;
  std::vector<AudioData> audioDataList;    // in table order
  engine::Ref<engine::AudioSource> audio;  // set at run time; null when no player was made
};
