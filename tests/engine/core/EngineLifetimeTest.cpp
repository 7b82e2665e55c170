#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Notes which engine is current when its object is destroyed.
class SeesEngine : public Component {
 public:
  explicit SeesEngine(std::vector<Engine*>* seen) : seen_(seen) {}
  void OnDestroy() override { seen_->push_back(Engine::TryGet()); }

 private:
  std::vector<Engine*>* seen_;
};

std::unique_ptr<Engine> EngineWithOneObject(std::vector<Engine*>* seen) {
  auto engine = std::make_unique<Engine>();
  engine->scenes().Register("One", [seen](Scene& s) { s.CreateRoot("o").AddComponent<SeesEngine>(seen); });
  engine->Start("One");
  return engine;
}

}  // namespace

// Engines kept in containers (benchmark fixtures, a map of piles) go in any order: the current
// engine is always one that is alive, and an engine's own teardown sees itself as current.
TEST(EngineLifetime, EnginesDestroyedInAnyOrderLeaveTheCurrentOneAlive) {
  struct Case {
    const char* name;
    std::vector<int> destroyOrder;  // indices into three engines made 0, 1, 2
  };
  const std::vector<Case> cases = {
      {"newest first", {2, 1, 0}},
      {"oldest first", {0, 1, 2}},
      {"middle first", {1, 0, 2}},
      {"middle, newest, oldest", {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Engine*> seen;
    std::vector<std::unique_ptr<Engine>> engines;
    for (int i = 0; i < 3; ++i) engines.push_back(EngineWithOneObject(&seen));
    EXPECT_EQ(Engine::TryGet(), engines[2].get());
    std::vector<Engine*> alive = {engines[0].get(), engines[1].get(), engines[2].get()};
    for (int index : c.destroyOrder) {
      Engine* dying = engines[static_cast<std::size_t>(index)].get();
      seen.clear();
      engines[static_cast<std::size_t>(index)].reset();
      std::erase(alive, dying);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0], dying) << "teardown ran with another engine current";
      if (alive.empty()) {
        EXPECT_EQ(Engine::TryGet(), nullptr);
      } else {
        EXPECT_NE(std::find(alive.begin(), alive.end(), Engine::TryGet()), alive.end())
            << "the current engine was already destroyed";
      }
    }
  }
}

// An older engine going away keeps the newer one current; the game's views keep working.
TEST(EngineLifetime, DestroyingAnOlderEngineKeepsTheNewerOneCurrent) {
  std::vector<Engine*> seen;
  auto older = EngineWithOneObject(&seen);
  auto newer = EngineWithOneObject(&seen);
  older.reset();
  ASSERT_EQ(Engine::TryGet(), newer.get());
  newer->Step();
  EXPECT_EQ(&Engine::Get(), newer.get());
}

namespace {

// Notes its name when it is destroyed.
class NotesItsEnd : public EngineModule {
 public:
  NotesItsEnd(std::vector<std::string>* ended, std::string name) : ended_(ended), name_(std::move(name)) {}
  ~NotesItsEnd() override { ended_->push_back(name_); }

 private:
  std::vector<std::string>* ended_;
  std::string name_;
};

}  // namespace

// An engine's modules go the last added first: a module may hold what an earlier one made, as
// the render system holds pictures made in the window's renderer, which must outlive them.
TEST(EngineLifetime, ModulesGoTheLastAddedFirst) {
  std::vector<std::string> ended;
  {
    Engine engine;
    engine.AddModule<NotesItsEnd>(&ended, "window");
    engine.AddModule<NotesItsEnd>(&ended, "render");
    engine.AddModule<NotesItsEnd>(&ended, "script");
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"script", "render", "window"}));
}
