// Debug builds stop with a message where game code misuses the engine, instead of reading
// freed memory or a missing engine. Release builds leave the checks out.
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Marker : public Component {};

#ifdef NDEBUG
constexpr bool kChecked = false;
#else
constexpr bool kChecked = true;
#endif

// Under the sanitizers the freed read itself is reported first (as a freed read, or as a call on
// an object whose type is gone); either way the run stops.
constexpr const char* kFreed = "destroyed|use-after-free|invalid vptr";

class MisuseChecks : public testing::Test {
 protected:
  void SetUp() override {
    if (!kChecked) GTEST_SKIP() << "the checks are in debug builds only";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

}  // namespace

TEST_F(MisuseChecks, TheEngineIsAskedForWhenNoneRuns) {
  ASSERT_EQ(Engine::TryGet(), nullptr);
  EXPECT_DEATH(Engine::Get(), "no engine is running");
  {
    Engine running;
    EXPECT_EQ(&Engine::Get(), &running);
  }
  EXPECT_DEATH(Engine::Get(), "no engine is running");
}

TEST_F(MisuseChecks, APointerKeptPastItsObjectsDestructionStopsAtItsNextUse) {
  testing_support::TestWorld world;
  GameObject* kept = nullptr;
  Marker* keptMarker = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    kept = &s.CreateRoot("Kept");
    keptMarker = &kept->AddComponent<Marker>();
  });
  Ref<GameObject> watched(*kept);
  EXPECT_EQ(kept->GetComponent<Marker>(), keptMarker) << "alive: no stop";
  Destroy(*kept);
  EXPECT_EQ(kept->GetComponent<Marker>(), keptMarker) << "pending destruction is still alive";
  world.Step();
  ASSERT_FALSE(watched) << "the object is gone";

  EXPECT_DEATH(kept->GetComponent<Marker>(), kFreed);
  EXPECT_DEATH(kept->GetComponents<Marker>(), kFreed);
  EXPECT_DEATH(kept->AddComponent<Marker>(), kFreed);
  EXPECT_DEATH(kept->transform(), kFreed);
  EXPECT_DEATH(kept->SetActive(false), kFreed);
  EXPECT_DEATH(keptMarker->gameObject(), kFreed);
  EXPECT_DEATH(keptMarker->transform(), kFreed);
  EXPECT_DEATH(*watched, "dereferencing a Ref whose object is gone");
}

TEST_F(MisuseChecks, AComponentOnNoObjectHasNoGameObject) {
  Marker loose;
  EXPECT_DEATH(loose.gameObject(), "on no game object");
  EXPECT_DEATH(loose.transform(), "on no game object");
}

namespace {
class Counted : public Component {};
// Answers by the object's name instead of the component's type: the engine could not keep it.
class ByName : public EngineModule {
 public:
  std::uint32_t RegistriesFor(const Component& c) const override {
    return c.gameObject().name == "kept" ? 1 : 0;
  }
};
}  // namespace

TEST_F(MisuseChecks, AModuleWhoseRegistriesDependOnMoreThanTheTypeStops) {
  testing_support::TestWorld world;
  world.engine().AddModule<ByName>();
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("kept").AddComponent<Counted>(); });
  EXPECT_DEATH(world.scene().CreateRoot("other").AddComponent<Counted>(),
               "a module's registries for a component type changed");
}
