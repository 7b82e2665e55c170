// Modules keep registries of the components they serve; the engine tells each module only of
// the components of the types it keeps, and tells of a component's going exactly the modules
// that heard of its coming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Plain : public Component {};
class Shown : public Component {};
class ShownAndHeard : public Shown {};

// Keeps Shown components (registry 1) and, of those, the ShownAndHeard ones also in registry 2;
// writes "<module> +<object> <registries>" and "<module> -<object> <registries>".
class Keeper : public EngineModule {
 public:
  Keeper(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  std::uint32_t RegistriesFor(const Component& c) const override {
    std::uint32_t registries = 0;
    if (dynamic_cast<const Shown*>(&c) != nullptr) registries |= 1;
    if (dynamic_cast<const ShownAndHeard*>(&c) != nullptr) registries |= 2;
    return registries;
  }
  void OnComponentEnabled(Engine&, Component& c, std::uint32_t registries) override {
    journal_->push_back(name_ + " +" + c.gameObject().name + " " + std::to_string(registries));
  }
  void OnComponentDisabled(Engine&, Component& c, std::uint32_t registries) override {
    journal_->push_back(name_ + " -" + c.gameObject().name + " " + std::to_string(registries));
  }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(ComponentListeners, AModuleHearsOnlyOfTheTypesItKeepsAndOfEachOneThatGoes) {
  Journal j;
  TestWorld world;
  world.engine().AddModule<Keeper>("first", &j);
  GameObject* parent = nullptr;
  Shown* shown = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    parent = &s.CreateRoot("parent");
    parent->AddComponent<Plain>();
    GameObject& a = s.CreateRoot("a");
    a.SetParent(parent, false);
    shown = &a.AddComponent<Shown>();
    a.AddComponent<Plain>();
    s.CreateRoot("b").AddComponent<ShownAndHeard>();
  });
  EXPECT_EQ(j, (Journal{"first +a 1", "first +b 3"})) << "Plain is kept by no module";

  j.clear();
  shown->SetEnabled(false);
  shown->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_EQ(j, (Journal{"first -a 1", "first +a 1", "first -a 1"}));

  // A module added later hears of what is enabled from then on; of the components enabled before
  // it, only the module that heard of them hears of their going.
  j.clear();
  world.engine().AddModule<Keeper>("second", &j);
  parent->SetActive(true);
  Destroy(*world.scene().FindRoot("b"));
  world.Step();
  EXPECT_EQ(j, (Journal{"first +a 1", "second +a 1", "first -b 3"}));

  j.clear();
  Destroy(*parent);
  world.Step();
  EXPECT_EQ(j, (Journal{"first -a 1", "second -a 1"})) << "a child goes with its parent";
}
