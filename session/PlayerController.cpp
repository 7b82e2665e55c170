/*
 * Runs the diner during the meal: each frame of the Eat phase acts on the current inner state,
 * reads input to pick the next one, then lowers the gauge and moves the grade towards it. Bites
 * raise yuntanZ at once, and a delayed task copies it into _yunTanVaule, which the grades compare
 * with the level's thresholds. Start makes the bowl, finds the dish and plays the opening, whose
 * task later asks GamePlayManager for the Eat phase. That manager holds the phase and the level
 * name that selects the data row.
 */
#include "session/PlayerController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "food/Refresh_Spawn_Machine.h"
#include "food/Refreshment.h"
#include "food/Rice_Spanw_Machine.h"
#include "persistence/AudioSystemManager.h"
#include "screens/OstrelAnimationController.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/MealInput.h"
#include "session/PlayerSOData.h"
#include "session/UILanguageData.h"

namespace {

using EGameSession = GamePlayManager::EGameSession;

// A name's position is the level's index into riceObjects, refreshObjects and xiaoCaiOfLevel, so a
// change of order here must be made there too.
constexpr const char* kLevelNames[PlayerController::kLevelCount] = {"简单", "常规", "猎奇",
                                                                    "疯狂", "炼狱", "登仙"};

GamePlayManager* Session() { return GamePlayManager::Instance(); }

}  // namespace

// Bites, side dishes and the descent all set the gauge through here, which keeps it within 0 to
// 100: 110 is stored as 100.
void PlayerController::SetYunTanVaule(float value) { _yunTanVaule = std::clamp(value, 0.0f, 100.0f); }

void PlayerController::SetXiaoCaiCount_馒头(std::int32_t count) {
  _xiaoCaiCount_馒头 = std::clamp(count, 0, 4);
}

const PlayerData* PlayerController::GetPlayerDataByLevelName() const {
  GamePlayManager* session = Session();
  if (_soData == nullptr || session == nullptr) return nullptr;
  for (const PlayerData& row : _soData->dataList_Players) {
    if (row.LevelName == session->LevelName) return &row;
  }
  return nullptr;
}

// Returns -1 for a name outside the list; callers must test for it before using the result as an
// array index.
int PlayerController::LevelIndex() const {
  const std::string name = Session() != nullptr ? Session()->LevelName : std::string();
  for (int i = 0; i < kLevelCount; ++i) {
    if (name == kLevelNames[i]) return i;
  }
  engine::LogError("未识别的关卡名: " + name);
  return -1;
}

const engine::Prefab* PlayerController::RiceObject() const {
  const int index = LevelIndex();
  return index < 0 ? nullptr : &riceObjects[static_cast<std::size_t>(index)];
}

const engine::Prefab* PlayerController::RefreshObject() const {
  const int index = LevelIndex();
  return index < 0 ? nullptr : &refreshObjects[static_cast<std::size_t>(index)];
}

void PlayerController::Awake() {
  _ostrelAnimationController = gameObject().GetComponent<OstrelAnimationController>();
}

void PlayerController::Start() {
  const int level = LevelIndex();
  if (level >= 0) {
    if (const auto& switches = xiaoCaiOfLevel[static_cast<std::size_t>(level)]) {
      IsXiaoCai_烧鸟串 = switches->烧鸟串;
      IsXiaoCai_馒头 = switches->馒头;
    }
  }
  DataProcessing_InAcitvate();
  Initialize_ValidStateTransitions();
  // An unknown level makes no bowl and never opens the meal: the phase stays Ready.
  if (!InstantiateRiceObject()) return;
  GameStartAnimation();
  // Searched for only after the bowl's spawner has run, so a dish it has just made can be found.
  _refreshmentPosition = engine::FindObjectOfType<Refreshment>();
}

void PlayerController::DataProcessing_InAcitvate() {
  if (const PlayerData* row = GetPlayerDataByLevelName()) {
    YunTanIncreaseValue = row->YunTanIncreaseValue;
    MaxCompleteGameValue = row->CompleteGameValue;
  }
}

void PlayerController::Update() {
  // This override does not call the base Update, so it repeats the base's activation step itself.
  if (!isFirstDataProcessing) {
    DataProcessing_InAcitvate();
    isFirstDataProcessing = true;
  }
  GamePlayManager* session = Session();
  if (session == nullptr) return;
  if (session->eGameSession == EGameSession::Eat) {
    // Acts on the state chosen in the previous frame: a press in frame 10 enters Eat and starts
    // the chew, and frame 11 counts the bite. Presses in consecutive frames keep the state in Eat
    // and count one bite per frame.
    Update_State();
    PlayerPlay();
    ChangeYunTanStateMachine();
  } else if (session->eGameSession == EGameSession::Tribunal) {
    if (_ostrelAnimationController != nullptr) _ostrelAnimationController->PlayAnimation("5咀嚼循环");
  }
}

