/*
 * Steps a small world frame by frame and follows a particle burst from throw to end: how many
 * particles live, what draw command they make, and whether the object outlives them. The helper
 * builds the scene and returns the component along with a Ref to its object. The tests ask that
 * Ref whether the object still exists, and the burst may be touched only while it does.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BatchPlanner.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"
#include "support/WorldBuilder.h"

using engine::GameObject;
using engine::ParticleBurst;
using testing_support::TestWorld;

namespace {

// A scene with a camera and one burst on the object "Burst" at `at`.
ParticleBurst& SceneWithBurst(TestWorld& world, engine::Ref<GameObject>& effect, engine::ParticleBurstDef def,
                              engine::Vector3 at = {}) {
  ParticleBurst* burst = nullptr;
  // The lambda must have run by the time LoadScene returns, since the pointer is dereferenced
  // right after. It moves `def` out, so it can serve one load only.
  world.LoadScene("S", [&](engine::Scene& s) {
    testing_support::MakeCamera(s);
    GameObject& o = s.CreateRoot("Burst");
    o.transform().SetLocalPosition(at);
    burst = &o.AddComponent<ParticleBurst>(std::move(def));
    effect = &o;
  });
  return *burst;
}

}  // namespace

TEST(ParticleBurst, ThrowsItsParticlesFadesThemAndRemovesItsObject) {
  TestWorld world;
  engine::Ref<GameObject> effect;
  ParticleBurst* burst =
      &SceneWithBurst(world, effect, {.count = 8, .lifetime = {0.2f, 0.4f}}, {1.0f, 2.0f, 0.0f});
  world.Step();
  EXPECT_EQ(burst->aliveCount(), 8);
  // The burst is one mesh of a quad a particle, each quad faded through its corners.
  int commands = 0;
  for (const auto& c : world.render().lastDrawList().commands) commands += c.object == effect.get();
  EXPECT_EQ(commands, 1);
  const engine::DrawCommand* mesh = world.render().lastDrawList().Find(*effect);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices.size(), 8u * 4u);
  EXPECT_EQ(mesh->indices.size(), 8u * 6u);
  const float firstAlpha = mesh->vertices.front().color.a;
  EXPECT_GT(firstAlpha, 0.85f);

  // Paused: nothing moves, nothing fades, nothing goes.
  engine::Time::SetTimeScale(0.0f);
  world.Step(60);
  EXPECT_EQ(burst->aliveCount(), 8);
  // The scale is set through a static call, not on this world, and at zero the steps below would
  // not age the particles.
  engine::Time::SetTimeScale(1.0f);

  world.Step(9);
  ASSERT_TRUE(effect);
  EXPECT_LT(world.render().lastDrawList().Find(*effect)->vertices.front().color.a, firstAlpha);
  world.Step(20);
  EXPECT_FALSE(effect) << "gone once its longest-lived particle has faded";
}

TEST(ParticleBurst, AnEmptyBurstRemovesItselfAtOnce) {
  TestWorld world;
  engine::Ref<GameObject> effect;
  world.LoadScene("S", [&](engine::Scene& s) {
    GameObject& o = s.CreateRoot("Burst");
    o.AddComponent<ParticleBurst>(engine::ParticleBurstDef{.count = 0});
    effect = &o;
  });
  world.Step(2);
  EXPECT_FALSE(effect);
}

// A burst kept when done stays with its object, asks for no redraw while it waits, and Replay
// throws it again from wherever the object has been moved to.
TEST(ParticleBurst, AKeptBurstIsThrownAgainFromWhereItsObjectIsNow) {
  TestWorld world;
  engine::Ref<GameObject> effect;
  ParticleBurst* burst =
      &SceneWithBurst(world, effect, {.count = 6, .lifetime = {0.2f, 0.3f}, .destroyWhenDone = false});
  // Thirty frames outlast the longest lifetime, 0.3 s, so the counter read below starts after the
  // last visible change.
  world.Step(30);
  ASSERT_TRUE(effect) << "kept when done";
  EXPECT_TRUE(burst->done());
  const int built = world.render().framesBuilt();
  world.Step(5);
  EXPECT_EQ(world.render().framesBuilt(), built) << "a played-out burst changes nothing on screen";
  EXPECT_EQ(world.render().lastDrawList().Find(*effect), nullptr);

  effect->transform().SetPosition({-1.0f, 0.5f, 0.0f});
  burst->Replay();
  EXPECT_FALSE(burst->done());
  world.Step();
  EXPECT_EQ(burst->aliveCount(), 6);
  const engine::DrawCommand* drawn = world.render().lastDrawList().Find(*effect);
  ASSERT_NE(drawn, nullptr);
  // The bounds are taken by value before the next step, so nothing later depends on this frame's
  // draw list.
  const engine::Rect near = engine::BatchPlanner::BoundsOf(*drawn);
  world.Step(30);
  EXPECT_TRUE(burst->done());
  effect->transform().SetPosition({1.0f, 0.5f, 0.0f});
  burst->Replay();
  world.Step();
  const engine::Rect far = engine::BatchPlanner::BoundsOf(*world.render().lastDrawList().Find(*effect));
  // The object moved two units right, 216 pixels at 108 a unit; asking for only 50 leaves room for
  // the two throws spreading differently.
  EXPECT_GT(far.x, near.x + 50.0f) << "thrown from the new place";
  EXPECT_TRUE(effect);
}
