#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keys and buttons the game can ask about. Game-controller buttons count as keys.
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // Android back button arrives as Escape; these are the pad's buttons.
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
  GamepadLeftShoulder, GamepadRightShoulder,
  GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
  Count
};

// Script and debug names: "space", "a", "escape", "return" (or "enter"), "up", "f1",
// "gamepad_a", "1" ... Case-insensitive.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