void PlayerController::PlayerPlay() {
  // Space is also a meal key, so the same press eats a piece of the side dish and starts a bite.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && PiecesLeft() >= 1) ISEatXiaoC();
  ChangeState(MealInput::PressedThisFrame() ? EStateType::Eat : EStateType::Idle);
}

// StateType still holds the state being left, so the swallowing sound comes at the end of a run of
// bites, not at its start.
void PlayerController::OnStateExit() {
  isChanging_State = true;
  if (StateType == EStateType::Eat) PlayDinerSFX("SFX_吃饭", "SFX_吞咽");
  if (StateType == EStateType::Idle) SetIdleSoundOn(false);
}

void PlayerController::OnStateEnter() {
  isChanging_State = false;
  if (StateType == EStateType::Eat) {
    if (_yuntanJJ > 0.0f) {
      // Each entry into Eat takes 2 off the extra descent that YunTanJJ built up: from 8, four
      // separate presses bring it to 0.
      _yuntanJJ -= 2.0f;
    } else {
      _yuntanJJ = 0.0f;
    }
    // The marks are tested in array order and the first one reached wins, so they must run from
    // the highest to the lowest. An unset mark is skipped, and below them all the low chew stays.
    const float h = DishHeight() - 0.5f;
    const char* chew = "6闭嘴咀嚼_低_盘子中";
    if (hights[0] && h >= hights[0]->transform().position().y) {
      chew = "6闭嘴咀嚼_高顶了_眉毛";
    } else if (hights[1] && h >= hights[1]->transform().position().y) {
      chew = "6闭嘴咀嚼_高_下巴";
    } else if (hights[2] && h >= hights[2]->transform().position().y) {
      chew = "6闭嘴咀嚼_中_领开口底";
    }
    if (_ostrelAnimationController != nullptr) {
      _ostrelAnimationController->PlayAnimation(chew);
      _ostrelAnimationController->SetOstrelAimationSpeed(4.0f);
    }
  } else if (StateType == EStateType::Idle) {
    SetIdleSoundOn(true);
  }
}

void PlayerController::StateLogic_Idle() {
  // Until the first bite only the waiting animation plays, and no extra descent builds up.
  if (!isFistEat) {
    if (_ostrelAnimationController != nullptr) _ostrelAnimationController->PlayAnimation("3_待机");
    return;
  }
  // Lets the fast chew from OnStateEnter play out before going back to normal speed and the loop;
  // Eat often lasts a single frame and would otherwise be cut short.
  if (_ostrelAnimationController != nullptr && _ostrelAnimationController->OstrelAnimationIsComplete()) {
    _ostrelAnimationController->SetOstrelAimationSpeed(1.0f);
    _ostrelAnimationController->PlayAnimation("5咀嚼循环");
  }
  YunTanJJ();
}

// Makes the gauge fall faster the longer the diner idles: every full second adds 2, so from 0 it
// reaches 8 after four seconds and 10 after five, which the next idle frame cuts to 9.
void PlayerController::YunTanJJ() {
  if (_yuntanJJ >= 9.0f) {
    _yuntanJJ = 9.0f;
    return;
  }
  _idleTime += engine::Time::deltaTime();
  if (_idleTime >= 1.0f) {
    _idleTime = 0.0f;
    _yuntanJJ += 2.0f;
  }
}

void PlayerController::StateLogic_Eat() {
  // A bite restarts the idle second, so only an unbroken second of idling adds to the descent.
  _idleTime = 0.0f;
  if (!isFistEat) {
    if (_animatorTTT) _animatorTTT->Play("TTT_UP");
    isFistEat = true;
  }
  ++CurrentCompleteGameValue;
  // The rest of this bite still runs after a win, so its grain leaves the bowl too; the phase test
  // in Update stops further bites.
  if (CurrentCompleteGameValue >= MaxCompleteGameValue && Session() != nullptr) {
    Session()->ChangeGameSessionAndUI(EGameSession::Win);
  }
  EatTopGrain();
  if (_yunTanVaule >= 100.0f && _ostrelAnimationController != nullptr) {
    _ostrelAnimationController->SetOstrelAimationSpeed(1.0f);
  }
  // While this flag is set a bite still counts and takes a grain, but does not raise the gauge.
  if (!IsEatXiaoCai) {
    yuntanZ += static_cast<float>(YunTanIncreaseValue);
    StartTask(YunTanIncrease());
  }
}

