#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "session/EasyStateMachine.h"
#include "session/PlayerData.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Task;
class Text;
class Transform;
}  // namespace engine
class OstrelAnimationController;
class PlayerSOData;
class Refreshment;
class Rice_Spanw_Machine;

// The diner at the table. Its outer grade is its stress level (shown as the face), its inner
// state its action: a press makes the next frame a bite of rice. Keeps the carb-coma value with
// its delayed rise after each bite and its decay while resting, and opens the meal 2.25 s after
// the scene starts.
class PlayerController : public EasyStateMachine {
 public:
  static constexpr int kLevelCount = 6;

  // Designer-set.
  const PlayerSOData* _soData = nullptr;
  std::array<engine::Prefab, kLevelCount> riceObjects{};     // the bowl of each level
  std::array<engine::Prefab, kLevelCount> refreshObjects{};  // the side dish of each level
  bool IsXiaoCai_烧鸟串 = false;                             // skewer: the value decays 1 per second slower
  bool IsXiaoCai_馒头 = false;  // steamed bun: a bun period follows each piece's effect
  // The two switches as each level's table has them; one scene serves every level, so the
  // level's pair is put in place when the meal is laid. A level not listed keeps the two above.
  struct XiaoCaiSwitches {
    bool 烧鸟串 = false;
    bool 馒头 = false;
  };
  std::array<std::optional<XiaoCaiSwitches>, kLevelCount> xiaoCaiOfLevel{};
  std::array<engine::Ref<engine::GameObject>, 4> hights{};  // _hight_1.._hight_4, highest first
  engine::Ref<engine::AudioSource> CfSFX;                   // the diner's idle sound
  engine::Ref<engine::Text> tutorialText;                   // the first level's tutorial line
  engine::Ref<engine::Animator> _animatorTTT;               // played once at the first bite

  OstrelAnimationController* _ostrelAnimationController = nullptr;
  float xtYunTanVaule = 0.0f;  // what the gauge shows, × 100; written by the gauge
  float yuntanZ = 0.0f;        // pending carb load; floored at 0, not capped
  std::int32_t YunTanIncreaseValue = 0;
  std::int32_t CurrentCompleteGameValue = 0;  // bites taken
  std::int32_t MaxCompleteGameValue = 0;      // bites to win
  bool IsEatXiaoCai = false;                  // a side-dish piece is taking effect
  bool InXiaoCaiTime_馒头 = false;            // the bun period: the rise waits longer
  Refreshment* _refreshmentPosition = nullptr;

  float YunTanVaule() const { return _yunTanVaule; }
  void SetYunTanVaule(float value);
  std::int32_t XiaoCaiCount_馒头() const { return _xiaoCaiCount_馒头; }
  void SetXiaoCaiCount_馒头(std::int32_t count);

  // The current level's tuning row, or null.
  const PlayerData* GetPlayerDataByLevelName() const;
  void ISEatXiaoC();
  // Side-dish pieces left on the table (0 without a dish).
  int PiecesLeft() const;
  EStateMachineType PlayerState() const { return StateMachineType; }
  EStateType PlayerAction() const { return StateType; }
  float idleBoost() const { return _yuntanJJ; }
  Rice_Spanw_Machine* riceSpanwMachine() const { return _riceSpanwMachine; }

  // Level templates by the session's level name; null (and an error) for an unknown name.
  const engine::Prefab* RiceObject() const;
  const engine::Prefab* RefreshObject() const;
  bool InstantiateRiceObject();
  void GameStartAnimation();
  engine::Task GameStart();
  engine::Task GameStartText();
  void PlayerPlay();
  void ChangeYunTanStateMachine();
  void YunTanJJ();
  engine::Task YunTanIncrease();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 protected:
  void DataProcessing_InAcitvate() override;
  void StateLogic_Idle() override;
  void StateLogic_Eat() override;
  void StateLogic_Dish() override {}
  void OnStateEnter() override;
  void OnStateExit() override;
  void OnStateMachine_Enter() override;

 private:
  int LevelIndex() const;
  // The food on the table.
  void EatPiece();
  void EatTopGrain();
  float DishHeight() const;
  void SetIdleSoundOn(bool on) const;
  void PlayDinerSFX(const std::string& list, const std::string& clip) const;

  float _yunTanVaule = 0.0f;
  std::int32_t _xiaoCaiCount_馒头 = 0;
  Rice_Spanw_Machine* _riceSpanwMachine = nullptr;
  bool isFistEat = false;
  float _idleTime = 0.0f;  // scaled seconds idle since the boost last grew
  float _yuntanJJ = 0.0f;  // decay boost: extra decay per second while resting
};
