/*
 * Checks how UILayout::Resolve turns rect transforms into places on the canvas. Each test builds a
 * small canvas, resolves elements directly without stepping a frame, and compares their canvas
 * boxes with rectangles worked out by hand. Transform offsets count upwards, while the resolved
 * canvas counts y down from the top, so the expected values flip the vertical direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The axis-aligned box an element covers on the canvas.
Rect CanvasBox(const UIElement& e) {
  // All four corners go through the transform, because after a turn the rectangle's own origin
  // need not be the smallest corner of the box.
  Vector2 c[4] = {e.toCanvas.Apply({e.rect.x, e.rect.y}),
                  e.toCanvas.Apply({e.rect.x + e.rect.width, e.rect.y}),
                  e.toCanvas.Apply({e.rect.x + e.rect.width, e.rect.y + e.rect.height}),
                  e.toCanvas.Apply({e.rect.x, e.rect.y + e.rect.height})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (Vector2 p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// The tolerance of a thousandth of a unit absorbs float rounding from the transforms. The label
// tells which case failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  // Braced in the table as lower anchor, upper anchor, pivot, offset from the anchor, and size
  // added to the anchored span.
  RectTransform rt;
  Rect expected;  // on the 1920 × 1080 canvas
};

}  // namespace

TEST(UILayout, RectTransformsResolveOnTheReferenceCanvas) {
  // In the first case the canvas centre (960, 540) moves right 100 and up 50 to (1060, 490). Half
  // of 200 × 100 taken off gives the corner (960, 440). In the stretched case the size is relative
  // to the anchors: 1920 - 20 = 1900 wide.
  const std::vector<LayoutCase> cases = {
      {"centred, moved right and up",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, {200.0f, 100.0f}},
       {960.0f, 440.0f, 200.0f, 100.0f}},
      {"stretched with a 10 unit margin",
       {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-20.0f, -20.0f}},
       {10.0f, 10.0f, 1900.0f, 1060.0f}},
      {"top-right corner",
       {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 50.0f}},
       {1810.0f, 10.0f, 100.0f, 50.0f}},
      {"bottom strip",
       {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {0.0f, 80.0f}},
       {0.0f, 980.0f, 1920.0f, 80.0f}},
      {"pivot at the bottom-left",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 200.0f}},
       {960.0f, 340.0f, 300.0f, 200.0f}},
  };
  for (const LayoutCase& c : cases) {
    TestWorld world;
    GameObject* element = nullptr;
    world.LoadScene("S", [&](Scene& s) {
      GameObject& canvas = testing_support::MakeCanvas(s);
      element = &canvas.CreateChild("e");
      element->AddRectTransform() = c.rt;
    });
    auto e = UILayout::Resolve(*element);
    // Resolve returns an optional, so it must hold a value before the comparison dereferences it.
    ASSERT_TRUE(e.has_value()) << c.name;
    ExpectRect(CanvasBox(*e), c.expected, c.name);
  }
}

TEST(UILayout, ChildrenLayOutInTheirParentAndFollowItsScaleAndTurn) {
  TestWorld world;
  GameObject* panel = nullptr;
  GameObject* child = nullptr;
  GameObject* outside = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    panel = &testing_support::UiChild(canvas, "panel", {100.0f, 100.0f, 400.0f, 200.0f});
    child = &testing_support::UiChild(*panel, "child", {0.0f, 0.0f, 100.0f, 50.0f});
    outside = &s.CreateRoot("not UI");
  });
  // The child's rectangle is given from the panel's corner, so its (0, 0) lands on (100, 100).
  ExpectRect(CanvasBox(*UILayout::Resolve(*child)), {100.0f, 100.0f, 100.0f, 50.0f}, "inside the panel");
  // This object has no canvas above it and no rect transform, so it resolves to nothing.
  EXPECT_FALSE(UILayout::Resolve(*outside).has_value());

  // The panel doubles about its pivot (its top-left corner): the child doubles with it.
  panel->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  ExpectRect(CanvasBox(*UILayout::Resolve(*panel)), {100.0f, 100.0f, 800.0f, 400.0f}, "scaled panel");
  ExpectRect(CanvasBox(*UILayout::Resolve(*child)), {100.0f, 100.0f, 200.0f, 100.0f},
             "child of scaled panel");

  // A quarter turn counter-clockwise about its top-left corner: the panel now hangs above it.
  panel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  panel->transform().SetLocalRotation(90.0f);
  // Width and height swap to 200 × 400, and the old top-left corner becomes the bottom-left: y
  // runs from -300 to 100.
  ExpectRect(CanvasBox(*UILayout::Resolve(*panel)), {100.0f, -300.0f, 200.0f, 400.0f}, "turned panel");
  EXPECT_TRUE(UILayout::Resolve(*panel)->Contains({150.0f, -100.0f}));
  // This point lay inside the panel before the turn, so Contains must test the turned shape and
  // not the plain rectangle.
  EXPECT_FALSE(UILayout::Resolve(*panel)->Contains({150.0f, 150.0f}));
}
