/*
 * Records the new state before calling the matching hook; a hook left empty is skipped.
 */
#include "screens/WhileActive.h"

#include "engine/core/Inspector.h"

void WhileActive::OnEnable() {
  showing_ = true;
  if (onEnable) onEnable();
}

void WhileActive::OnDisable() {
  showing_ = false;
  if (onDisable) onDisable();
}

void WhileActive::Inspect(engine::Inspector& inspector) const { inspector("showing", showing_); }
