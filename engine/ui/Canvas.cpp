/*
 * Reports the canvas's sorting order to the inspector it is given.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Inspector.h"

namespace engine {

void Canvas::Inspect(Inspector& inspector) const { inspector("sortingOrder", sortingOrder); }

}  // namespace engine
