/*
 * Runs the menu scene from two engine callbacks and the listeners they install. Awake finds the
 * quit button and the level widgets by scene path; Start reads the saved progress, binds clicks
 * and sliders and paints the texts and mute marks, so it needs the references Awake has filled.
 * The language flag and the chosen level name live in DataManager rather than here, and handlers
 * look the managers up again when they run. Widgets and managers are tested before use, so a
 * missing one costs its own feature and leaves the rest working.
 */
#include "screens/MianMenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "session/DataManager.h"
#include "session/UILanguageSOData.h"

namespace {

constexpr const char* kScene = "主界面";
constexpr const char* kLevelPanel = "Canvas/LevelPanel";
constexpr const char* kStartPage = "Canvas/Button";

// For "简单" this gives Canvas/LevelPanel/Button_Level/Button_简单; callers append "/Button" or
// "/Mask" to reach a child of that entry.
std::string LevelEntryPath(const std::string& levelName) {
  return std::string("Canvas/LevelPanel/Button_Level/Button_") + levelName;
}

// A path that finds no object gives an empty reference, which the code using the widget tests for,
// so a renamed scene object shows up as a dead widget and not as a crash.
template <class T>
engine::Ref<T> Bind(const engine::GameObject& root, const std::string& path) {
  engine::GameObject* object = root.FindChild(path);
  if (object == nullptr) return {};
  return engine::Ref<T>(object->GetComponent<T>());
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Either flag is enough, so a completed level stays open even when its unlocked flag is not set. A
// missing archive or a name without an entry counts as locked.
bool Playable(System_ArchiveData_MapData* archive, const std::string& name) {
  if (archive == nullptr) return false;
  auto entry = archive->GetData_MapDataByName(name);
  return entry && (entry->isUnlocked || entry->isComplete);
}

// Looked up on each call, so the slider and mute handlers keep no pointer to the audio manager and
// simply do nothing while there is none.
AudioSystemManager* MenuAudio() {
  DataManager* data = DataManager::Instance();
  return data != nullptr ? data->AudioSystemManager : nullptr;
}

}  // namespace

// Returns pointers to the members, not copies, so that Awake can assign through them. The order
// here and in LevelTexts must match kLevelNames, because the loops pair names and widgets by
// index: index 2 is "猎奇" in all three.
std::array<engine::Ref<engine::Button>*, 6> MianMenuManager::LevelButtons() {
  return {&_button简单, &_button常规, &_button猎奇, &_button疯狂, &_button炼狱, &_button登仙};
}

std::array<engine::Ref<engine::Text>*, 6> MianMenuManager::LevelTexts() {
  return {&_buttonText简单, &_buttonText常规, &_buttonText猎奇,
          &_buttonText疯狂, &_buttonText炼狱, &_buttonText登仙};
}

void MianMenuManager::Awake() {
  const engine::GameObject& root = gameObject();
  _exitGameButton = Bind<engine::Button>(root, "Canvas/Button/2/Exit/Button_Exit");
  auto buttons = LevelButtons();
  auto texts = LevelTexts();
  for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
    // The caption is a child of the button: for "常规" the two paths end in Button_常规/Button and
    // Button_常规/Button/Text.
    std::string path = LevelEntryPath(kLevelNames[i]) + "/Button";
    *buttons[i] = Bind<engine::Button>(root, path);
    *texts[i] = Bind<engine::Text>(root, path + "/Text");
  }
}

