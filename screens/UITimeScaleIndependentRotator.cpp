/*
 * Subtracts rotationSpeed times the unscaled frame time from the local angle each frame: at 60,
 * half a second takes off 30 degrees.
 */
#include "screens/UITimeScaleIndependentRotator.h"

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UITimeScaleIndependentRotator::Update() {
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() - rotationSpeed * engine::Time::unscaledDeltaTime());
}

void UITimeScaleIndependentRotator::Inspect(engine::Inspector& inspector) const {
  inspector("rotationSpeed", rotationSpeed);
}
