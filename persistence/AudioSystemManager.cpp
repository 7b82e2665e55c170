/*
 * Plays named clips through AudioSources that it instantiates as children. Enabling takes the
 * lists of the audio table and stores a player on each of them; playing, volume and mute changes
 * later reach the players through those lists, so they are heard only once enabling has run. Every
 * music list holds the same player, while each effect list gets its own. The random playlist runs
 * apart from this as a coroutine, on its own source and at each track's own volume. ScreenSounds
 * uses the same table to order the clips that a screen wants decoded ahead.
 */
#include "persistence/AudioSystemManager.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "persistence/SOData_AudioData.h"

namespace {
constexpr const char* kNoPlayer = "No AudioSource component found on the instantiated audio player!";
// The menu's own effects; of them the table's buttons play only the general one.
constexpr const char* kUiList = "SFX_UI";
constexpr const char* kButtonClip = "SFX_按钮通用";
// The first sounds of a meal: the start call and the bites.
constexpr const char* kEatingList = "SFX_吃饭";
// What only a court or the meal's end plays: decoded once one of them comes near.
constexpr std::array<const char*, 4> kNearTheEndLists{"SFX_法庭", "SFX_QTE", "SFX_游戏胜利", "SFX_游戏失败"};

// Compares whole names. A list that is absent from kNearTheEndLists counts as an ordinary table
// list, so a new list for the court or an end panel must be added there to be held back.
bool NearTheEnd(const std::string& listName) {
  return std::find(kNearTheEndLists.begin(), kNearTheEndLists.end(), listName) != kNearTheEndLists.end();
}

// Appends in table order and leaves out clips whose file was missing, so the result holds no null
// pointers.
void AddList(const AudioDataList& list, std::vector<std::shared_ptr<engine::AudioClip>>* clips) {
  for (const AudioData& clip : list.audioDataList) {
    if (clip.audioClip) clips->push_back(clip.audioClip);
  }
}
}  // namespace

// The order of the result is the order of need, which is why the table is walked several times:
// each pass appends one group behind the more urgent ones. Merging the passes would give plain
// table order.
std::vector<std::shared_ptr<engine::AudioClip>> AudioSystemManager::ScreenSounds(
    const SOData_AudioData& table, SoundScreen screen) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  if (screen == SoundScreen::Menu) {
    for (const AudioDataList& list : table.bgmDataLists) AddList(list, &clips);
    for (const AudioDataList& list : table.sfxDataLists) {
      if (list.audioListName == kUiList) AddList(list, &clips);
    }
    return clips;
  }
  for (const AudioDataList& list : table.sfxDataLists) {
    if (list.audioListName == kEatingList) AddList(list, &clips);
  }
  const bool nearItsEnd = screen == SoundScreen::TableNearItsEnd;
  // The eating list is left out because it was added above, and the UI list because just one of
  // its clips is wanted below. "SFX_QTE", for example, is skipped for Table and taken for
  // TableNearItsEnd.
  for (const AudioDataList& list : table.sfxDataLists) {
    if (list.audioListName != kEatingList && list.audioListName != kUiList &&
        (nearItsEnd || !NearTheEnd(list.audioListName)))
      AddList(list, &clips);
  }
  for (const AudioDataList& list : table.sfxDataLists) {
    if (list.audioListName != kUiList) continue;
    for (const AudioData& clip : list.audioDataList) {
      if (clip.audioCliName == kButtonClip && clip.audioClip) clips.push_back(clip.audioClip);
    }
  }
  for (const AudioDataList& list : table.bgmDataLists) AddList(list, &clips);
  return clips;
}

// Without a sound system or a table it returns before the call, so the choice made by an earlier
// screen stays in force.
void AudioSystemManager::DecodeAheadFor(SoundScreen screen) const {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (audio == nullptr || audioDatas == nullptr) return;
  audio->DecodeAheadOnly(ScreenSounds(*audioDatas, screen));
}

