#pragma once

#include <string>

// One UI text in both languages, keyed by scene and component.
struct UILanguageData {
  std::string Scene;        // "游戏内" (play scene) or "主界面" (main menu)
  std::string UIComponent;  // the text's key within the scene
  std::string CN;
  std::string JP;
};
