/*
 * Each update adds the scaled frame time multiplied by the speed to a running height, then passes
 * it to the material if one is set.
 */
#include "screens/DissolveEffect.h"

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

void DissolveEffect::Update() {
  dissolveHeight += engine::Time::deltaTime() * dissolveSpeed;
  if (dissolveMaterial) dissolveMaterial->SetFloat("_DissolveHeight", dissolveHeight);
}

void DissolveEffect::Inspect(engine::Inspector& inspector) const {
  inspector("dissolveSpeed", dissolveSpeed);
  inspector("dissolveHeight", dissolveHeight);
}
