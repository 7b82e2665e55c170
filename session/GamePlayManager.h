#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/Singleton.h"

namespace engine {
class GameObject;
}
class GamePlayUIController;
class PlayerController;
class TribunalController;
class UILanguageSOData;
struct UILanguageData;

// The phase of the meal in the play scene. Every phase change goes through
// ChangeGameSessionAndUI, which also shows the matching panel and freezes or releases time.
// One manager per load of the play scene; it owns the meal clock, the trials left and the three
// reasons a level can be lost.
class GamePlayManager : public Singleton<GamePlayManager> {
 public:
  enum class EGameSession : std::int32_t {
    Ready = 0,
    Eat = 1,
    Tribunal = 2,
    Pause = 3,
    Win = 4,
    Failed = 5,
    Teach = 6,
  };
  static std::string_view Name(EGameSession session);

  EGameSession eGameSession = EGameSession::Ready;
  std::string LevelName = "简单";
  float GameTime = 0.0f;               // seconds of meal time left; counts down in Eat only, never below 0
  std::int32_t CurrentTrialCount = 0;  // how many more times the court may open
  // Why the level was lost; never cleared. The failed panel shows the first one set, in this order.
  bool IsFailed_时间到 = false;
  bool IsFailed_晕碳 = false;
  bool IsFailed_胃胜诉 = false;
  PlayerController* playerController = nullptr;
  // Designer-set: the court. Its object is shown to open a session and hidden on win or fail.
  TribunalController* _tribunalController = nullptr;
  engine::GameObject* _tribunalObject = nullptr;  // the scene object that carries the court
  // Written only by the court: true while its object is active.
  bool isInTribunal = false;

  // Designer-set: the UI-text table.
  void SetLanguageTable(const UILanguageSOData* table) { _languageSOData = table; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;

  // Stores the phase first (so a nested call made by one of the steps wins), then acts on it.
  void ChangeGameSessionAndUI(EGameSession gameSession);
  // Opens the court, or with no trials left fails the level for carb coma.
  void ShowTribunalPanel();
  // First text row with scene key `KK` and component key `uiCom`, or null.
  const UILanguageData* GetLanguageData(const std::string& uiCom, const std::string& KK) const;
  // Offers a rewarded video for ten more seconds of meal time; every reward adds another ten,
  // in whatever phase it arrives. A reward after this manager is gone does nothing.
  void ADDTime();

 private:
  void SetDinerCanvasActive(bool active) const;
  void HideTribunal() const;
  // Whether a court or the meal's end is near enough to decode their sounds: the gauge half
  // full, four fifths of the bites taken or ten seconds of meal time left.
  bool NearACourtOrTheEnd() const;

  GamePlayUIController* _gamePlayUIController = nullptr;
  const UILanguageSOData* _languageSOData = nullptr;
  bool nearItsEnd_ = false;  // the court's and end panels' sounds were asked to decode
};
