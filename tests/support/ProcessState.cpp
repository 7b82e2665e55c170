/*
 * Puts process-wide engine settings back to a known start and hooks that into GoogleTest through a
 * listener registered during static initialization.
 */
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Textures.h"
#include "engine/ui/Text.h"

namespace testing_support {

void ResetRunState() {
  engine::Text::SetCurrentLanguage(engine::TextLanguage::Chinese);
  engine::Textures::Clear();
  engine::Assets::SetDirectory(CARBCOURT_SOURCE_DIR "/assets");
  engine::Assets::SetTablesDirectory(CARBCOURT_SOURCE_DIR "/data");
  engine::Random::InitState(0);
}

void ResetProcessState() {
  ResetRunState();
  engine::LayerMask::Reset();
}

namespace {

// GoogleTest fires OnTestStart before it constructs the test's fixture, so a fixture's constructor
// already finds the reset state.
class ResetBeforeEachTest final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ResetProcessState(); }
};

// Registered when a test program starts, before any test runs.
const bool kResetsEachTest = [] {
  // Append hands the listener to GoogleTest, which deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

}  // namespace

}  // namespace testing_support
