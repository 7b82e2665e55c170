/*
 * Runs one showing of a quick-time game from enable to its win or loss. Enabling resets the timer,
 * the count and both state flags, then starts the lead-in task; once that sets IsStart, each
 * Update goes through QTEGameCountDown into CompleteGame, which compares GoalCount with the table
 * row's goal. Either outcome stops the countdown and starts a delayed task that reports to the
 * TribunalController. Derived games feed in through GoalCount, or settle by themselves when Is5 is
 * set.
 */
#include "tribunal/QTEController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "session/PlayerData.h"
#include "session/QTESOData.h"
#include "tribunal/CourtServices.h"
#include "tribunal/RadialFillController.h"
#include "tribunal/TribunalController.h"

namespace {

// The level's time limit of a QTE, by name; null for a name that is none of the five.
const float* TimeLimit(const PlayerData& row, const std::string& qteName) {
  // Returns a pointer rather than a number so that an unknown name can be told from a real limit.
  // The whole name must match, and the pointer is good only as long as the row is.
  if (qteName == "自我暗示_疑虑") return &row.qte_1_PC;
  if (qteName == "努力呼吸_喝水") return &row.qte_2_PC;
  if (qteName == "下咽_干瞪眼") return &row.qte_3_PC;
  if (qteName == "思考人生的意义_闭目养神") return &row.qte_4_PC;
  if (qteName == "发呆_想象未来") return &row.qte_5_PC;
  return nullptr;
}

// An inactive object ends the descent, so active children below it are left out as well. Parents
// come before their children in the list.
void CollectActiveSprites(engine::GameObject& object, std::vector<engine::SpriteRenderer*>& out) {
  if (!object.activeSelf()) return;
  for (auto* renderer : object.GetComponents<engine::SpriteRenderer>()) out.push_back(renderer);
  for (const auto& child : object.children()) CollectActiveSprites(*child, out);
}

}  // namespace

// Expects the TribunalController two levels up, on the parent of this object's parent. Whatever
// isn't found leaves its reference empty, and the later uses check for that. Is5 has to be set
// before this runs, because it decides whether the ring is looked up.
void QTEController::Awake() {
  engine::GameObject* holder = gameObject().parent();
  if (engine::GameObject* root = holder != nullptr ? holder->parent() : nullptr) {
    TribunalController = root->GetComponent<::TribunalController>();
  }
  if (engine::GameObject* time = gameObject().FindChild("Canvas_QTE/Time")) {
    _timeText = time->GetComponent<engine::Text>();
  }
  if (engine::GameObject* name = gameObject().FindChild("Canvas_QTE/GameName")) {
    _gameNameText = name->GetComponent<engine::Text>();
  }
  if (!Is5) {
    if (engine::GameObject* ring = gameObject().FindChild("BK/F")) {
      radialFillController = ring->GetComponent<RadialFillController>();
    }
  }
}

// IsStart and _isComlect still hold the last showing's outcome here, so both are cleared before
// QTEStart begins its wait; a leftover IsStart would let the timer run during the lead-in.
void QTEController::OnEnable() {
  SetTime();
  GoalCount = 0;
  ShownGameName();
  FadeInSprites();
  IsStart = false;
  _isComlect = false;
  StartTask(QTEStart());
}

// Drawn once, after the first OnEnable has already picked a name with the default index 0. The
// draw therefore matters only when the court has cleared both shown flags and the game comes up
// again.
void QTEController::Start() { _gameNameIndex = engine::Random::Range(0, 2); }

void QTEController::Update() { QTEGameCountDown(); }

void QTEController::SetGameName_1(const std::string& gameName) { CurrentGameNameIndex_1 = gameName; }
void QTEController::SetGameName_2(const std::string& gameName) { CurrentGameNameIndex_2 = gameName; }

// With no level row or an unknown QTEName, _time keeps the value it had and that value is shown.
void QTEController::SetTime() {
  if (const PlayerData* row = court::LevelRow()) {
    if (const float* limit = TimeLimit(*row, QTEName)) _time = *limit;
  }
  // Plain decimal form: twelve seconds read "12", seven and a half "7.5".
  ShowTimeText(fmt::format("{}", _time));
}

void QTEController::ShownGameName() {
  const QTEData* row = GetDataByLevelName();
  if (row == nullptr) return;
  const bool cn = court::IsCNLanguage();
  SetGameName_1(cn ? row->CurrentGameNameIndex_CN1 : row->CurrentGameNameIndex_JP1);
  SetGameName_2(cn ? row->CurrentGameNameIndex_CN2 : row->CurrentGameNameIndex_JP2);
  bool showSecond = false;
  // With neither name shown, the index picks the first one; with one shown, the other follows. For
  // example, index 1 gives name 2 now and name 1 at the next showing, after which both flags are
  // set.
  if (!IsShownGameName_1 && !IsShownGameName_2) {
    showSecond = _gameNameIndex == 1;
  } else if (IsShownGameName_1 && !IsShownGameName_2) {
    showSecond = true;
  } else if (!IsShownGameName_1 && IsShownGameName_2) {
    showSecond = false;
  } else {
    return;  // both shown: the label stays as it is
  }
  (showSecond ? IsShownGameName_2 : IsShownGameName_1) = true;
  if (_gameNameText) _gameNameText->text = showSecond ? CurrentGameNameIndex_2 : CurrentGameNameIndex_1;
}

