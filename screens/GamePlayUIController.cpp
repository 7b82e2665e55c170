/*
 * Runs the screens around a meal. Awake finds panels and buttons by path, Start fills the texts
 * and binds the handlers, and after that the class reacts to clicks, the back key and the panel
 * names given to ChangeUIPanel. Pausing, teaching and resuming go through the session's
 * ChangeGameSessionAndUI, while restarting or leaving loads a scene. Sound settings live in the
 * audio manager and are copied to the player controller's own source. Both result screens start
 * ActiveButton, and their buttons stay inert until it sets _isCanO.
 */
#include "screens/GamePlayUIController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/AudioSystemManager.h"
#include "persistence/System_ArchiveData_MapData.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "session/UILanguageData.h"

namespace {

using EGameSession = GamePlayManager::EGameSession;

constexpr const char* kInGame = "游戏内";
constexpr const char* kMenu = "主界面";
// Over the court's dialogue, games and verdict (drawing orders 40 to 42): where a pause in court
// puts the screens, so the pause panel is seen and pressed on top.
constexpr int kOverTheCourt = 50;

GamePlayManager* Session() { return GamePlayManager::Instance(); }

// Null when there is no DataManager or it holds no audio manager, so callers test the result
// before use.
AudioSystemManager* Audio() {
  DataManager* data = DataManager::Instance();
  return data != nullptr ? data->AudioSystemManager : nullptr;
}

// Looked up again on each call instead of being cached, so the handlers keep no pointer to the
// source between clicks.
engine::AudioSource* IdleSound() {
  GamePlayManager* session = Session();
  if (session == nullptr || session->playerController == nullptr) return nullptr;
  return session->playerController->CfSFX.get();
}

void Load(const char* scene) { engine::Engine::Get().scenes().LoadScene(scene); }

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Null when the path leads nowhere or the object has no button; OnClick accepts that null and
// binds nothing.
engine::Button* ButtonAt(engine::GameObject& root, const char* path) {
  engine::GameObject* object = root.FindChild(path);
  return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

// Centres a box across its parent's width (both placed from their top-left corners).
void CentreInParent(engine::GameObject& box) {
  engine::RectTransform* rt = box.rectTransform();
  const engine::RectTransform* parent = box.parent() != nullptr ? box.parent()->rectTransform() : nullptr;
  if (rt == nullptr || parent == nullptr) return;
  // sizeDelta is taken as the width, which holds for boxes whose anchors meet in one point, not
  // for stretched ones. A box 300 wide in a parent of 900 gets x = 300.
  rt->anchoredPosition.x = (parent->sizeDelta.x - rt->sizeDelta.x) * 0.5f;
}

template <class F>
void OnClick(engine::Button* button, F handler) {
  if (button != nullptr) button->onClick.AddListener(handler);
}

}  // namespace

void GamePlayUIController::Awake() {
  engine::GameObject& root = gameObject();
  _animator = root.GetComponent<engine::Animator>();
  canvas_ = root.GetComponent<engine::Canvas>();
  // The original drawing order is remembered because Update replaces it while the pause panel is
  // shown.
  if (canvas_ != nullptr) canvasOrder_ = canvas_->sortingOrder;
  ReadyPanel = root.FindChild("ReadyPanel");
  EatPanel = root.FindChild("EatPanel");
  PausePanel = root.FindChild("PausePanel");
  WinPanel = root.FindChild("WinPanel");
  FailedPanel = root.FindChild("FailedPanel");
  // The paths are relative to this object and must match the names in the built hierarchy;
  // renaming an object there leaves its button null and without a handler.
  _setting = ButtonAt(root, "Button/Button_Pause");
  _returnGame = ButtonAt(root, "PausePanel/Title/Button_ReturnGame");
  _restartGameP = ButtonAt(root, "PausePanel/BKImage/Button/Button_RestartGame");
  _ExitLevel = ButtonAt(root, "PausePanel/BKImage/Button/Button_ExitLevel");
  _nextLevel = ButtonAt(root, "WinPanel/BK/NR/Button/Button_NextLevel");
  _selectLevelW = ButtonAt(root, "WinPanel/BK/NR/Button/Button_SelectLevel");
  _restartGameF = ButtonAt(root, "FailedPanel/BK/NR/Button/Button_RestartGame");
  _selectLevelF = ButtonAt(root, "FailedPanel/BK/NR/Button/Button_SelectLevel");
}

void GamePlayUIController::Start() {
  if (DataManager* data = DataManager::Instance()) data->IsSelectPanel = false;
  ChangeLanguage();
  if (_animator != nullptr) _animator->Play("ReadyPanel");

  OnClick(_setting, [this] {
    if (Session() != nullptr) Session()->ChangeGameSessionAndUI(EGameSession::Pause);
    SetShown(PausePanel, true);
    ShowIdleSound(false);
    ClickSound();
    // The teaching button is hidden during a pause, and the pause button during teaching, so
    // neither state can be entered by click from within the other.
    if (_buttonTeach) _buttonTeach->gameObject().SetActive(false);
  });
  OnClick(_returnGame, [this] {
    GamePlayManager* session = Session();
    if (session != nullptr) {
      // The session's court flag decides which part of the meal is resumed.
      session->ChangeGameSessionAndUI(session->isInTribunal ? EGameSession::Tribunal : EGameSession::Eat);
    }
    ShowIdleSound(true);
    SetShown(PausePanel, false);
    ClickSound();
    // Time resumes at exactly 1, whatever the scale was before the pause.
    engine::Time::SetTimeScale(1.0f);
    if (_buttonTeach) _buttonTeach->gameObject().SetActive(true);
  });
  OnClick(_restartGameP, [this] {
    Load("GamePlay");
    ClickSound();
  });
  OnClick(_ExitLevel, [this] {
    Load("Main");
    ClickSound();
  });

  BindSoundControls();
  BindControls();

  const bool cn = CN();
  if (cn && buttonJHCN) buttonJHCN->SetActive(true);
  if (!cn && buttonJHJP) buttonJHJP->SetActive(true);
}

void GamePlayUIController::BindSoundControls() {
  AudioSystemManager* audio = Audio();
  engine::AudioSource* idle = IdleSound();
  // The sliders take their values before their handlers are bound: starting changes no volume.
  if (audio != nullptr) {
    if (_sliderSFX) _sliderSFX->SetValue(audio->CurrentVolume_SFX());
    if (idle != nullptr) {
      // Read back from the slider when there is one, so the source starts at the value the slider
      // shows.
      idle->SetVolume(_sliderSFX ? _sliderSFX->value() : audio->CurrentVolume_SFX());
      idle->SetMute(audio->IsSoundOff_SFX());
    }
    if (_sliderBGM) _sliderBGM->SetValue(audio->CurrentVolume_BGM());
  }
  ShowOffMarks();
}

void GamePlayUIController::BindControls() {
  if (_sliderSFX) {
    // The handler captures nothing and finds both targets at the time of the change. The manager
    // and the source each need the new value, as the source is set separately.
    _sliderSFX->onValueChanged.AddListener([](float v) {
      if (AudioSystemManager* audio = Audio()) audio->SetSFX_Volume(v);
      if (engine::AudioSource* idle = IdleSound()) idle->SetVolume(v);
    });
  }
  if (_sliderBGM) {
    _sliderBGM->onValueChanged.AddListener([](float v) {
      if (AudioSystemManager* audio = Audio()) audio->SetBGM_Volume(v);
    });
  }
  OnClick(_buttonSFX.get(), [this] {
    AudioSystemManager* audio = Audio();
    if (audio == nullptr) return;
    audio->SetSFX_IsSoundOff();
    // The mute state is read back after the manager's call, so the source and the off mark follow
    // the manager instead of a copy kept here.
    if (engine::AudioSource* idle = IdleSound()) idle->SetMute(audio->IsSoundOff_SFX());
    ShowOffMarks();
  });
  OnClick(_buttonBGM.get(), [this] {
    AudioSystemManager* audio = Audio();
    if (audio == nullptr) return;
    audio->SetBGM_IsSoundOff();
    ShowOffMarks();
  });

  OnClick(_nextLevel, [this] {
    // Until ActiveButton has finished, a click on a result button returns here without effect.
    if (!_isCanO) return;
    DataManager* data = DataManager::Instance();
    GamePlayManager* session = Session();
    // If the managers or the map data are absent, the level name is left unchanged and the scene
    // is still loaded.
    if (data != nullptr && session != nullptr && data->System_ArchiveData_MapData != nullptr) {
      std::optional<GameMapData> entry =
          data->System_ArchiveData_MapData->GetData_MapDataByName(session->LevelName);
      // The last level has no successor: the button is hidden there, and stays inert if shown.
      if (!entry || entry->nextMaps.empty()) return;
      // The next level is passed on through DataManager, so the name has to be written before the
      // load. Where several successors are listed, the first is taken.
      data->LevelName = entry->nextMaps.front();
    }
    Load("GamePlay");
    ClickSound();
  });
  // One handler serves the level-list buttons of both the win and the failed screen.
  auto toLevelList = [this] {
    if (!_isCanO) return;
    Load("Main");
    if (DataManager* data = DataManager::Instance()) data->IsSelectPanel = true;
    ClickSound();
  };
  OnClick(_selectLevelW, toLevelList);
  OnClick(_selectLevelF, toLevelList);
  OnClick(_restartGameF, [this] {
    if (!_isCanO) return;
    Load("GamePlay");
    ClickSound();
  });
  OnClick(_eatXiaoCai.get(), [] {
    if (Session() != nullptr && Session()->playerController != nullptr)
      Session()->playerController->ISEatXiaoC();
  });
  OnClick(_buttonTeach.get(), [this] {
    if (Session() != nullptr) Session()->ChangeGameSessionAndUI(EGameSession::Teach);
    ClickSound();
    if (_setting != nullptr) _setting->gameObject().SetActive(false);
  });
  // Shared by the close buttons of both languages. It hides both teaching panels, so it need not
  // know which one was open.
  auto closeTeach = [this] {
    GamePlayManager* session = Session();
    if (session != nullptr) {
      session->ChangeGameSessionAndUI(session->isInTribunal ? EGameSession::Tribunal : EGameSession::Eat);
    }
    ClickSound();
    engine::Time::SetTimeScale(1.0f);
    if (_setting != nullptr) _setting->gameObject().SetActive(true);
    // The open teaching panel goes away with its close button.
    if (_teachPanelCN) _teachPanelCN->SetActive(false);
    if (_teachPanelJP) _teachPanelJP->SetActive(false);
  };
  OnClick(_closeTeachButtonCN.get(), closeTeach);
  OnClick(_closeTeachButtonJP.get(), closeTeach);
}

// Shows what belongs to the named state. It does not hide the other panels: the pause and teaching
// panels are switched off by their own closing handlers. An unknown name changes nothing and logs
// an error.
void GamePlayUIController::ChangeUIPanel(const std::string& panelName) {
  GamePlayManager* session = Session();
  if (panelName == "Ready") {
    SetShown(ReadyPanel, true);
  } else if (panelName == "Eat") {
    if (_sytscs && session != nullptr) {
      bool found = false;
      const std::string head = TextOf("游戏主界面", kInGame, &found);
      // The count is appended to the translated heading. Without a language row the label keeps
      // its earlier text, rather than showing a bare number.
      if (found) _sytscs->text = head + std::to_string(session->CurrentTrialCount);
    }
    // Undoes the lock set by the "Teach" branch. If no pieces are left, Update locks the button
    // again.
    if (_eatXiaoCai) _eatXiaoCai->interactable = true;
    SetShown(EatPanel, true);
    ShowIdleSound(true);
  } else if (panelName == "Pause") {
    SetShown(PausePanel, true);
    ShowIdleSound(false);
  } else if (panelName == "Teach") {
    if (_eatXiaoCai) _eatXiaoCai->interactable = false;
    SetShown(EatPanel, true);
    if (CN()) {
      if (_teachPanelCN) _teachPanelCN->SetActive(true);
    } else if (_teachPanelJP) {
      _teachPanelJP->SetActive(true);
    }
    ShowIdleSound(false);
  } else if (panelName == "Win") {
    // Starts the wait after which the result buttons respond; without it they would stay inert on
    // this screen.
    StartTask(ActiveButton());
    if (AudioSystemManager* audio = Audio()) audio->PlaySFX("SFX_游戏胜利", "SFX_游戏胜利");
    SetShown(WinPanel, true);
    if (WinPanel != nullptr) {
      if (engine::GameObject* bk = WinPanel->FindChild("BK")) ScaleToNormal(*bk, 1);
      if (engine::GameObject* gg = WinPanel->FindChild("GG")) ScaleToNormal(*gg, 6);
    }
    ShowIdleSound(false);
  } else if (panelName == "Failed") {
    StartTask(ActiveButton());
    if (session != nullptr && _failedYY) {
      // The flags are tested in this order, so the first one set decides the text if several are.
      // With none set, cause is null and the label stays as it was.
      const char* cause = session->IsFailed_时间到   ? "失败界面_时间到"
                          : session->IsFailed_晕碳   ? "失败界面_晕碳"
                          : session->IsFailed_胃胜诉 ? "失败界面_胃胜诉"
                                                     : nullptr;
      if (cause != nullptr) SetLabel(_failedYY, cause, kInGame);
    }
    SetShown(FailedPanel, true);
    if (FailedPanel != nullptr) {
      if (engine::GameObject* bk = FailedPanel->FindChild("BK")) ScaleToNormal(*bk, 1);
    }
    ShowIdleSound(false);
  } else {
    engine::LogError("Invalid panel name");
  }
}

void GamePlayUIController::ChangeLanguage() {
  // Chinese texts in the Chinese forms of the font, Japanese ones in the Japanese forms.
  engine::Text::SetCurrentLanguage(CN() ? engine::TextLanguage::Chinese : engine::TextLanguage::Japanese);
  GamePlayManager* session = Session();
  // Without a session the level name is empty, so the branches for the special level below are not
  // taken.
  const std::string level = session != nullptr ? session->LevelName : std::string();
  SetLabel(_readyPanelText, "开头", kInGame);
  SetLabel(_pauseTitel, "暂停界面_标题", kInGame);
  SetLabel(_pauseRestartGame, "暂停界面_重新开始", kInGame);
  SetLabel(_pauseExitLevel, "暂停界面_退出关卡", kInGame);
  SetLabel(_winTitel, "关卡_" + level, kMenu);
  // This level has its own victory text, and the same name test below removes its next-level
  // button.
  SetLabel(_winNR, level == "登仙" ? "胜利界面_通关登仙" : "胜利界面_干饭成功", kInGame);
  SetLabel(_winSelectLevel, "胜利界面_返回选关", kInGame);
  SetLabel(_winNextLevel, "胜利界面_下一关", kInGame);
  SetLabel(_failedTitel, "关卡_" + level, kMenu);
  SetLabel(_failedBT, "失败界面_失败", kInGame);
  SetLabel(_failedSelectLevel, "失败界面_返回选关", kInGame);
  SetLabel(_failedRestartGame, "失败界面_重新开始", kInGame);
  if (level == "登仙" && _nextLevel != nullptr) {
    _nextLevel->gameObject().SetActive(false);
    // Alone on the card, the level-list button stands in the middle of the row.
    if (_selectLevelW != nullptr) CentreInParent(_selectLevelW->gameObject());
  }
}

void GamePlayUIController::Update() {
  if (canvas_ != nullptr) {
    // Set on each update from the panel's actual state, so the order is right whichever path
    // opened or closed the panel.
    canvas_->sortingOrder = PausePanel != nullptr && PausePanel->activeSelf() ? kOverTheCourt : canvasOrder_;
  }
  GamePlayManager* session = Session();
  if (session == nullptr) return;
  // Compares with the last placement, so the button is moved once on entering court and once on
  // leaving it.
  if (session->isInTribunal != pauseInCourt_) PlacePauseButton(session->isInTribunal);
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::GamepadB)) {
    Back();
  }
  if (_djs) {
    // Rounded down, so 59.9 shows as 59 and the last second before zero shows as 0.
    const int seconds = static_cast<int>(std::floor(session->GameTime));
    // The label is rebuilt only when the whole second changes: a steady frame builds no string.
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      _djs->text = std::to_string(seconds);
    }
  }
  const PlayerController* diner = session->playerController;
  // Checked on each update, because opening the eating panel makes the button interactable again
  // even when no pieces are left.
  if (diner != nullptr && diner->_refreshmentPosition != nullptr && diner->PiecesLeft() <= 0) {
    if (_eatXiaoCai) _eatXiaoCai->interactable = false;
    const bool cn = CN();
    if (cn && buttonWCN) buttonWCN->SetActive(true);
    if (!cn && buttonWJP) buttonWJP->SetActive(true);
  }
}

