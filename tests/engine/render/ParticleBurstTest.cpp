#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"
#include "support/WorldBuilder.h"

using engine::GameObject;
using engine::ParticleBurst;
using testing_support::TestWorld;

TEST(ParticleBurst, ThrowsItsParticlesFadesThemAndRemovesItsObject) {
  TestWorld world;
  engine::Ref<GameObject> effect;
  ParticleBurst* burst = nullptr;
  world.LoadScene("S", [&](engine::Scene& s) {
    testing_support::MakeCamera(s);
    GameObject& o = s.CreateRoot("Burst");
    o.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    burst = &o.AddComponent<ParticleBurst>(engine::ParticleBurstDef{.count = 8, .lifetime = {0.2f, 0.4f}});
    effect = &o;
  });
  world.Step();
  EXPECT_EQ(burst->aliveCount(), 8);
  auto drawn = [&] {
    int n = 0;
    for (const auto& c : world.render().lastDrawList().commands) n += c.object == effect.get();
    return n;
  };
  EXPECT_EQ(drawn(), 8);
  float firstAlpha = world.render().lastDrawList().Find(*effect)->color.a;

  // Paused: nothing moves, nothing fades, nothing goes.
  engine::Time::SetTimeScale(0.0f);
  world.Step(60);
  EXPECT_EQ(burst->aliveCount(), 8);
  engine::Time::SetTimeScale(1.0f);

  world.Step(9);
  ASSERT_TRUE(effect);
  EXPECT_LT(world.render().lastDrawList().Find(*effect)->color.a, firstAlpha);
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
