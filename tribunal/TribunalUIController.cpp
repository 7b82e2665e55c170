/*
 * Shows the plea dialogue with a randomly chosen row of texts and turns the first answer into a
 * plea. Awake finds the widgets by path, OnEnable refreshes them for each showing, and Start
 * connects the buttons. A click runs OnAnswer, which marks the choice and starts a short delay;
 * EnterQTE then sets the flag on the parent's TribunalController, has it draw the first game and
 * hides the dialogue. _isEnterQTE refuses further answers until the next showing.
 */
#include "tribunal/TribunalUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/QTEUISOData.h"
#include "tribunal/CourtServices.h"
#include "tribunal/TribunalController.h"

namespace {

template <class T>
engine::Ref<T> Find(engine::GameObject& root, const char* path) {
  // A path that finds nothing gives an empty reference, which is why the users of these fields
  // test them first.
  engine::GameObject* object = root.FindChild(path);
  return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void TribunalUIController::Awake() {
  if (engine::GameObject* parent = gameObject().parent())
    _tribunalController = parent->GetComponent<TribunalController>();
  engine::GameObject& self = gameObject();
  _titel_Kai = Find<engine::Text>(self, "Text/Titel/Text_KAI");
  _titel_Ting = Find<engine::Text>(self, "Text/Titel/Text_TING");
  _dialogueText = Find<engine::Text>(self, "Text/Background/Text");
  _perfectButtonText = Find<engine::Text>(self, "Button/Background/Button_完美/Text");
  _generalButtonTetx = Find<engine::Text>(self, "Button/Background/Button_一般/Text");
  _barelyBuutonText = Find<engine::Text>(self, "Button/Background/Button_勉强/Text");
  _perfectButton = Find<engine::Button>(self, "Button/Background/Button_完美");
  _generalButton = Find<engine::Button>(self, "Button/Background/Button_一般");
  _barelyBuuton = Find<engine::Button>(self, "Button/Background/Button_勉强");
  // OnAnswer recolours the chosen label, and OnEnable uses this colour to restore it. One sample
  // serves all three labels.
  if (_perfectButtonText) _color = _perfectButtonText->color;
}

void TribunalUIController::OnEnable() {
  SetButtonsInteractable(true);
  // The row count comes from the Chinese table in either language, so the Japanese table needs the
  // same indexes. Without a matching row the labels keep their earlier texts.
  const int rows = _sodataCN != nullptr ? static_cast<int>(_sodataCN->dataList_QTEUI.size()) : 0;
  _index = engine::Random::Range(0, rows);
  if (const QTEUIData* row = GetDataByLevelName()) {
    SetText(_dialogueText, row->Dialogue);
    SetText(_perfectButtonText, row->Button_Perfect);
    SetText(_generalButtonTetx, row->Button_General);
    SetText(_barelyBuutonText, row->Button_Barely);
  }
  for (const auto& label : {_perfectButtonText, _generalButtonTetx, _barelyBuutonText}) {
    if (label) label->color = _color;
  }
  Show(_perfectMask, false);
  Show(_generalMask, false);
  Show(_barelyMask, false);
  if (const std::string* kai = court::UIText("QTE开庭_开")) SetText(_titel_Kai, *kai);
  if (const std::string* ting = court::UIText("QTE开庭_庭")) SetText(_titel_Ting, *ting);
  _isEnterQTE = false;
}

// Listeners are added here and not in OnEnable, where each showing would add another set and one
// click would call OnAnswer several times.
void TribunalUIController::Start() {
  if (_perfectButton) _perfectButton->onClick.AddListener([this] { OnAnswer("IsPerfect"); });
  if (_generalButton) _generalButton->onClick.AddListener([this] { OnAnswer("IsGeneral"); });
  if (_barelyBuuton) _barelyBuuton->onClick.AddListener([this] { OnAnswer("IsBarely"); });
}

void TribunalUIController::Update() {
  // An answer given before time ran out is not withdrawn by this: its delay goes on and still
  // reaches EnterQTE.
  if (_tribunalController && _tribunalController->CountDown <= 0.0f) SetButtonsInteractable(false);
}

const QTEUIData* TribunalUIController::GetDataByLevelName() const {
  const QTEUISOData* table = court::IsCNLanguage() ? _sodataCN : _sodataJP;
  if (table == nullptr) return nullptr;
  const std::string key = std::to_string(_index);
  for (const QTEUIData& row : table->dataList_QTEUI) {
    // Rows are matched by their Index text, not by their position: _index 7 finds "7" but not
    // "07".
    if (row.Index == key) return &row;
  }
  return nullptr;
}

void TribunalUIController::OnAnswer(const std::string& boolName) {
  if (_isEnterQTE) return;
  const bool perfect = boolName == "IsPerfect";
  const bool barely = boolName == "IsBarely";
  // A name that is neither "IsPerfect" nor "IsBarely" is treated as General, here and for the mask
  // below.
  const engine::Ref<engine::Text>& label =
      perfect ? _perfectButtonText : (barely ? _barelyBuutonText : _generalButtonTetx);
  if (label) label->color = kTakenColor;
  Show(perfect ? _perfectMask : (barely ? _barelyMask : _generalMask), true);
  if (perfect && _imageW) ShakeTime(*_imageW);
  if (barely && _imageN) ShakeTime(*_imageN);
  _isEnterQTE = true;
  SetButtonsInteractable(false);
  StartTask(EnterQTE_Delay(boolName));
}

// The name is taken by value because the task outlives the call that started it; a reference to
// OnAnswer's argument could dangle after the wait.
engine::Task TribunalUIController::EnterQTE_Delay(std::string qteName) {
  co_await engine::Delay(kEnterDelaySeconds);
  EnterQTE(qteName);
}

void TribunalUIController::EnterQTE(const std::string& boolName) {
  // The flag is set before the draw: it stops the plea count-down and decides how many games the
  // court asks for.
  if (_tribunalController) {
    if (boolName == "IsPerfect") {
      _tribunalController->IsPerfect = true;
      court::PlaySFX("SFX_法庭", "SFX_完美");
    } else if (boolName == "IsGeneral") {
      _tribunalController->IsGeneral = true;
      court::PlaySFX("SFX_法庭", "SFX_一般");
    } else if (boolName == "IsBarely") {
      _tribunalController->IsBarely = true;
      court::PlaySFX("SFX_法庭", "SFX_勉强");
    }
    _tribunalController->ActivateRandomSubObject();
  }
  gameObject().SetActive(false);
}

void TribunalUIController::ShakeTime(engine::GameObject& rect) {
  engine::Tweens::PunchScale(rect.transform(), {0.5f, 0.5f, 0.5f}, 0.3f, 10, 1.0f);
}

void TribunalUIController::SetButtonsInteractable(bool interactable) {
  for (const auto& button : {_perfectButton, _generalButton, _barelyBuuton}) {
    if (button) button->interactable = interactable;
  }
}

void TribunalUIController::Inspect(engine::Inspector& inspector) const {
  inspector("_index", _index);
  if (_dialogueText) inspector("dialogue", _dialogueText->text);
  inspector("_isEnterQTE", _isEnterQTE);
  inspector("_color", _color);
  // One button can stand for the three, since SetButtonsInteractable gives them the same state.
  inspector("answersInteractable", _perfectButton && _perfectButton->interactable);
}
