#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "persistence/AudioDataList.h"

class SOData_AudioData;
namespace engine {
class Task;
}

// Plays every named sound of the game: one player per sound-effect list ("Audio_" + list name)
// and one shared, looping music player ("Audio_BGM"), made as its children when it is enabled.
// Volumes and mute switches per kind live in memory only: every launch starts at 1.0, unmuted.
class AudioSystemManager : public engine::Component {
 public:
  // The screens that play the table's sounds; the court plays on the table's screen. The table
  // near a court or its meal's end (TableNearItsEnd) plays the court's and the end panels' too.
  enum class SoundScreen { Menu, Table, TableNearItsEnd };

  SOData_AudioData* audioDatas = nullptr;        // the audio table, set on the scene
  std::deque<AudioDataList>* sfxList = nullptr;  // the table's lists, taken when enabled
  std::deque<AudioDataList>* bgmList = nullptr;
  engine::Ref<engine::AudioSource> audio_RandomBGM;  // player of the random playlist, set on the scene
  std::vector<AudioData> randomBgmList;
  int lastBGMIndex = -1;
  std::string bgmName;  // clip name of the random track now playing
  // What a player object is made from; it should carry an AudioSource.
  engine::Prefab audioPlayerPrefab{"AudioPlayer", [](engine::GameObject& o) {
                                     o.AddComponent<engine::AudioSource>().playOnAwake = false;
                                   }};

  float CurrentVolume_SFX() const { return currentVolume_SFX_; }
  bool IsSoundOff_SFX() const { return isSoundOff_SFX_; }
  float CurrentVolume_BGM() const { return currentVolume_BGM_; }
  bool IsSoundOff_BGM() const { return isSoundOff_BGM_; }

  // The clips of the table `screen` plays, those it may need first first. The menu: the music and
  // the UI list (its buttons, the language switch, the cheers). The table: the eating sounds,
  // every other effect list but the UI list and the court's and end panels' lists, the UI list's
  // general button sound (the table's own buttons) and the music. Near its end: the table's and
  // the court's ("SFX_法庭", "SFX_QTE") and end panels' ("SFX_游戏胜利", "SFX_游戏失败") lists.
  static std::vector<std::shared_ptr<engine::AudioClip>> ScreenSounds(const SOData_AudioData& table,
                                                                      SoundScreen screen);
  // What a screen calls as it opens: its sounds are decoded ahead on the sound system's decoding
  // thread, and every other decoded clip lets its samples go once no voice plays it.
  void DecodeAheadFor(SoundScreen screen) const;

  void Awake() override;
  void OnEnable() override;

  // Plays the named effect once; one-shots on one player overlap.
  void PlaySFX(const std::string& sfxListName, const std::string& sfxName);
  // (Re)starts the music with the named clip, from its beginning.
  void PlayBGM(const std::string& bgmListName, const std::string& bgmName);
  // Sets a kind's volume and its players' volume: an effect then sounds at v × v.
  void SetSFX_Volume(float sfxVolume);
  void SetBGM_Volume(float sfxVolume);
  // Toggles a kind's mute switch; muted players go on playing silently.
  void SetSFX_IsSoundOff();
  void SetBGM_IsSoundOff();

  void Initialize_SFX();
  void Initialize_BGM();
  void SetAudioPlayer_SFX();
  void SetAudioPlayer_BGM();

  // Starts an endless playlist on audio_RandomBGM that never plays one track twice in a row.
  void PlayRandomBGM(std::vector<AudioData> audioData);
  engine::Task PlayNextRandomBGM();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  // The first clip of that name in the first list of that name that has it; null on a miss.
  static std::pair<AudioDataList*, const AudioData*> FindClip(std::deque<AudioDataList>* lists,
                                                              const std::string& listName,
                                                              const std::string& clipName);
  engine::AudioSource* MakePlayer(const std::string& objectName);

  float currentVolume_SFX_ = 1.0f;
  bool isSoundOff_SFX_ = false;
  float currentVolume_BGM_ = 1.0f;
  bool isSoundOff_BGM_ = false;
  engine::Ref<engine::AudioSource> bgmPlayer_;
};