void MianMenuManager::Start() {
  DataManager* data = DataManager::Instance();
  SetLevelMap();

  if (_exitGameButton) {
    _exitGameButton->onClick.AddListener([] { engine::Engine::Get().RequestQuit(); });
  }
  auto buttons = LevelButtons();
  for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
    if (!*buttons[i]) continue;
    // The handler runs long after this loop has ended, so it captures its own copy of the name.
    std::string name = kLevelNames[i];
    (*buttons[i])->onClick.AddListener([this, name] { OnLevelButton(name); });
  }
  if (_buttonLanguageL) _buttonLanguageL->onClick.AddListener([this] { OnLanguageButton(); });
  if (_buttonLanguageR) _buttonLanguageR->onClick.AddListener([this] { OnLanguageButton(); });

  ChangeLanguage();

  // With IsSelectPanel set the scene opens on the level list instead of the start page. The flag
  // is only read here and keeps its value.
  if (data != nullptr && data->IsSelectPanel) {
    if (engine::GameObject* list = gameObject().FindChild(kLevelPanel)) list->SetActive(true);
    if (engine::GameObject* start = gameObject().FindChild(kStartPage)) start->SetActive(false);
  }
  // The last level's entry appears as a whole once it is playable; otherwise it stays as the scene
  // has it, since nothing here switches it off.
  if (Playable(data != nullptr ? data->System_ArchiveData_MapData : nullptr, "登仙"))
    SetShown(lastLevelEntry, true);

  AudioSystemManager* audio = MenuAudio();
  if (audio != nullptr) {
    // Shown before the handlers are bound, so showing them changes no volume.
    if (_sliderSFX) _sliderSFX->SetValue(audio->CurrentVolume_SFX());
    if (_sliderBGM) _sliderBGM->SetValue(audio->CurrentVolume_BGM());
  }
  if (_sliderSFX) {
    _sliderSFX->onValueChanged.AddListener([](float v) {
      if (AudioSystemManager* a = MenuAudio()) a->SetSFX_Volume(v);
    });
  }
  if (_sliderBGM) {
    _sliderBGM->onValueChanged.AddListener([](float v) {
      if (AudioSystemManager* a = MenuAudio()) a->SetBGM_Volume(v);
    });
  }
  if (_buttonSFX) {
    // The marks are redrawn from the audio manager's state after the call, so they show what it
    // reports and not a second copy of the setting kept here.
    _buttonSFX->onClick.AddListener([this] {
      if (AudioSystemManager* a = MenuAudio()) a->SetSFX_IsSoundOff();
      ShowMuteMarks();
    });
  }
  if (_buttonBGM) {
    _buttonBGM->onClick.AddListener([this] {
      if (AudioSystemManager* a = MenuAudio()) a->SetBGM_IsSoundOff();
      ShowMuteMarks();
    });
  }
  ShowMuteMarks();
  if (audio != nullptr) {
    audio->DecodeAheadFor(AudioSystemManager::SoundScreen::Menu);  // a meal's sounds go
    audio->PlayBGM("BGM_游戏中", "BGM_游戏中");
  }
}

// Sets each mark both on and off from the reported state, so it can be called at any time and any
// number of times. Without an audio manager the marks keep the state they had.
void MianMenuManager::ShowMuteMarks() {
  AudioSystemManager* audio = MenuAudio();
  if (audio == nullptr) return;
  if (_buttonSFXOffImage) _buttonSFXOffImage->gameObject().SetActive(audio->IsSoundOff_SFX());
  if (_buttonBGMOffImage) _buttonBGMOffImage->gameObject().SetActive(audio->IsSoundOff_BGM());
}

// Masks are only lifted, never put back, so the scene has to start with them showing for locked
// levels to look locked. With no archive none is lifted.
void MianMenuManager::SetLevelMap() {
  DataManager* data = DataManager::Instance();
  System_ArchiveData_MapData* archive = data != nullptr ? data->System_ArchiveData_MapData : nullptr;
  for (const char* name : kLevelNames) {
    if (!Playable(archive, name)) continue;
    if (engine::GameObject* mask = gameObject().FindChild(LevelEntryPath(name) + "/Mask"))
      mask->SetActive(false);
  }
}

// Rows are looked up under this scene's name plus the given key. Null means there is no table or
// no such row, and SetText treats both alike.
const UILanguageData* MianMenuManager::GetLanguageData(const std::string& uiCom) const {
  return sodata != nullptr ? sodata->Find(kScene, uiCom) : nullptr;
}

// A missing label or row leaves the old text standing instead of blanking it. Chinese is the
// choice when there is no DataManager, as in ChangeLanguage; the two must agree, or the strings
// would not match the language set on engine::Text.
void MianMenuManager::SetText(const engine::Ref<engine::Text>& label, const std::string& uiCom) const {
  const UILanguageData* row = GetLanguageData(uiCom);
  if (!label || row == nullptr) return;
  DataManager* data = DataManager::Instance();
  bool cn = data == nullptr || data->IsCNLanguage;
  label->text = cn ? row->CN : row->JP;
}

