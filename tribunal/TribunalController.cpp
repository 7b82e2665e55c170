/*
 * Runs a court from plea to verdict. Tasks time the opening and the result, Update counts the plea
 * time, and the plea flag, set from outside, stops that count and fixes how many games must be
 * won. Each won game comes back through NextQTEGame, which draws another until ExitQTE reports the
 * win. Both outcomes pass through QTEResult, where _hasResult admits just the first, and their
 * tasks end by hiding the root, which runs OnDisable.
 */
#include "tribunal/TribunalController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "screens/OstrelAnimationController.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "tribunal/CourtServices.h"
#include "tribunal/QTEController.h"

namespace {

constexpr int kPerfectGames = 3;
constexpr int kGeneralGames = 5;
constexpr int kBarelyGames = 8;
constexpr int kBarelyRefillAt = 5;  // Barely puts the whole set back after this many

// Verdict clip of list "SFX_QTE" by courts won before this one; none from the fourth on.
constexpr const char* kVerdicts[] = {"SFX_一审通过", "SFX_二审通过", "SFX_监督再审通过"};

}  // namespace

void TribunalController::Awake() {
  InitializeQTEObject();
  _canvas = gameObject().FindChild("Canvas");
  _resultPanel = gameObject().FindChild("Result");
  if (engine::GameObject* text = gameObject().FindChild("Result/Canvas_Result/ResultText")) {
    _resultText = text->GetComponent<engine::Text>();
  }
}

void TribunalController::InitializeQTEObject() {
  qteObjects.clear();
  currentQTEObject.clear();
  engine::GameObject* holder = gameObject().FindChild("QTE");
  if (holder == nullptr) return;
  for (const auto& child : holder->children()) {
    qteObjects.emplace_back(child.get());
    child->SetActive(false);
  }
}

// _enterTribunalCount is not reset here: it has to last from court to court to pick the verdict
// clip.
void TribunalController::OnEnable() {
  IsPerfect = false;
  IsGeneral = false;
  IsBarely = false;
  CountDown = kPleaSeconds;
  _hasResult = false;
  if (_canvas) _canvas->SetActive(true);
  QteCount = 0;
  SetQTEGameActivate();
  if (_textCountDown) _textCountDown->text = " --";
  _isBegin = false;
  StartTask(TribunalBinge());
  if (GamePlayManager* session = court::Session()) {
    session->isInTribunal = true;
    if (session->playerController != nullptr &&
        session->playerController->_ostrelAnimationController != nullptr) {
      session->playerController->_ostrelAnimationController->SetOstrelAimationSpeed(1.0f);
    }
  }
}

// Activates nothing, despite its name: it refills the draw pool with the whole set and hides the
// games, including one still showing when the last court ended.
void TribunalController::SetQTEGameActivate() {
  currentQTEObject = qteObjects;
  engine::GameObject* holder = gameObject().FindChild("QTE");
  if (holder == nullptr) return;
  for (const auto& child : holder->children()) {
    if (auto* qte = child->GetComponent<QTEController>()) {
      qte->IsShownGameName_1 = false;
      qte->IsShownGameName_2 = false;
    }
    child->SetActive(false);
  }
}

// A plea can be taken during this wait. Its flag then keeps Update from counting down once
// _isBegin turns true.
engine::Task TribunalController::TribunalBinge() {
  co_await engine::Delay(kOpeningSeconds);
  _isBegin = true;
}

engine::Task TribunalController::TribunalFailed() {
  co_await engine::Delay(kResultSeconds);
  QTEResult("QTEFAILED");
}

void TribunalController::Update() {
  if (!_isBegin || IsPerfect || IsGeneral || IsBarely) return;
  if (CountDown > 0.0f) {
    CountDown -= engine::Time::deltaTime();
    if (_textCountDown) _textCountDown->text = fmt::format("{:.1f}", CountDown);
    // CountDown stays at or below zero after this frame, so the outer test fails from then on and
    // the failure task starts once. The dialogue reads the same value to disable its answers.
    if (CountDown <= 0.0f) {
      StartTask(TribunalFailed());
      // Replaces the formatted remainder, which could read "-0.0" or lower.
      if (_textCountDown) _textCountDown->text = "0";
    }
  }
}

void TribunalController::NextQTEGame(engine::GameObject& qteObject) {
  // The count goes up first because the draw compares it with the plea's goal. The finished game
  // is hidden before the draw because a refilled pool can yield the same object again, and hiding
  // it afterwards would hide the new game.
  QteCount += 1;
  qteObject.SetActive(false);
  ActivateRandomSubObject();
}

