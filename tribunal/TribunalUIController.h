#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Task;
class Text;
}  // namespace engine
class QTEUISOData;
struct QTEUIData;
class TribunalController;

// The plea dialogue, on the court's "Canvas": the title characters, one charge drawn from the
// dialogue table of the current language and three answers (Perfect, General, Barely). The first
// answer taken counts: it lights up, the answers lock, and half a second later its plea is entered
// (flag, sound, first game) and the dialogue hides. When the court's count-down reaches 0 the
// answers lock for the rest of the court.
//
//   state       entered by                                left by
//   Open        shown by the court                        a click (Taken), CountDown <= 0 (Closed-out)
//   Taken       click: label white, mask, locked          0.5 s of scaled time: EnterQTE
//   Closed-out  CountDown <= 0: answers locked            the court shows its result
class TribunalUIController : public engine::Component {
 public:
  QTEUISOData* _sodataCN = nullptr;
  QTEUISOData* _sodataJP = nullptr;
  int _index = 0;  // the dialogue row of this court
  engine::Ref<engine::Text> _titel_Kai;
  engine::Ref<engine::Text> _titel_Ting;
  engine::Ref<engine::Text> _dialogueText;
  engine::Ref<engine::Text> _perfectButtonText;
  engine::Ref<engine::Text> _generalButtonTetx;
  engine::Ref<engine::Text> _barelyBuutonText;
  engine::Ref<engine::Button> _perfectButton;
  engine::Ref<engine::Button> _generalButton;
  engine::Ref<engine::Button> _barelyBuuton;
  engine::Ref<::TribunalController> _tribunalController;
  engine::Ref<engine::GameObject> _imageW;  // shaken when Perfect is taken
  engine::Ref<engine::GameObject> _imageN;  // shaken when Barely is taken
  engine::Ref<engine::GameObject> _perfectMask;
  engine::Ref<engine::GameObject> _generalMask;
  engine::Ref<engine::GameObject> _barelyMask;
  bool _isEnterQTE = false;  // an answer has been taken in this court
  engine::Color _color{};    // the answers' authored text colour

  static constexpr float kEnterDelaySeconds = 0.5f;
  // A taken answer's label: the authored (99, 50, 13) lies past full on every channel of the
  // 0..1 scale, which reads as opaque white.
  static constexpr engine::Color kTakenColor = engine::Color::White();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The dialogue row of _index in the current language; null when the table lacks it.
  const QTEUIData* GetDataByLevelName() const;
  // "IsPerfect", "IsGeneral" or "IsBarely".
  void EnterQTE(const std::string& boolName);
  engine::Task EnterQTE_Delay(std::string qteName);

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void ShakeTime(engine::GameObject& rect);

 private:
  void OnAnswer(const std::string& boolName);
  void SetButtonsInteractable(bool interactable);
};