engine::Task PlayerController::YunTanIncrease() {
  const PlayerData* row = GetPlayerDataByLevelName();
  // The wait is fixed when the bite is taken; later changes to the count affect only later bites.
  float wait = row != nullptr ? row->YunTanChangTime : 0.0f;
  if (InXiaoCaiTime_馒头) wait += static_cast<float>(_xiaoCaiCount_馒头);
  co_await engine::Delay(wait);
  // Reads yuntanZ after the wait, so it includes bites and descent that happened meanwhile. With
  // 20 stored and two quick bites of 5, the first task to finish already shows 30 less the
  // descent.
  SetYunTanVaule(yuntanZ);
}

void PlayerController::ISEatXiaoC() {
  EatPiece();
  SetYunTanVaule(xtYunTanVaule);
  // Both values are set because a delayed YunTanIncrease still pending would otherwise write the
  // old, higher total back over the gauge.
  yuntanZ = xtYunTanVaule;
}

void PlayerController::ChangeYunTanStateMachine() {
  const PlayerData* row = GetPlayerDataByLevelName();
  if (row == nullptr) return;
  float rate = row->YunTanDescentRate;
  if (IsXiaoCai_烧鸟串) rate -= 1.0f;
  // The same amount comes off the gauge and the pending total, so they sink together. With a rate
  // of 3, less 1 for the skewer, plus 4 from idling, half a second takes off 3.
  const float d = engine::Time::deltaTime() * (rate + _yuntanJJ);
  SetYunTanVaule(_yunTanVaule - d);
  yuntanZ = std::max(0.0f, yuntanZ - d);

  const float v = _yunTanVaule;
  const float s2 = static_cast<float>(row->S2);
  const float s3 = static_cast<float>(row->S3);
  const float s4 = static_cast<float>(row->S4);
  const float s5 = static_cast<float>(row->S5);
  // Moves one grade per frame at most, so each grade passed gets its exit and enter steps. With s2
  // at 20 and s3 at 40, a jump from S1 to 45 gives S2 in this frame and S3 in the next. A value
  // equal to a threshold belongs to the higher grade.
  switch (StateMachineType) {
    case EStateMachineType::S1:
      if (v >= s2) ChangeStateMachine(EStateMachineType::S2);
      break;
    case EStateMachineType::S2:
      if (v < s2) {
        ChangeStateMachine(EStateMachineType::S1);
      } else if (v >= s3) {
        ChangeStateMachine(EStateMachineType::S3);
      }
      break;
    case EStateMachineType::S3:
      if (v < s3) {
        ChangeStateMachine(EStateMachineType::S2);
      } else if (v >= s4) {
        ChangeStateMachine(EStateMachineType::S4);
      }
      break;
    case EStateMachineType::S4:
      if (v < s4) {
        ChangeStateMachine(EStateMachineType::S3);
      } else if (v >= s5) {
        ChangeStateMachine(EStateMachineType::S5);
      }
      break;
    case EStateMachineType::S5:
      if (v < s5) ChangeStateMachine(EStateMachineType::S4);
      break;
  }
}

void PlayerController::OnStateMachine_Enter() {
  isChanging_StateMachine = false;
  // Indexed by the grade's number, so there must be one skin per grade in enum order. The base's
  // deactivation step also comes through here and puts the first face back.
  static constexpr const char* kSkins[] = {"表情/1轻松微笑", "表情/2逐渐焦灼", "表情/3神情厌世",
                                           "表情/4目光呆滞", "表情/5目光呆滞Plus"};
  if (_ostrelAnimationController != nullptr) {
    _ostrelAnimationController->SetSkin(kSkins[static_cast<int>(StateMachineType)]);
  }
}

void PlayerController::GameStartAnimation() {
  if (_ostrelAnimationController != nullptr) _ostrelAnimationController->PlayAnimation("1合掌");
  GamePlayManager* session = Session();
  if (session != nullptr && session->LevelName == "简单") {
    const UILanguageData* row = session->GetLanguageData("关卡_简单_教学", "游戏内");
    const DataManager* data = DataManager::Instance();
    // Without a DataManager the CN text is used.
    const bool cn = data == nullptr || data->IsCNLanguage;
    if (row != nullptr && tutorialText) tutorialText->text = cn ? row->CN : row->JP;
    StartTask(GameStartText());
  }
  // Both tasks count from here: the tutorial label appears after 1.5 and the meal opens at 2.25.
  // Other levels start only this one.
  StartTask(GameStart());
}

