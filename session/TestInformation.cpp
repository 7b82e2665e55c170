/*
 * Copies the diner's state into the debug labels each frame while the panel is shown. The diner is
 * reached through the session's single instance, and numbers become text before they are compared
 * with what a label already holds.
 */
#include "session/TestInformation.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"

std::string TestInformation::DefaultNumber(float value) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is cut at result.ptr.
  auto result = std::to_chars(buf, buf + sizeof(buf), value);
  return std::string(buf, result.ptr);
}

void TestInformation::Update() {
  // The key is read before the hidden check below; the other way round, a hidden panel could never
  // be opened again.
  if (panel && engine::Input::GetKeyDown(toggleKey)) panel->SetActive(!panel->activeSelf());
  if (panel && !panel->activeSelf()) return;
  GamePlayManager* session = GamePlayManager::Instance();
  const PlayerController* diner = session != nullptr ? session->playerController : nullptr;
  if (diner == nullptr) return;
  // Only while shown, and only labels whose text changed: the readout costs nothing hidden.
  auto set = [](engine::Ref<engine::Text>& label, std::string text) {
    if (label && label->text != text) label->text = std::move(text);
  };
  set(_playerState, std::string(EasyStateMachine::Name(diner->PlayerState())));
  set(_yunTanValue, DefaultNumber(diner->YunTanVaule()));
  set(_currentComplateGameValue, std::to_string(diner->CurrentCompleteGameValue));
  set(_maxComplateGameValue, std::to_string(diner->MaxCompleteGameValue));
}
