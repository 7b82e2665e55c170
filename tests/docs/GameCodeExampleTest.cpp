// The worked example of docs/game-code.md, built and played here. The guide shows the text
// between the "example" markers; the second test keeps the two the same.
#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

// [example]
#include "engine/core/Api.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// A bowl counter: every tap on its button adds one bite, pops the button with a tween, and a
// second later the counter cools down (a task).
class BiteCounter : public engine::Component {
 public:
  int bites = 0;     // shown in the automation dumps
  bool cool = true;  // false for one second after a bite

  void Start() override {
    auto* button = gameObject().GetComponent<engine::Button>();
    // The listener belongs to this component: it is dropped when the component goes.
    button->onClick.AddListener(*this, [this] { Bite(); });
  }

  void Inspect(engine::Inspector& inspector) const override {
    inspector("bites", bites);
    inspector("cool", cool);
  }

 private:
  void Bite() {
    ++bites;
    cool = false;
    gameObject().transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    engine::Tweens::Scale(gameObject().transform(), 1.0f, 0.2f);
    StartTask(CoolDown());
  }

  engine::Task CoolDown() {
    co_await engine::Delay(1.0f);
    cool = true;
  }
};

// The prefab: what a scene file would hold for one counter.
engine::Prefab BiteCounterPrefab() {
  return {"BiteButton", [](engine::GameObject& root) {
            engine::RectTransform& rect = root.AddRectTransform();
            rect.sizeDelta = {200.0f, 120.0f};
            root.AddComponent<engine::Image>().color = {0.9f, 0.6f, 0.2f, 1.0f};
            root.AddComponent<engine::Button>();
            root.AddComponent<BiteCounter>();
          }};
}

// The scene: a canvas holding one counter in its middle.
void BuildBowlScene(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateRoot("Canvas");
  canvas.AddRectTransform();
  canvas.AddComponent<engine::Canvas>();
  engine::Instantiate(BiteCounterPrefab(), &canvas);
}
// [example end]

TEST(GameCodeGuide, TheWorkedExamplePlays) {
  testing_support::TestWorld world;
  world.LoadScene("Bowl", BuildBowlScene);
  world.Step();
  engine::GameObject* button = world.scene().FindRoot("Canvas")->FindChild("BiteButton");
  ASSERT_NE(button, nullptr);
  auto* counter = button->GetComponent<BiteCounter>();

  world.PointerDown({960.0f, 540.0f});  // the middle of the canvas
  world.PointerUp({960.0f, 540.0f});
  world.Step();
  EXPECT_EQ(counter->bites, 1);
  EXPECT_FALSE(counter->cool);
  EXPECT_GT(button->transform().localScale().x, 1.0f) << "popped";
  world.StepSeconds(1.1);
  EXPECT_TRUE(counter->cool);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  int dumped = -1;
  const auto dump = world.engine().Dump();
  for (const auto& object : dump["objects"]) {
    for (const auto& component : object["components"]) {
      if (object["path"] == "Canvas/BiteButton" && component["fields"].contains("bites")) {
        dumped = component["fields"]["bites"].get<int>();
      }
    }
  }
  EXPECT_EQ(dumped, 1) << "the counter shows in the dumps";
}

TEST(GameCodeGuide, ShowsTheExampleAsItIsBuiltHere) {
  auto between = [](const std::string& text, const std::string& from, const std::string& to) {
    std::size_t a = text.find(from);
    std::size_t b = text.find(to, a);
    if (a == std::string::npos || b == std::string::npos) return std::string();
    return text.substr(a + from.size(), b - a - from.size());
  };
  std::string source =
      testing_support::ReadFileText(CARBCOURT_SOURCE_DIR "/tests/docs/GameCodeExampleTest.cpp");
  std::string guide = testing_support::ReadFileText(CARBCOURT_SOURCE_DIR "/docs/game-code.md");
  std::string example = between(source, "// [example]\n", "// [example end]\n");
  ASSERT_FALSE(example.empty());
  EXPECT_EQ(between(guide, "```cpp\n", "```\n"), example) << "docs/game-code.md shows a different example";
}