// Maps the back key to the on-screen button that fits the session state and invokes that button's
// handlers, so key and click share one path. The ready state has no such button and ignores the
// key.
void GamePlayUIController::Back() {
  GamePlayManager* session = Session();
  if (session == nullptr) return;
  engine::Button* button = nullptr;
  switch (session->eGameSession) {
    case EGameSession::Eat:
    case EGameSession::Tribunal: button = _setting; break;
    case EGameSession::Pause: button = _returnGame; break;
    case EGameSession::Teach:
      // The open panel decides, not the language setting: if the first teaching panel is not
      // active, the other one's close button is chosen.
      button = _teachPanelCN && _teachPanelCN->activeInHierarchy() ? _closeTeachButtonCN.get()
                                                                   : _closeTeachButtonJP.get();
      break;
    case EGameSession::Win: button = _selectLevelW; break;
    case EGameSession::Failed: button = _selectLevelF; break;
    case EGameSession::Ready: break;
  }
  // A hidden or disabled button is not invoked, so the key cannot do what a click could not.
  // Result buttons still check _isCanO in their handlers.
  if (button != nullptr && button->gameObject().activeInHierarchy() && button->IsInteractable())
    button->onClick.Invoke();
}

engine::Task GamePlayUIController::ActiveButton() {
  // Waits in real time, so the 1.5 seconds pass even when the time scale is 0.
  co_await engine::DelayRealtime(1.5f);
  _isCanO = true;
}

