#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Drives a dissolve material's "_DissolveHeight" upward with scaled time (it stands still while
// the game is frozen). The value grows without bound; the shader shows nothing past 1.
class DissolveEffect : public engine::Component {
 public:
  std::shared_ptr<engine::Material> dissolveMaterial;
  float dissolveSpeed = 1.0f;  // units per second of scaled time
  float dissolveHeight = 0.0f;

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};
