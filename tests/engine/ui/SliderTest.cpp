#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiChild;

namespace {

// A slider as designers build one: background, a slide area with the fill, a handle area with
// the handle. Its track runs from x = 100 to x = 500 (the handle area), at y 100..140.
struct SliderScene {
  Slider* slider = nullptr;
  GameObject* fill = nullptr;
  GameObject* handle = nullptr;
  std::vector<float> heard;

  void Build(Scene& s, Slider::Direction direction = Slider::Direction::LeftToRight) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    GameObject& root = UiChild(canvas, "Slider", {100.0f, 100.0f, 400.0f, 40.0f});
    root.AddComponent<Image>();  // background: what the pointer hits
    GameObject& fillArea = UiChild(root, "Fill Area", {0.0f, 0.0f, 400.0f, 40.0f});
    // Fill and handle stretch across the track; the slider sets their anchors along it.
    fill = &fillArea.CreateChild("Fill");
    fill->AddRectTransform() = {
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}};
    fill->AddComponent<Image>();
    GameObject& handleArea = UiChild(root, "Handle Slide Area", {0.0f, 0.0f, 400.0f, 40.0f});
    handle = &handleArea.CreateChild("Handle");
    handle->AddRectTransform() = {
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {20.0f, 0.0f}};
    handle->AddComponent<Image>();
    slider = &root.AddComponent<Slider>();
    slider->direction = direction;
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
};

}  // namespace

TEST(Slider, PressJumpsToThePointerAndDragFollowsItWithinTheEnds) {
  TestWorld world;
  SliderScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  world.PointerDown({200.0f, 120.0f});  // a quarter along the track
  world.Step();
  EXPECT_NEAR(ui.slider->value(), 0.25f, 1e-4f);
  world.PointerMove({400.0f, 130.0f});
  world.Step();
  EXPECT_NEAR(ui.slider->value(), 0.75f, 1e-4f);
  world.PointerMove({900.0f, 600.0f});  // far off the slider: still dragging it, to the end
  world.Step();
  EXPECT_FLOAT_EQ(ui.slider->value(), 1.0f);
  world.PointerMove({-50.0f, 120.0f});
  world.Step();
  EXPECT_FLOAT_EQ(ui.slider->value(), 0.0f);
  world.PointerUp({-50.0f, 120.0f});
  world.Step();
  world.PointerMove({300.0f, 120.0f});  // released: moving no longer drags
  world.Step();
  EXPECT_FLOAT_EQ(ui.slider->value(), 0.0f);
  ASSERT_EQ(ui.heard.size(), 4u);
  EXPECT_NEAR(ui.heard[0], 0.25f, 1e-4f);
  EXPECT_NEAR(ui.heard[1], 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(ui.heard[2], 1.0f);
  EXPECT_FLOAT_EQ(ui.heard[3], 0.0f);
}

TEST(Slider, FillAndHandleShowTheValue) {
  TestWorld world;
  SliderScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  ui.slider->SetValue(0.4f);
  world.Step();
  auto fill = UILayout::Resolve(*ui.fill);
  auto handle = UILayout::Resolve(*ui.handle);
  EXPECT_NEAR(fill->toCanvas.Apply({fill->rect.x, 0.0f}).x, 100.0f, 1e-3f);
  EXPECT_NEAR(fill->rect.width, 160.0f, 1e-3f);
  EXPECT_NEAR(handle->CanvasCenter().x, 260.0f, 1e-3f);
}

TEST(Slider, SettingTheValueFromCodeIsSilentUnlessAsked) {
  TestWorld world;
  SliderScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  ui.slider->SetValue(0.3f);
  EXPECT_TRUE(ui.heard.empty());
  ui.slider->SetValue(0.6f, true);
  ui.slider->SetValue(0.6f, true);  // no change, nothing to hear
  ui.slider->SetValue(7.0f, true);  // clamped
  EXPECT_EQ(ui.heard, (std::vector<float>{0.6f, 1.0f}));
}

TEST(Slider, GrabbingTheHandleKeepsItUnderThePointer) {
  TestWorld world;
  SliderScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  ui.slider->SetValue(0.5f);  // handle centred at x = 300, 20 wide
  world.Step();
  world.PointerDown({305.0f, 120.0f});  // on the handle, 5 right of its centre
  world.Step();
  EXPECT_FLOAT_EQ(ui.slider->value(), 0.5f);
  world.PointerMove({345.0f, 120.0f});
  world.Step();
  EXPECT_NEAR(ui.slider->value(), 0.6f, 1e-4f);
}

TEST(Slider, VerticalAndReversedDirections) {
  struct Case {
    Slider::Direction direction;
    Vector2 press;
    float expected;
  };
  // The track is 400 × 40; a vertical slider reads along its 40-unit height.
  const Case cases[] = {
      {Slider::Direction::RightToLeft, {200.0f, 120.0f}, 0.75f},
      {Slider::Direction::BottomToTop, {300.0f, 130.0f}, 0.25f},
      {Slider::Direction::TopToBottom, {300.0f, 130.0f}, 0.75f},
  };
  for (const Case& c : cases) {
    TestWorld world;
    SliderScene ui;
    world.LoadScene("S", [&](Scene& s) { ui.Build(s, c.direction); });
    world.PointerDown(c.press);
    world.Step();
    EXPECT_NEAR(ui.slider->value(), c.expected, 1e-4f) << static_cast<int>(c.direction);
  }
}

TEST(Slider, NotInteractableItDoesNotMove) {
  TestWorld world;
  SliderScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  ui.slider->interactable = false;
  world.PointerDown({400.0f, 120.0f});
  world.Step();
  EXPECT_FLOAT_EQ(ui.slider->value(), 0.0f);
  EXPECT_TRUE(ui.heard.empty());
}
