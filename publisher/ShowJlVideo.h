#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Button;
}

// Buttons unlocked by a rewarded video: each button below this component keeps its unlock in the
// preference named after the button; a locked one carries the watch-a-video badge and is grey.
// Pressing an unlocked button opens its content; pressing a locked one asks for a video that
// unlocks and then opens it.
class ShowJlVideo : public engine::Component {
 public:
  // The buttons, found again at start: every button below this object, hidden ones included.
  std::vector<engine::Ref<engine::Button>> objs;
  int unClockNum = 0;       // how many of them start unlocked
  engine::Prefab VideoImg;  // the badge laid on a locked button

  // Which button opens which scene.
  static const std::array<std::pair<const char*, const char*>, 6> kScenes;

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

  void OnClick(engine::Button& button);
  // Loads the scene paired with `name`, then logs the name (paired or not).
  void OnLoad(const std::string& name);

 private:
  static void Tint(engine::Button& button, bool unlocked);
};