engine::Task PlayerController::GameStartText() {
  co_await engine::Delay(1.5f);
  // Fetched after the wait, so a label that is no longer there at that point ends the task
  // quietly.
  engine::Text* label = tutorialText.get();
  if (label == nullptr) co_return;
  label->gameObject().SetActive(true);
  engine::Color colour = label->color;
  // Made transparent before the tween starts, so the label fades in from nothing instead of
  // flashing at full strength.
  colour.a = 0.0f;
  label->color = colour;
  engine::Tweens::Fade(*label, 1.0f, 2.0f).SetEase(engine::Ease::Linear);
}

engine::Task PlayerController::GameStart() {
  co_await engine::Delay(2.25f);
  // Looping is turned on only after the opening has had its time, ready for the waiting and
  // chewing animations.
  if (_ostrelAnimationController != nullptr) _ostrelAnimationController->SetAnimationLoop(true);
  if (Session() != nullptr) Session()->ChangeGameSessionAndUI(EGameSession::Eat);
}

// False means only that the level name is unknown, which makes Start stop. A known level whose
// prefab has no build function returns true without a bowl, and the meal still opens.
bool PlayerController::InstantiateRiceObject() {
  const engine::Prefab* rice = RiceObject();
  if (rice == nullptr) return false;
  if (!rice->build) return true;  // a level drawn without a bowl
  engine::GameObject& bowl = engine::Instantiate(*rice);
  _riceSpanwMachine = bowl.GetComponentInChildren<Rice_Spanw_Machine>(true);
  if (auto* spawner = bowl.GetComponentInChildren<Refresh_Spawn_Machine>(true)) {
    const PlayerData* row = GetPlayerDataByLevelName();
    // The prefab and the kind of dish must be set before Spawn_Refreshment runs. With no data row
    // the kind falls back to 老干妈.
    if (const engine::Prefab* dish = RefreshObject()) spawner->Refresh_Prefab = *dish;
    spawner->Inite_Refresh_Machine(row != nullptr ? row->ERefresh : refresh_type::老干妈, 0.0f);
    spawner->Spawn_Refreshment();
  }
  return true;
}

int PlayerController::PiecesLeft() const {
  // With no dish in the scene this gives 0, so Space is then just an ordinary bite.
  return _refreshmentPosition != nullptr ? _refreshmentPosition->Cur_Eat_Count : 0;
}

void PlayerController::EatPiece() {
  if (_refreshmentPosition != nullptr) _refreshmentPosition->Eat_Action();
}

void PlayerController::EatTopGrain() {
  if (_riceSpanwMachine != nullptr) _riceSpanwMachine->Eat_Rice();
}

// The dish lies on the pile: its height is how high the bowl still reaches.
float PlayerController::DishHeight() const {
  // With no dish the height is 0, which OnStateEnter lowers to -0.5 before comparing it with the
  // marks.
  return _refreshmentPosition != nullptr ? _refreshmentPosition->transform().position().y : 0.0f;
}

void PlayerController::SetIdleSoundOn(bool on) const {
  // Entering Idle turns this source on and leaving it turns it off, so it stays silent during a
  // bite.
  if (CfSFX) CfSFX->SetEnabled(on);
}

void PlayerController::PlayDinerSFX(const std::string& list, const std::string& clip) const {
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr) data->AudioSystemManager->PlaySFX(list, clip);
}

void PlayerController::Inspect(engine::Inspector& inspector) const {
  EasyStateMachine::Inspect(inspector);
  inspector("YunTanVaule", _yunTanVaule);
  inspector("xtYunTanVaule", xtYunTanVaule);
  inspector("yuntanZ", yuntanZ);
  inspector("YunTanIncreaseValue", YunTanIncreaseValue);
  inspector("CurrentCompleteGameValue", CurrentCompleteGameValue);
  inspector("MaxCompleteGameValue", MaxCompleteGameValue);
  inspector("IsEatXiaoCai", IsEatXiaoCai);
  inspector("IsXiaoCai_烧鸟串", IsXiaoCai_烧鸟串);
  inspector("IsXiaoCai_馒头", IsXiaoCai_馒头);
  inspector("InXiaoCaiTime_馒头", InXiaoCaiTime_馒头);
  inspector("XiaoCaiCount_馒头", _xiaoCaiCount_馒头);
  inspector("isFistEat", isFistEat);
  inspector("_idleTime", _idleTime);
  inspector("_yuntanJJ", _yuntanJJ);
}