void AudioSystemManager::Awake() {
  currentVolume_SFX_ = 1.0f;
  currentVolume_BGM_ = 1.0f;
}

// The players are written onto the table's own lists, not onto copies. The table must therefore be
// imported first: a list added later has no player and stays silent, and a new import clears the
// lists together with their players.
void AudioSystemManager::OnEnable() {
  Initialize_BGM();
  Initialize_SFX();
}

// Renames a copy of the prefab, so the template keeps its name for the next player. Returns null
// when the instantiated object carries no AudioSource; callers must check.
engine::AudioSource* AudioSystemManager::MakePlayer(const std::string& objectName) {
  engine::Prefab prefab = audioPlayerPrefab;
  prefab.name = objectName;
  engine::GameObject& player = engine::Instantiate(prefab, &gameObject());
  return player.GetComponent<engine::AudioSource>();
}

void AudioSystemManager::Initialize_BGM() {
  bgmList = audioDatas != nullptr ? &audioDatas->bgmDataLists : nullptr;
  engine::AudioSource* player = MakePlayer("Audio_BGM");
  if (player == nullptr) {
    engine::LogError(kNoPlayer);
    return;
  }
  // PlayBGM only sets a clip and starts it, so this flag is what keeps the music repeating until
  // another clip replaces it.
  player->loop = true;
  bgmPlayer_ = engine::Ref<engine::AudioSource>(player);
  SetAudioPlayer_BGM();
}

// As the lists share one player, starting a clip from any music list replaces the one that is
// playing.
void AudioSystemManager::SetAudioPlayer_BGM() {
  if (bgmList == nullptr) return;
  for (auto& list : *bgmList) list.audio = bgmPlayer_;
}

void AudioSystemManager::Initialize_SFX() {
  sfxList = audioDatas != nullptr ? &audioDatas->sfxDataLists : nullptr;
  SetAudioPlayer_SFX();
}

// A separate player per list lets volume and mute be set list by list through list.audio. The list
// "SFX_QTE", for example, gets the object "Audio_SFX_QTE".
void AudioSystemManager::SetAudioPlayer_SFX() {
  if (sfxList == nullptr) return;
  for (auto& list : *sfxList) {
    engine::AudioSource* player = MakePlayer("Audio_" + list.audioListName);
    if (player == nullptr) {
      engine::LogError(kNoPlayer);
      continue;  // this list stays silent; the others are still served
    }
    list.audio = engine::Ref<engine::AudioSource>(player);
  }
}

// A list with the right name but without the clip does not end the search; a later list of the
// same name is tried too. The pointers lead into the table itself and hold only until its lists
// are rebuilt.
std::pair<AudioDataList*, const AudioData*> AudioSystemManager::FindClip(std::deque<AudioDataList>* lists,
                                                                         const std::string& listName,
                                                                         const std::string& clipName) {
  if (lists == nullptr) return {nullptr, nullptr};
  for (auto& list : *lists) {
    if (list.audioListName != listName) continue;
    for (const auto& clip : list.audioDataList) {
      if (clip.audioCliName == clipName) return {&list, &clip};
    }
  }
  return {nullptr, nullptr};
}

// An unknown name is logged, but a known clip without a loaded file or without a player is passed
// over silently; both were already logged at import or when the players were made.
void AudioSystemManager::PlaySFX(const std::string& sfxListName, const std::string& sfxName) {
  auto [list, clip] = FindClip(sfxList, sfxListName, sfxName);
  if (clip == nullptr) {
    engine::LogWarning("No AudioData found with name: " + sfxName);
    return;
  }
  if (engine::AudioSource* player = list->audio.get(); player != nullptr && clip->audioClip) {
    // The volume given here scales the player's own volume. After SetSFX_Volume(0.5) the effect
    // sounds at 0.5 × 0.5 = 0.25.
    player->PlayOneShot(clip->audioClip, currentVolume_SFX_);
  }
}

