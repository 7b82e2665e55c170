#pragma once

#include <deque>
#include <string>

#include "engine/assets/CsvDataAsset.h"
#include "persistence/AudioDataList.h"

// The audio table: id, kind ("SFX"/"BGM"), list name, clip name, volume. Each clip is loaded from
// the resource path "MC/{kind}/{list}/{clip}". Lists keep the order of their first clip in the
// table, clips keep table order within their list. The lists are shared: the audio manager
// stores its players on these very objects (a deque, so a new list never moves the others).
class SOData_AudioData : public engine::CsvDataAsset {
 public:
  using engine::CsvDataAsset::CsvDataAsset;

  std::deque<AudioDataList> bgmDataLists;
  std::deque<AudioDataList> sfxDataLists;

  // The list of that kind and name, made empty and appended when there is none yet.
  AudioDataList& GetOrCreateAudioDataList(AudioType audioType, const std::string& audioListName);
  // Rebuilds both lists from the CSV text. Blank and short lines are skipped silently; a number
  // or kind that does not parse stops the import with an error.
  bool Import();
};
