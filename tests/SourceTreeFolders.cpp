// Every test program reads the source tree's assets and tables unless a test picks others, as
// the game does when it runs from its build folder.
#include "engine/assets/Assets.h"

namespace {

const bool kSourceTreeFolders = [] {
  engine::Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  engine::Assets::SetTablesDirectory(CARBCOURT_SOURCE_DIR "/data");
  return true;
}();

}  // namespace
