#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Slider;
class Task;
class Text;
}  // namespace engine
class GamePlayManager;

// The panels of a meal (ready, eat, pause, win, failed) and the two teaching panels: shows the
// one the session asks for, fills every label in the current language, and wires the buttons and
// sound sliders. The win and failed buttons stay inert for 1.5 s of real time after their panel
// opens, so a tap meant for the meal does not leave the level.
class GamePlayUIController : public engine::Component {
 public:
  // Bound on creation from child paths under this object.
  engine::Animator* _animator = nullptr;
  engine::GameObject* ReadyPanel = nullptr;
  engine::GameObject* EatPanel = nullptr;
  engine::GameObject* PausePanel = nullptr;
  engine::GameObject* WinPanel = nullptr;
  engine::GameObject* FailedPanel = nullptr;
  engine::Button* _setting = nullptr;
  engine::Button* _returnGame = nullptr;
  engine::Button* _restartGameP = nullptr;
  engine::Button* _ExitLevel = nullptr;
  engine::Button* _nextLevel = nullptr;
  engine::Button* _selectLevelW = nullptr;
  engine::Button* _restartGameF = nullptr;
  engine::Button* _selectLevelF = nullptr;

  // Designer-set.
  engine::Ref<engine::Text> _readyPanelText;
  engine::Ref<engine::Text> _djs;     // meal clock, whole seconds
  engine::Ref<engine::Text> _sytscs;  // trials left
  engine::Ref<engine::Button> _eatXiaoCai;
  engine::Ref<engine::Text> _pauseTitel;
  engine::Ref<engine::Text> _pauseRestartGame;
  engine::Ref<engine::Text> _pauseExitLevel;
  engine::Ref<engine::Slider> _sliderSFX;
  engine::Ref<engine::Button> _buttonSFX;
  engine::Ref<engine::Slider> _sliderBGM;
  engine::Ref<engine::Button> _buttonBGM;
  engine::Ref<engine::Image> _buttonSFXOffImage;
  engine::Ref<engine::Image> _buttonBGMOffImage;
  engine::Ref<engine::GameObject> _teachPanelCN;
  engine::Ref<engine::GameObject> _teachPanelJP;
  engine::Ref<engine::Button> _buttonTeach;
  engine::Ref<engine::Button> _closeTeachButtonCN;
  engine::Ref<engine::Button> _closeTeachButtonJP;
  engine::Ref<engine::Text> _winTitel;
  engine::Ref<engine::Text> _winNR;
  engine::Ref<engine::Text> _winSelectLevel;
  engine::Ref<engine::Text> _winNextLevel;
  engine::Ref<engine::Text> _failedTitel;
  engine::Ref<engine::Text> _failedBT;
  engine::Ref<engine::Text> _failedYY;
  engine::Ref<engine::Text> _failedSelectLevel;
  engine::Ref<engine::Text> _failedRestartGame;
  engine::Ref<engine::GameObject> buttonJHCN;
  engine::Ref<engine::GameObject> buttonJHJP;
  engine::Ref<engine::GameObject> buttonWCN;
  engine::Ref<engine::GameObject> buttonWJP;
  // The pause button's holder, and where it stands (its anchored position) while the court is in
  // session, clear of the court's cards and board; it stands where the scene put it otherwise.
  engine::Ref<engine::GameObject> pauseCorner;
  engine::Vector2 pausePlaceInCourt{};

  bool isCanO() const { return _isCanO; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

  // The back key (Esc, a game pad's B, the phone's back) presses the button a player would reach
  // for: the pause button while eating or in court, resume on the pause panel, the open teaching
  // page's close button, and the level list on the win or failed panel (once its buttons act).
  void Back();
  // Shows the panel of a session ("Ready", "Eat", "Pause", "Teach", "Win", "Failed"); never hides one.
  void ChangeUIPanel(const std::string& panelName);
  void ChangeLanguage();
  engine::Task ActiveButton();
  // Tweens a panel part's scale to `BS` over 1 s of real time (it plays while the game is frozen).
  static void ScaleToNormal(engine::GameObject& target, int BS);

 private:
  void BindControls();
  void BindSoundControls();
  void SetLabel(engine::Ref<engine::Text>& label, const std::string& uiCom, const std::string& KK) const;
  std::string TextOf(const std::string& uiCom, const std::string& KK, bool* found) const;
  void ShowIdleSound(bool shown) const;
  void ShowOffMarks() const;
  void ClickSound() const;
  bool CN() const;
  void PlacePauseButton(bool inCourt);

  bool _isCanO = false;
  int shownSeconds_ = -1;  // the whole seconds the clock label shows
  engine::Canvas* canvas_ = nullptr;
  int canvasOrder_ = 0;                 // its drawing order as the scene set it
  engine::Vector2 pausePlaceEating_{};  // the pause button's place as the scene set it
  bool pauseInCourt_ = false;           // whether it stands at its court place
};
