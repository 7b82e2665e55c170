#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Task;
class Text;
}  // namespace engine
class QTESOData;
struct QTEData;
class RadialFillController;
class TribunalController;

// The frame every quick-time game of the court shares: the level's time limit, the display name
// in the current language, a fade-in of the game's sprites, a 1.15 s lead-in before input counts,
// the time label, the progress ring and the settlement. The games only raise `GoalCount` (the
// cursor game, `Is5`, settles itself).
//
//   state     entered by                          left by
//   Hidden    the court hides the game            the court draws it (enable)
//   Lead-in   enable: IsStart false, fade-in      1.15 s of scaled time: IsStart true
//   Running   IsStart true                        goal reached with time >= 0 (Won), time < 0 (Lost)
//   Won       _isComlect, "SFX_完美"               0.5 s: the court counts it and draws the next
//   Lost      IsStart false, shake, time "0"      1 s: the court shows "QTE没通过"
class QTEController : public engine::Component {
 public:
  QTESOData* _soData = nullptr;  // the QTE table
  std::string QTEName;           // keys the QTE row and the level's time column
  float _time = 0.0f;            // seconds of scaled time left
  int GoalCount = 0;             // goal steps made in this showing (the row's GoalCount is the target)
  engine::Ref<::TribunalController> TribunalController;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Text> _gameNameText;
  std::string CurrentGameNameIndex_1;  // the two display names in the current language
  std::string CurrentGameNameIndex_2;
  bool IsShownGameName_1 = false;  // which names this court has shown (the court clears both)
  bool IsShownGameName_2 = false;
  int _gameNameIndex = 0;                                  // 1: name 2 goes first from the second showing on
  engine::AnimationCurve fadeCurve;                        // ease of the sprite fade-in
  float duration = 1.5f;                                   // seconds of the fade-in
  bool IsStart = false;                                    // running: the timer runs and input counts
  bool _isComlect = false;                                 // won in this showing
  engine::Ref<RadialFillController> radialFillController;  // "BK/F"; none on the cursor game
  bool Is5 = false;                                        // the cursor game: no ring, no judgement

  static constexpr float kLeadInSeconds = 1.15f;
  static constexpr float kSettlementSeconds = 0.5f;
  static constexpr float kLossReportSeconds = 1.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  virtual void SetGameName_1(const std::string& gameName);
  virtual void SetGameName_2(const std::string& gameName);

  void SetTime();
  void ShownGameName();
  void FadeInSprites();
  engine::Task QTEStart();
  // The per-frame timer and judgement; a game's own per-frame step calls it first.
  void QTEGameCountDown();
  void CompleteGame();
  engine::Task ShownQTEResult();

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  engine::Task GameSettlement();
  void ShakeObject();
  // The QTE row of this QTEName; null when the table has none.
  const QTEData* GetDataByLevelName() const;
  void ShowTimeText(const std::string& text);
};