// Applies the stored volume at each start, since the player may have been made after the volume
// was set. The mute switch is not touched here; the player keeps the state it was last given.
void AudioSystemManager::PlayBGM(const std::string& bgmListName, const std::string& bgmName_) {
  auto [list, clip] = FindClip(bgmList, bgmListName, bgmName_);
  if (clip == nullptr) {
    engine::LogWarning("No AudioData found with name: " + bgmName_);
    return;
  }
  if (engine::AudioSource* player = list->audio.get(); player != nullptr && clip->audioClip) {
    player->clip = clip->audioClip;
    player->SetVolume(currentVolume_BGM_);
    player->Play();
  }
}

// The value is stored before the list check, so a volume set while there are no lists still counts
// for later effects.
void AudioSystemManager::SetSFX_Volume(float sfxVolume) {
  currentVolume_SFX_ = sfxVolume;
  if (sfxList == nullptr) return;
  for (auto& list : *sfxList) {
    if (auto* player = list.audio.get()) player->SetVolume(sfxVolume);
  }
}

void AudioSystemManager::SetBGM_Volume(float sfxVolume) {
  currentVolume_BGM_ = sfxVolume;
  if (bgmList == nullptr) return;
  for (auto& list : *bgmList) {
    if (auto* player = list.audio.get()) player->SetVolume(sfxVolume);
  }
}

void AudioSystemManager::SetSFX_IsSoundOff() {
  isSoundOff_SFX_ = !isSoundOff_SFX_;
  if (sfxList == nullptr) return;
  for (auto& list : *sfxList) {
    if (auto* player = list.audio.get()) player->SetMute(isSoundOff_SFX_);
  }
}

// Flips the stored flag once and then gives every list that same value. Flipping the player inside
// the loop would go wrong, because the lists share it: with two lists it would end up as it began.
void AudioSystemManager::SetBGM_IsSoundOff() {
  isSoundOff_BGM_ = !isSoundOff_BGM_;
  if (bgmList == nullptr) return;
  for (auto& list : *bgmList) {
    if (auto* player = list.audio.get()) player->SetMute(isSoundOff_BGM_);
  }
}

// The coroutine reads randomBgmList afresh on each round, so an empty list passed here ends a
// running playlist once its current wait is over.
void AudioSystemManager::PlayRandomBGM(std::vector<AudioData> audioData) {
  randomBgmList = std::move(audioData);
  StartCoroutine(PlayNextRandomBGM());
}

engine::Task AudioSystemManager::PlayNextRandomBGM() {
  // An empty playlist has nothing to play; a single track simply repeats.
  while (!randomBgmList.empty()) {
    int count = static_cast<int>(randomBgmList.size());
    // Draws again while the result equals the last track: with three tracks and lastBGMIndex 1, a
    // 1 is rejected until 0 or 2 comes. The count > 1 test keeps a lone track from redrawing
    // forever, and the initial -1 matches no index, so the first draw always stands.
    int index = engine::Random::Range(0, count);
    while (count > 1 && index == lastBGMIndex) index = engine::Random::Range(0, count);
    lastBGMIndex = index;
    // This reference points into randomBgmList, which PlayRandomBGM may replace during the wait
    // below. Everything needed from the track must be read before the co_await.
    const AudioData& track = randomBgmList[static_cast<std::size_t>(index)];
    float length = track.audioClip ? track.audioClip->length() : 0.0f;
    bgmName = track.audioCliName;
    if (engine::AudioSource* player = audio_RandomBGM.get()) {
      player->clip = track.audioClip;
      player->SetVolume(track.volume);
      player->Play();
    }
    co_await engine::Delay(length);
  }
}

void AudioSystemManager::Inspect(engine::Inspector& inspector) const {
  inspector("CurrentVolume_SFX", currentVolume_SFX_);
  inspector("IsSoundOff_SFX", isSoundOff_SFX_);
  inspector("CurrentVolume_BGM", currentVolume_BGM_);
  inspector("IsSoundOff_BGM", isSoundOff_BGM_);
  inspector("bgmName", bgmName);
}
