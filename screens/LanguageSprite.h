#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

// A picture drawn in two languages (the title, pictures with lettering): its image shows the
// Chinese or the Japanese drawing as the game's language is now.
class LanguageSprite : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> spriteCN;
  std::shared_ptr<engine::Sprite> spriteJP;

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};