// Runs once for the plea and once after each win. For Perfect it draws at QteCount 0, 1 and 2, and
// the call at 3 ends the court.
void TribunalController::ActivateRandomSubObject() {
  if (IsPerfect && QteCount >= kPerfectGames) {
    ExitQTE();
    return;
  }
  if (IsGeneral && QteCount >= kGeneralGames) {
    ExitQTE();
    return;
  }
  if (!IsPerfect && !IsGeneral) {
    if (IsBarely && QteCount >= kBarelyGames) {
      ExitQTE();
      return;
    }
    // The set is added to what is left in the pool. With five games in "QTE", the first five draws
    // empty it, and this refill supplies the three that Barely still needs.
    if (QteCount == kBarelyRefillAt)
      currentQTEObject.insert(currentQTEObject.end(), qteObjects.begin(), qteObjects.end());
  }
  if (currentQTEObject.empty()) {
    engine::LogError("TribunalController: no QTE left to draw");
    return;
  }
  const int index = engine::Random::Range(0, static_cast<int>(currentQTEObject.size()));
  // A copy, not a reference into the pool: the erase below would otherwise leave it pointing at
  // another entry or past the end.
  const engine::Ref<engine::GameObject> drawn = currentQTEObject[static_cast<std::size_t>(index)];
  if (drawn) drawn->SetActive(true);
  // Removes one entry only. After a refill an object may be listed twice, and its other entry can
  // still be drawn.
  currentQTEObject.erase(std::find(currentQTEObject.begin(), currentQTEObject.end(), drawn));
}

void TribunalController::ExitQTE() {
  IsPerfect = false;
  IsGeneral = false;
  IsBarely = false;
  QteCount = 0;
  // Has to fall together with the plea flags: with those cleared and _isBegin still true, Update
  // would resume the count-down while the result is showing.
  _isBegin = false;
  QTEResult("QTEWIN");
}

void TribunalController::QTEResult(const std::string& result) {
  // A court has one result: a game still running when the court was already decided (a plea
  // taken in the last half second, say) cannot decide it again.
  if (_hasResult) return;
  _hasResult = true;
  if (_canvas) _canvas->SetActive(false);
  if (_resultPanel) _resultPanel->SetActive(true);
  if (result == "QTEWIN") {
    ShowResultText("QTE通过");
    StartTask(QTEWin());
  } else if (result == "QTEFAILED") {
    ShowResultText("QTE没通过");
    StartTask(ShowGameFailedPanel());
    court::PlaySFX("SFX_法庭", "SFX_失败");
  }
}

void TribunalController::ShowResultText(const std::string& uiComponent) {
  const std::string* text = court::UIText(uiComponent);
  // If the text is not found, the label keeps what it showed before.
  if (text != nullptr && _resultText) _resultText->text = *text;
}

engine::Task TribunalController::ShowGameFailedPanel() {
  co_await engine::Delay(kResultSeconds);
  if (_resultPanel) _resultPanel->SetActive(false);
  // Hiding the root comes before the phase change below, because OnDisable sets the phase to Eat
  // and would overwrite Failed.
  gameObject().SetActive(false);
  if (GamePlayManager* session = court::Session()) {
    session->IsFailed_胃胜诉 = true;
    session->ChangeGameSessionAndUI(GamePlayManager::EGameSession::Failed);
  }
}

engine::Task TribunalController::QTEWin() {
  co_await engine::Delay(kResultSeconds);
  if (GamePlayManager* session = court::Session();
      session != nullptr && session->playerController != nullptr) {
    session->playerController->SetYunTanVaule(0.0f);
    session->playerController->yuntanZ = 0.0f;
  }
  if (_resultPanel) _resultPanel->SetActive(false);
  gameObject().SetActive(false);
  // The count before this win is the clip index: the first win reads entry 0, and from 3 on the
  // bounds test skips the sound.
  const int wonBefore = _enterTribunalCount;
  _enterTribunalCount = wonBefore + 1;
  if (wonBefore < static_cast<int>(std::size(kVerdicts))) court::PlaySFX("SFX_QTE", kVerdicts[wonBefore]);
}

// Runs for a won court, a lost one and a root hidden from elsewhere, so the session's tribunal
// flag is cleared in each case.
void TribunalController::OnDisable() {
  if (GamePlayManager* session = court::Session()) {
    session->isInTribunal = false;
    session->ChangeGameSessionAndUI(GamePlayManager::EGameSession::Eat);
  }
}

void TribunalController::Inspect(engine::Inspector& inspector) const {
  inspector("IsPerfect", IsPerfect);
  inspector("IsGeneral", IsGeneral);
  inspector("IsBarely", IsBarely);
  auto names = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<std::string> out;
    // An empty reference becomes an empty name, so the list keeps its length and order.
    for (const auto& o : list) out.push_back(o ? o->name : std::string());
    return out;
  };
  inspector("qteObjects", names(qteObjects));
  inspector("currentQTEObject", names(currentQTEObject));
  inspector("QteCount", QteCount);
  inspector("CountDown", CountDown);
  if (_textCountDown) inspector("countDownText", _textCountDown->text);
  if (_resultText) inspector("resultText", _resultText->text);
  inspector("_isBegin", _isBegin);
  inspector("_enterTribunalCount", _enterTribunalCount);
  inspector("_hasResult", _hasResult);
}
