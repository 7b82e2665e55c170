#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2DModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "food/Refreshment.h"
#include "food/Rice_Spanw_Machine.h"
#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "support/PlaySceneFixture.h"

namespace {

engine::PhysicsWorld& PhysicsOf(testing_support::PlaySceneFixture& meal) {
  return *meal.world.engine().GetModule<engine::Physics2DModule>()->WorldOf(meal.world.scene());
}

}  // namespace

// The baked bowl lies frozen and the dish asleep on it: the meal's physics takes no steps, yet
// every bite still takes the top grain, and the dish sinks onto what is left of the pile.
TEST(FrozenBowl, TakesNoPhysicsStepsWhileAtRestAndStillAnswersEveryBite) {
  testing_support::PlaySceneFixture meal("登仙");
  ASSERT_EQ(meal.session().eGameSession, GamePlayManager::EGameSession::Eat);
  PlayerController& diner = meal.diner();
  diner.YunTanIncreaseValue = 0;  // the gauge stays low: the court never opens
  Rice_Spanw_Machine& bowl = *diner.riceSpanwMachine();
  ASSERT_NE(diner._refreshmentPosition, nullptr);
  engine::PhysicsWorld& physics = PhysicsOf(meal);

  meal.world.StepSeconds(2.0);  // the dish comes to rest
  std::uint64_t taken = physics.stepsTaken();
  meal.world.Step(120);
  EXPECT_EQ(physics.stepsTaken(), taken) << "a frozen bowl and a sleeping dish need no step";

  const float dishBefore = diner._refreshmentPosition->transform().position().y;
  const int bodiesBefore = physics.bodyCount();
  const std::size_t grainsBefore = bowl.Rice_stack_tree.size();
  constexpr int kBites = 60;
  for (int i = 0; i < kBites; ++i) {
    const float top = bowl.Rice_stack_tree.Stack_point[1]->transform().position().y;
    meal.Bite();
    ASSERT_EQ(bowl.Rice_stack_tree.size(), grainsBefore - static_cast<std::size_t>(i) - 1);
    EXPECT_LE(bowl.Rice_stack_tree.Stack_point[1]->transform().position().y, top) << "bite " << i;
    meal.world.Step(10);
  }
  EXPECT_EQ(physics.bodyCount(), bodiesBefore - kBites) << "each eaten grain left the physics";
  EXPECT_GT(physics.stepsTaken(), taken) << "eating stepped the world";
  EXPECT_LT(diner._refreshmentPosition->transform().position().y, dishBefore - 0.05f)
      << "the dish sank as the grains under it went";

  meal.world.StepSeconds(3.0);  // the dish settles again
  taken = physics.stepsTaken();
  meal.world.Step(60);
  EXPECT_EQ(physics.stepsTaken(), taken) << "at rest again, the steps stop again";
}
