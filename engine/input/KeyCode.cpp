/*
 * Translates key names to KeyCode values with a linear search of a table in which a name's
 * position is the code's number.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The order must match the enum, because the index is cast straight to KeyCode. Too many names
// fail to compile, but too few leave empty entries at the end without an error.
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
    "none",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "space",
    "return",
    "escape",
    "backspace",
    "tab",
    "up",
    "down",
    "left",
    "right",
    "left_shift",
    "right_shift",
    "left_ctrl",
    "right_ctrl",
    "left_alt",
    "right_alt",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "gamepad_a",
    "gamepad_b",
    "gamepad_x",
    "gamepad_y",
    "gamepad_back",
    "gamepad_start",
    "gamepad_left_shoulder",
    "gamepad_right_shoulder",
    "gamepad_dpad_up",
    "gamepad_dpad_down",
    "gamepad_dpad_left",
    "gamepad_dpad_right",
};

}  // namespace

// Case is ignored and two aliases are accepted: "ESC" becomes "esc", then "escape", found at index
// 39. The search starts at 1, so "none" gives nullopt like an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string lower(name);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "enter") lower = "return";
  if (lower == "esc") lower = "escape";
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == lower) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
