/*
 * Changes each level in the same three steps: exit while the old value is still stored, assign,
 * then enter with the new one. The exit step raises a flag and the enter step lowers it. Start
 * builds the table of allowed inner states that ChangeState needs. The activation step runs in
 * Start and again on the first update after each activation, while OnDisable puts the two levels
 * back to S1 and Idle.
 */
#include "session/EasyStateMachine.h"

#include <algorithm>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

std::string_view EasyStateMachine::Name(EStateMachineType type) {
  switch (type) {
    case EStateMachineType::S1: return "S1";
    case EStateMachineType::S2: return "S2";
    case EStateMachineType::S3: return "S3";
    case EStateMachineType::S4: return "S4";
    case EStateMachineType::S5: return "S5";
  }
  return "?";
}

std::string_view EasyStateMachine::Name(EStateType type) {
  switch (type) {
    case EStateType::Idle: return "Idle";
    case EStateType::Eat: return "Eat";
    case EStateType::Dish: return "Dish";
  }
  return "?";
}

void EasyStateMachine::Start() {
  DataProcessing_InAcitvate();
  Initialize_ValidStateTransitions();
}

void EasyStateMachine::Update() {
  if (!isFirstDataProcessing) {
    DataProcessing_InAcitvate();
    isFirstDataProcessing = true;
  }
}

void EasyStateMachine::OnDisable() { DataProcessing_InDeactivate(); }

void EasyStateMachine::DataProcessing_InDeactivate() {
  isFirstDataProcessing = false;
  StateMachineType = EStateMachineType::S1;
  // The grade is already S1 here, but ChangeStateMachine has no same-grade test, so the exit and
  // enter steps still run and a subclass can restore what it shows for S1.
  ChangeStateMachine(EStateMachineType::S1);
  StateType = EStateType::Idle;
  // Before the start hook there is no table to check an inner state against.
  if (validStateTransitions) ChangeState(EStateType::Idle);
}

void EasyStateMachine::Initialize_ValidStateTransitions() {
  std::map<EStateMachineType, std::vector<EStateType>> table;
  for (EStateMachineType grade : {EStateMachineType::S1, EStateMachineType::S2, EStateMachineType::S3,
                                  EStateMachineType::S4, EStateMachineType::S5}) {
    // Dish is in no grade's list, so asking for it ends in the warning in ChangeState.
    table[grade] = {EStateType::Idle, EStateType::Eat};
  }
  validStateTransitions = std::move(table);
}

void EasyStateMachine::ChangeStateMachine(EStateMachineType newStateMachine) {
  if (isChanging_StateMachine) return;
  OnStateMachine_Exit();
  StateMachineType = newStateMachine;
  OnStateMachine_Enter();
}

// An override must lower the flag itself or call this one; otherwise every later grade change is
// dropped.
void EasyStateMachine::OnStateMachine_Enter() { isChanging_StateMachine = false; }
void EasyStateMachine::OnStateMachine_Exit() { isChanging_StateMachine = true; }

void EasyStateMachine::ChangeState(EStateType newState) {
  bool allowed = false;
  // Without a table everything is refused. This check comes before the same-state test, so even
  // asking for the current state warns if the grade does not list it.
  if (validStateTransitions) {
    auto it = validStateTransitions->find(StateMachineType);
    allowed = it != validStateTransitions->end() &&
              std::find(it->second.begin(), it->second.end(), newState) != it->second.end();
  }
  if (!allowed) {
    engine::LogWarning("Cannot transition to " + std::string(Name(newState)) + " in " +
                       std::string(Name(StateMachineType)) + " state machine.");
    return;
  }
  if (isChanging_State || newState == StateType) return;
  OnStateExit();
  StateType = newState;
  OnStateEnter();
}

void EasyStateMachine::OnStateEnter() { isChanging_State = false; }
void EasyStateMachine::OnStateExit() { isChanging_State = true; }

// Update here does not call this; a subclass decides when the state logic runs, as
// PlayerController does in the Eat phase.
void EasyStateMachine::Update_State() {
  switch (StateType) {
    case EStateType::Idle: StateLogic_Idle(); break;
    case EStateType::Eat: StateLogic_Eat(); break;
    case EStateType::Dish: StateLogic_Dish(); break;
  }
}

void EasyStateMachine::Change_StateMachineAndState(EStateMachineType newStateMachine, EStateType newState) {
  // The grade goes first because ChangeState checks the inner state against the stored grade.
  ChangeStateMachine(newStateMachine);
  ChangeState(newState);
}

void EasyStateMachine::Inspect(engine::Inspector& inspector) const {
  inspector("StateMachineType", std::string(Name(StateMachineType)));
  inspector("StateType", std::string(Name(StateType)));
  inspector("isChanging_StateMachine", isChanging_StateMachine);
  inspector("isChanging_State", isChanging_State);
  inspector("isFirstDataProcessing", isFirstDataProcessing);
}
