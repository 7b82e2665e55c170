/*
 * Reports the colour always, but raycastTarget only when it is switched off.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Inspector.h"

namespace engine {

void Graphic::Inspect(Inspector& inspector) const {
  inspector("color", color);
  if (!raycastTarget) inspector("raycastTarget", raycastTarget);
}

}  // namespace engine