void GamePlayUIController::ScaleToNormal(engine::GameObject& target, int BS) {
  // Objects without a RectTransform are left as they are.
  if (target.rectTransform() == nullptr) return;
  // Unscaled time lets the animation run while the game clock is stopped.
  engine::Tweens::Scale(target.transform(), static_cast<float>(BS), 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetUnscaled(true)
      .OnComplete([] { engine::Log("Scale animation completed"); });
}

// Picks the text of the current language. `found` must point to a valid bool; it separates a
// missing row from a row whose text is empty, as both return an empty string.
std::string GamePlayUIController::TextOf(const std::string& uiCom, const std::string& KK, bool* found) const {
  const UILanguageData* row = Session() != nullptr ? Session()->GetLanguageData(uiCom, KK) : nullptr;
  *found = row != nullptr;
  if (row == nullptr) return {};
  return CN() ? row->CN : row->JP;
}

void GamePlayUIController::SetLabel(engine::Ref<engine::Text>& label, const std::string& uiCom,
                                    const std::string& KK) const {
  if (!label) return;
  bool found = false;
  std::string text = TextOf(uiCom, KK, &found);
  // A missing row leaves the label's present text in place instead of blanking it.
  if (found) label->text = std::move(text);
}

void GamePlayUIController::PlacePauseButton(bool inCourt) {
  // Stored before the null check, so a missing corner object does not make Update call this again
  // on each frame.
  pauseInCourt_ = inCourt;
  engine::RectTransform* place = pauseCorner ? pauseCorner->rectTransform() : nullptr;
  if (place == nullptr) return;
  // The eating position is saved on entering court and restored on leaving. Calling this twice in
  // a row with true would save the court position over it, which Update's comparison prevents.
  if (inCourt) pausePlaceEating_ = place->anchoredPosition;
  place->anchoredPosition = inCourt ? pausePlaceInCourt : pausePlaceEating_;
}

void GamePlayUIController::ShowIdleSound(bool shown) const {
  // Switches the source's object on or off and leaves its volume and mute settings alone, so they
  // still apply when it is shown again.
  if (engine::AudioSource* idle = IdleSound()) idle->gameObject().SetActive(shown);
}

void GamePlayUIController::ShowOffMarks() const {
  AudioSystemManager* audio = Audio();
  if (audio == nullptr) return;
  // Each mark is visible exactly while the manager reports its channel as off.
  if (_buttonSFXOffImage) _buttonSFXOffImage->gameObject().SetActive(audio->IsSoundOff_SFX());
  if (_buttonBGMOffImage) _buttonBGMOffImage->gameObject().SetActive(audio->IsSoundOff_BGM());
}

void GamePlayUIController::ClickSound() const {
  if (AudioSystemManager* audio = Audio()) audio->PlaySFX("SFX_UI", "SFX_按钮通用");
}

bool GamePlayUIController::CN() const {
  const DataManager* data = DataManager::Instance();
  // Chinese is the default when there is no DataManager.
  return data == nullptr || data->IsCNLanguage;
}

void GamePlayUIController::Inspect(engine::Inspector& inspector) const { inspector("_isCanO", _isCanO); }