// Sets every language-dependent object in both directions from one flag, so running it again after
// a switch fully undoes the other language's layout.
void MianMenuManager::ChangeLanguage() {
  DataManager* data = DataManager::Instance();
  bool cn = data == nullptr || data->IsCNLanguage;
  engine::Text::SetCurrentLanguage(cn ? engine::TextLanguage::Chinese : engine::TextLanguage::Japanese);
  // Switching the object off does not stop the text from being written: these three labels still
  // go through SetText below while hidden.
  for (const engine::Ref<engine::Text>* label : {&_setting, &_teaching, &_sl}) {
    if (*label) (*label)->gameObject().SetActive(cn);
  }
  SetShown(buttonSJP, !cn);
  SetShown(buttonGJP, !cn);
  SetShown(buttonBJP, !cn);
  SetShown(_flagIconCN, cn);

  SetText(_gamePlay, "开始按钮");
  SetText(_setting, "设置按钮");
  SetText(_teaching, "教学按钮");
  SetText(_sl, "三连按钮");
  SetText(_exit, "退出按钮");
  SetText(_settingTetil, "设置界面标题");
  SetText(_settingLanuge, "设置界面按钮");
  // This label and _slTitel read the same rows as _teaching and _sl, so editing either row changes
  // two labels.
  SetText(_teachDD, "教学按钮");
  SetText(_slTitel, "三连按钮");
  SetText(_slText, "三连界面内容");
  SetText(_levelSeceltTetil, "关卡标题");
  SetText(_levelSeceltEixt, "关卡退出按钮");
  auto texts = LevelTexts();
  // The key is built from the level name, for example 关卡_炼狱, so a level added to kLevelNames also
  // needs its row in the table, or its caption keeps the scene's text.
  for (std::size_t i = 0; i < kLevelNames.size(); ++i)
    SetText(*texts[i], std::string("关卡_") + kLevelNames[i]);
}

// Only switches things on: the panel, then the page for the current language. Hiding them is left
// to others.
void MianMenuManager::SetTPanel() {
  DataManager* data = DataManager::Instance();
  bool cn = data == nullptr || data->IsCNLanguage;
  SetShown(_tPanel, true);
  SetShown(cn ? _tCN : _tJP, true);
}

// The name is stored before the load is requested, so it is already in place whenever the next
// scene starts.
void MianMenuManager::OnLevelButton(const std::string& levelName) {
  if (DataManager* data = DataManager::Instance()) data->LevelName = levelName;
  engine::Engine::Get().scenes().LoadScene("GamePlay");
  if (AudioSystemManager* audio = MenuAudio()) audio->PlaySFX("SFX_UI", "SFX_选关按钮");
}

// Both arrows run this, since with two languages the next and the previous one are the same. The
// flag is flipped first because the archive, ChangeLanguage and the choice of voice clip all use
// the new value: from Chinese, the click ends with "SFX_说日语". Without a DataManager there is no
// flag to flip, and the click does nothing, not even a sound.
void MianMenuManager::OnLanguageButton() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  data->IsCNLanguage = !data->IsCNLanguage;
  if (data->System_ArchiveData_MapData != nullptr)
    data->System_ArchiveData_MapData->SetDataLanuge(data->IsCNLanguage);
  ChangeLanguage();
  if (AudioSystemManager* audio = MenuAudio()) {
    audio->PlaySFX("SFX_UI", "SFX_语言切换三角按钮");
    audio->PlaySFX("SFX_UI", data->IsCNLanguage ? "SFX_说中文" : "SFX_说日语");
  }
}

void MianMenuManager::Inspect(engine::Inspector& inspector) const {
  DataManager* data = DataManager::Instance();
  inspector("IsCNLanguage", data == nullptr || data->IsCNLanguage);
  inspector("lastLevelEntryShown", lastLevelEntry && lastLevelEntry->activeSelf());
}