// The fade outlasts the lead-in at the default duration: 1.5 s against 1.15 s, so input already
// counts for the last 0.35 s of it. An empty fadeCurve leaves the tween its own default ease.
void QTEController::FadeInSprites() {
  std::vector<engine::SpriteRenderer*> sprites;
  CollectActiveSprites(gameObject(), sprites);
  for (engine::SpriteRenderer* sprite : sprites) {
    sprite->color.a = 0.0f;
    engine::TweenHandle fade = engine::Tweens::Fade(*sprite, 1.0f, duration);
    if (fadeCurve.length() > 0) fade.SetEase(fadeCurve);
  }
}

engine::Task QTEController::QTEStart() {
  co_await engine::Delay(kLeadInSeconds);
  IsStart = true;
}

void QTEController::QTEGameCountDown() {
  if (!IsStart || _isComlect) return;
  _time -= engine::Time::deltaTime();
  ShowTimeText(fmt::format("{:.1f}", _time));
  // Replaces the text just written: 0.010 s left minus a 0.016 s frame would read "-0.0". Holding
  // _time at -0.1 keeps it below zero for the judgement that follows, and stops it from sinking
  // further in a game with Is5, whose countdown goes on.
  if (_time < 0.0f) {
    ShowTimeText("0");
    _time = -0.1f;
  }
  CompleteGame();
}

// Time is taken off before this judgement, so a goal met in the very frame that takes _time below
// zero is a loss. At exactly zero a met goal still wins, and an unmet one waits for the next
// frame. Without a table row the game can't be won and ends when the time runs out.
void QTEController::CompleteGame() {
  if (Is5) return;
  const QTEData* row = GetDataByLevelName();
  const int goal = row != nullptr ? row->GoalCount : 0;
  if (!_isComlect && radialFillController) {
    // A goal of 0 is reached from the start: the ring shows full.
    radialFillController->fillAmount =
        goal > 0 ? static_cast<float>(GoalCount) / static_cast<float>(goal) : 1.0f;
  }
  if (_time >= 0.0f && row != nullptr && GoalCount >= goal) {
    StartTask(GameSettlement());
    // The ring was set above, before the count is cleared, and the countdown returns early from
    // here on, so the ring stays as it is until the settlement is over.
    GoalCount = 0;
    IsStart = false;
    _isComlect = true;
    court::PlaySFX("SFX_法庭", "SFX_完美");
  } else if (_time < 0.0f && !_isComlect) {
    ShakeObject();
    StartTask(ShownQTEResult());
    ShowTimeText("0");
    IsStart = false;
  }
}

engine::Task QTEController::GameSettlement() {
  co_await engine::Delay(kSettlementSeconds);
  if (TribunalController) TribunalController->NextQTEGame(gameObject());
}

engine::Task QTEController::ShownQTEResult() {
  co_await engine::Delay(kLossReportSeconds);
  if (TribunalController) TribunalController->QTEResult("QTEFAILED");
}

void QTEController::ShakeObject() {
  engine::Tweens::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1.0f);
}

// Matches on QTEName, not on the level, and the first matching row wins. CompleteGame searches
// again each frame, so edits to the table take effect at once.
const QTEData* QTEController::GetDataByLevelName() const {
  if (_soData == nullptr) return nullptr;
  for (const QTEData& row : _soData->dataList_QTE) {
    if (row.QTEName == QTEName) return &row;
  }
  return nullptr;
}

void QTEController::ShowTimeText(const std::string& text) {
  if (_timeText) _timeText->text = text;
}

void QTEController::Inspect(engine::Inspector& inspector) const {
  inspector("QTEName", QTEName);
  inspector("_time", _time);
  inspector("GoalCount", GoalCount);
  if (const QTEData* row = GetDataByLevelName()) inspector("goal", row->GoalCount);
  inspector("CurrentGameNameIndex_1", CurrentGameNameIndex_1);
  inspector("CurrentGameNameIndex_2", CurrentGameNameIndex_2);
  inspector("IsShownGameName_1", IsShownGameName_1);
  inspector("IsShownGameName_2", IsShownGameName_2);
  inspector("_gameNameIndex", _gameNameIndex);
  inspector("duration", duration);
  inspector("IsStart", IsStart);
  inspector("_isComlect", _isComlect);
  inspector("Is5", Is5);
}
