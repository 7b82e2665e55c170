#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// A character with two independent levels of state: an outer grade (for the diner, its stress
// level) and an inner state (its action). Subclasses decide when to change either level; the
// base runs the exit and enter steps around every change, refuses inner states the grade does
// not allow, and ignores a change of a level asked for while that level is already changing.
class EasyStateMachine : public engine::Component {
 public:
  enum class EStateMachineType : std::int32_t { S1 = 0, S2 = 1, S3 = 2, S4 = 3, S5 = 4 };
  enum class EStateType : std::int32_t { Idle = 0, Eat = 1, Dish = 2 };

  static std::string_view Name(EStateMachineType type);
  static std::string_view Name(EStateType type);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Inspect(engine::Inspector& inspector) const override;

  virtual void ChangeStateMachine(EStateMachineType newStateMachine);
  virtual void OnStateMachine_Enter();
  virtual void OnStateMachine_Exit();
  virtual void ChangeState(EStateType newState);
  virtual void OnStateEnter();
  virtual void OnStateExit();
  virtual void StateLogic_Idle() {}
  virtual void StateLogic_Eat() {}
  virtual void StateLogic_Dish() {}
  virtual void DataProcessing_InAcitvate() {}
  virtual void DataProcessing_InDeactivate();

  void Initialize_ValidStateTransitions();
  void Update_State();
  void Change_StateMachineAndState(EStateMachineType newStateMachine, EStateType newState);

 protected:
  EStateMachineType StateMachineType = EStateMachineType::S1;
  EStateType StateType = EStateType::Idle;
  bool isChanging_StateMachine = false;
  bool isChanging_State = false;
  // false until the first frame after activation ran the activation processing
  bool isFirstDataProcessing = false;

 private:
  // Per grade, the inner states that may be entered; absent until the start hook built it.
  std::optional<std::map<EStateMachineType, std::vector<EStateType>>> validStateTransitions;
};
