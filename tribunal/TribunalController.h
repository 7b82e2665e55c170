#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Task;
class Text;
}  // namespace engine

// The court, on the tribunal root of the play scene. Showing the root opens a court, hiding it
// closes one (and returns the phase to Eat). The player pleads in the dialogue ("Canvas"), then
// must win 3, 5 or 8 quick-time games drawn from "QTE" (Perfect, General, Barely).
//
//   state      entered by                             left by
//   Opening    root shown                             3 s (_isBegin), or a plea taken earlier
//   Pleading   _isBegin, no plea flag                 a flag (Playing), CountDown <= 0 (Lost, 1 s on)
//   Playing    the dialogue draws the first game      last game counted (Won), "QTEFAILED" (Lost)
//   Won        QTEResult("QTEWIN"): "QTE通过"          1 s: carb coma 0, root hidden, verdict sound
//   Lost       QTEResult("QTEFAILED"): "QTE没通过"      1 s: root hidden, IsFailed_胃胜诉, Failed
//
// Waits run in scaled time (they stand still while paused) and are never cancelled.
class TribunalController : public engine::Component {
 public:
  bool IsPerfect = false;  // the plea of this court; the dialogue sets exactly one
  bool IsGeneral = false;
  bool IsBarely = false;
  std::vector<engine::Ref<engine::GameObject>> qteObjects;        // every game, in the order of "QTE"
  std::vector<engine::Ref<engine::GameObject>> currentQTEObject;  // the draw pool
  int QteCount = 0;                                               // games won in this court
  engine::Ref<engine::GameObject> _canvas;                        // "Canvas": the plea dialogue
  float CountDown = kPleaSeconds;                                 // seconds of plea time left
  engine::Ref<engine::Text> _textCountDown;                       // set on the scene
  engine::Ref<engine::GameObject> _resultPanel;                   // "Result"
  engine::Ref<engine::Text> _resultText;                          // "Result/Canvas_Result/ResultText"

  static constexpr float kOpeningSeconds = 3.0f;
  static constexpr float kPleaSeconds = 5.0f;
  static constexpr float kResultSeconds = 1.0f;

  bool isBegin() const { return _isBegin; }
  int enterTribunalCount() const { return _enterTribunalCount; }
  bool hasResult() const { return _hasResult; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void InitializeQTEObject();
  void SetQTEGameActivate();
  engine::Task TribunalBinge();
  engine::Task TribunalFailed();
  // A game reached its goal (called 0.5 s after it did, with its own object).
  void NextQTEGame(engine::GameObject& qteObject);
  // Draws and shows the next game, or ends the court as won.
  void ActivateRandomSubObject();
  void ExitQTE();
  // "QTEWIN" or "QTEFAILED". Only the first result of a court counts.
  void QTEResult(const std::string& result);
  engine::Task ShowGameFailedPanel();
  engine::Task QTEWin();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  void ShowResultText(const std::string& uiComponent);

  bool _isBegin = false;        // the opening wait is over: the plea count-down may run
  int _enterTribunalCount = 0;  // courts won since the play scene loaded; picks the verdict sound
  bool _hasResult = false;      // this court has shown its result
};
