/*
 * Eases a sprite's radial fill toward the target in fillAmount. Awake fetches the material,
 * OnEnable empties the ring, and Update writes the eased value; without a material the value still
 * eases but is not drawn.
 */
#include "tribunal/RadialFillController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kEaseRate = 7.0f;  // share of the gap closed per second
}

void RadialFillController::Awake() {
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
    radialFillMaterial = renderer->material();
  }
}

void RadialFillController::OnEnable() {
  fillAmount = 0.0f;
  _currentFillAmount = 0.0f;
  if (radialFillMaterial) radialFillMaterial->SetFloat(engine::Material::kFillAmount, 0.0f);
}

void RadialFillController::Update() {
  // A 0.02 s frame closes 0.14 of the gap: from 0 toward 0.5 the fill moves to 0.07. The clamp
  // keeps frames longer than 1/7 s from overshooting.
  _currentFillAmount +=
      (fillAmount - _currentFillAmount) * std::clamp(engine::Time::deltaTime() * kEaseRate, 0.0f, 1.0f);
  if (radialFillMaterial) radialFillMaterial->SetFloat(engine::Material::kFillAmount, _currentFillAmount);
}

void RadialFillController::Inspect(engine::Inspector& inspector) const {
  inspector("fillAmount", fillAmount);
  inspector("_currentFillAmount", _currentFillAmount);
}
