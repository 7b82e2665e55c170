/*
 * Reports the mask's sprite name, empty when no sprite is set, and alpha cutoff.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/Inspector.h"

namespace engine {

void SpriteMask::Inspect(Inspector& inspector) const {
  inspector("sprite", sprite != nullptr ? sprite->name() : std::string());
  inspector("alphaCutoff", alphaCutoff);
}

}  // namespace engine
