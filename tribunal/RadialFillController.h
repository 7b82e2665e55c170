#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// The progress ring of a quick-time game: a sprite whose radial-fill material shows how far the
// player is toward the goal. The shown fill eases toward `fillAmount`, closing frame time × 7 of
// the gap each frame (all of it after a long frame).
class RadialFillController : public engine::Component {
 public:
  std::shared_ptr<engine::Material> radialFillMaterial;  // this ring's own copy, taken on creation
  float fillAmount = 0.0f;                               // target, 0..1; 1 is the goal reached

  float currentFillAmount() const { return _currentFillAmount; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  float _currentFillAmount = 0.0f;
};
