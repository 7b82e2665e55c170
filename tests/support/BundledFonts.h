#pragma once

#include <string>

#include "engine/render/FontLibrary.h"

namespace testing_support {

// The fonts shipped with the game, whatever folder the tests run from.
inline engine::FontSettings BundledFonts() {
  return engine::FontSettings::Find(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
}

}  // namespace testing_support
