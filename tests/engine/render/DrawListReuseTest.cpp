#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Two overlapping sprites under a parent, a label and an image on a canvas.
struct Stage {
  SpriteRenderer* back = nullptr;
  SpriteRenderer* front = nullptr;
  GameObject* pile = nullptr;
  GameObject* camera = nullptr;
  Text* label = nullptr;
  Image* image = nullptr;
};

Stage Build(TestWorld& world) {
  Stage st;
  world.render().SetSortingLayers({"Default", "Food"});
  world.LoadScene("S", [&](Scene& s) {
    st.camera = &testing_support::MakeCamera(s);
    st.pile = &s.CreateRoot("Pile");
    st.back = &st.pile->CreateChild("Back").AddComponent<SpriteRenderer>();
    st.back->sprite = testing_support::SolidSprite(255, 0, 0);
    st.front = &st.pile->CreateChild("Front").AddComponent<SpriteRenderer>();
    st.front->sprite = testing_support::SolidSprite(0, 255, 0);
    st.front->sortingOrder = 1;
    GameObject& canvas = testing_support::MakeCanvas(s);
    st.label = &testing_support::UiChild(canvas, "Label", {10.0f, 10.0f, 400.0f, 60.0f}).AddComponent<Text>();
    st.label->text = "还剩一半";
    st.label->fontSize = 32;
    st.image =
        &testing_support::UiChild(canvas, "Image", {10.0f, 100.0f, 100.0f, 100.0f}).AddComponent<Image>();
    st.image->type = ImageType::Filled;
  });
  return st;
}

std::vector<std::string> WorldOrder(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawCommand* c : list.InLayer(DrawLayer::World)) names.push_back(c->object->name);
  return names;
}

}  // namespace

// A steady frame draws the last list again; every kind of change shows in the very next frame's
// list, exactly as a list built from scratch shows it.
TEST(DrawListReuse, EveryChangeShowsInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> change;
  };
  const std::vector<Case> cases = {
      {"sprite colour",
       [](Stage& s) {
         s.back->color = {0.5f, 0.5f, 0.5f, 1.0f};
       }},
      {"sprite moved",
       [](Stage& s) {
         s.back->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
       }},
      {"parent moved",
       [](Stage& s) {
         s.pile->transform().SetLocalPosition({-1.0f, 1.0f, 0.0f});
       }},
      {"sprite flipped", [](Stage& s) { s.back->flipX = true; }},
      {"sorting order", [](Stage& s) { s.back->sortingOrder = 2; }},
      {"sorting layer", [](Stage& s) { s.back->sortingLayerName = "Food"; }},
      {"depth",
       [](Stage& s) {
         s.front->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
       }},
      {"sprite disabled", [](Stage& s) { s.front->SetEnabled(false); }},
      {"object hidden", [](Stage& s) { s.back->gameObject().SetActive(false); }},
      {"sprite replaced", [](Stage& s) { s.back->sprite = testing_support::SolidSprite(0, 0, 255, 50); }},
      {"material parameter", [](Stage& s) { s.back->material()->SetFloat(Material::kDissolveHeight, 0.5f); }},
      {"camera moved",
       [](Stage& s) {
         s.camera->transform().SetLocalPosition({2.0f, 0.0f, -10.0f});
       }},
      {"camera zoomed", [](Stage& s) { s.camera->GetComponent<Camera>()->orthographicSize = 2.0f; }},
      {"label text", [](Stage& s) { s.label->text = "吃完了"; }},
      {"label colour", [](Stage& s) { s.label->color = Color::White(); }},
      {"label laid out elsewhere",
       [](Stage& s) {
         s.label->gameObject().rectTransform()->anchoredPosition = {50.0f, -300.0f};
       }},
      {"label language", [](Stage& s) { s.label->language = TextLanguage::Japanese; }},
      {"image fill", [](Stage& s) { s.image->SetFillAmount(0.25f); }},
      {"image tint",
       [](Stage& s) {
         s.image->SetTint({1.0f, 0.0f, 0.0f, 1.0f});
       }},
      {"UI reordered", [](Stage& s) { s.image->gameObject().SetSiblingIndex(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    Stage stage = Build(world);
    world.Step(3);
    int built = world.render().framesBuilt();
    world.Step(3);
    ASSERT_EQ(world.render().framesBuilt(), built) << "a steady frame was built again";

    c.change(stage);
    world.Step();
    DrawList fresh;
    world.render().Build(world.engine(), fresh);
    const DrawList& drawn = world.render().lastDrawList();
    ASSERT_EQ(drawn.commands.size(), fresh.commands.size());
    EXPECT_EQ(WorldOrder(drawn), WorldOrder(fresh));
    for (std::size_t i = 0; i < fresh.commands.size(); ++i) {
      const DrawCommand& a = drawn.commands[i];
      const DrawCommand& b = fresh.commands[i];
      EXPECT_EQ(a.object.get(), b.object.get()) << i;
      EXPECT_EQ(a.texture, b.texture) << i;
      EXPECT_EQ(a.toScreen, b.toScreen) << i;
      EXPECT_EQ(a.color, b.color) << i;
      EXPECT_EQ(a.text, b.text) << i;
      EXPECT_FLOAT_EQ(a.fill.amount, b.fill.amount) << i;
      EXPECT_FLOAT_EQ(a.dissolve, b.dissolve) << i;
    }
    EXPECT_EQ(drawn.background, fresh.background);
  }
}

// What is asked of the overlay shows for that frame only; the frame after draws without it.
TEST(DrawListReuse, OverlayDrawingLastsOneFrame) {
  TestWorld world;
  Build(world);
  world.Step(3);
  auto overlayCount = [&] { return world.render().lastDrawList().InLayer(DrawLayer::Overlay).size(); };
  ASSERT_EQ(overlayCount(), 0u);
  Overlay::Current()->Box({0.0f, 0.0f, 50.0f, 50.0f}, Color::White());
  world.Step();
  EXPECT_EQ(overlayCount(), 1u);
  world.Step();
  EXPECT_EQ(overlayCount(), 0u);
}

// Sorting layers given after the drawables were enabled re-sort them.
TEST(DrawListReuse, NewSortingLayersResortTheWorld) {
  TestWorld world;
  Stage stage = Build(world);
  stage.back->sortingLayerName = "Food";
  world.Step(2);
  EXPECT_EQ(WorldOrder(world.render().lastDrawList()), (std::vector<std::string>{"Front", "Back"}));
  world.render().SetSortingLayers({"Food", "Default"});
  world.Step();
  EXPECT_EQ(WorldOrder(world.render().lastDrawList()), (std::vector<std::string>{"Back", "Front"}));
}
