/*
 * Turns the audio CSV into two deques of named clip lists, one per kind, loading each clip as its
 * row is read. Import finds a row's list through a temporary index of pointers, whereas
 * GetOrCreateAudioDataList searches the deque itself.
 */
#include "persistence/SOData_AudioData.h"

#include <unordered_map>

#include "engine/assets/CsvTableImport.h"
#include "engine/core/Log.h"

// The reference stays good while further lists are appended, but not after Import clears the
// deques.
AudioDataList& SOData_AudioData::GetOrCreateAudioDataList(AudioType audioType,
                                                          const std::string& audioListName) {
  auto& lists = audioType == AudioType::BGM ? bgmDataLists : sfxDataLists;
  for (auto& list : lists) {
    if (list.audioListName == audioListName) return list;
  }
  lists.push_back(AudioDataList{.audioListName = audioListName, .audioType = audioType});
  return lists.back();
}

// Without a CSV the present lists are kept and the result is still true. After an error the rows
// read so far remain.
bool SOData_AudioData::Import() {
  const engine::TextAsset* text = csv();
  if (text == nullptr) return true;
  bgmDataLists.clear();
  sfxDataLists.clear();
  std::unordered_map<std::string, AudioDataList*> bgmIndex;
  std::unordered_map<std::string, AudioDataList*> sfxIndex;
  auto lines = engine::CsvDialect::Lines(text->text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (engine::CsvDialect::IsBlankLine(lines[i])) continue;
    auto fields = engine::CsvDialect::Fields(lines[i]);
    if (fields.size() < 5) continue;
    for (auto& f : fields) f = engine::CsvDialect::Trim(f);
    engine::CsvRecordReader reader(fields);
    AudioData clip;
    clip.id = reader.Int(0, "id");
    auto kind = reader.Member<AudioType>(1, "kind", kAudioTypeNames);
    std::string listName(fields[2]);
    clip.audioCliName = std::string(fields[3]);
    clip.volume = reader.Float(4, "volume");
    if (!reader.ok()) return engine::CsvTableImport::Fail(*text, static_cast<int>(i) + 1, reader.error());

    std::string kindName(kAudioTypeNames[static_cast<int>(kind)]);
    std::string path = "MC/" + kindName + "/" + listName + "/" + clip.audioCliName;
    clip.audioClip = engine::AudioClip::LoadIfPresent(path);
    // The clip is still added, with a null audioClip, so a lookup by name finds it.
    if (!clip.audioClip) {
      engine::LogWarning("Failed to load AudioClip: " + path + ". ID: " + std::to_string(clip.id) + ", Type" +
                         kindName + ",ListName: " + listName + ", ClipName: " + clip.audioCliName);
    }
    // Each list found by name in one step (the deque never moves a list it holds).
    auto& index = kind == AudioType::BGM ? bgmIndex : sfxIndex;
    // Only the first row of a list gets added = true and creates it; later rows reuse the stored
    // pointer.
    auto [slot, added] = index.emplace(listName, nullptr);
    if (added) {
      auto& lists = kind == AudioType::BGM ? bgmDataLists : sfxDataLists;
      lists.push_back(AudioDataList{.audioListName = listName, .audioType = kind});
      slot->second = &lists.back();
    }
    slot->second->audioDataList.push_back(std::move(clip));
  }
  return true;
}
