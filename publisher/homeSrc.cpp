/*
 * Turns the saved "Level" number into a scene name one higher: 4 loads "5".
 */
#include "publisher/homeSrc.h"

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "publisher/PlacementScenes.h"

void homeSrc::Awake() {
  RegisterMethod("开始游戏", [this] { 开始游戏(); });
}

void homeSrc::开始游戏() { PlacementScenes::Load(std::to_string(engine::PlayerPrefs::GetInt("Level") + 1)); }
