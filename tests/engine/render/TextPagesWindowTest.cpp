#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "support/UiBuilder.h"
#include "support/WindowWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::Picture;
using testing_support::UiChild;
using testing_support::WindowWorld;

namespace {

// Pixels where the screenshot and the label's own rendered picture disagree about ink.
int Mismatches(const Picture& p, const DrawCommand& c, int* ink) {
  int wrong = 0;
  *ink = 0;
  int x0 = static_cast<int>(c.toScreen.tx);
  int y0 = static_cast<int>(c.toScreen.ty);
  for (int y = 0; y < c.texture->height(); ++y) {
    for (int x = 0; x < c.texture->width(); ++x) {
      bool expected = c.texture->AlphaAt(x, y) > 160;
      bool unsure = c.texture->AlphaAt(x, y) > 96 && !expected;  // edges may go either way
      bool drawn = p.At(x0 + x, y0 + y)[0] > 128;
      *ink += expected ? 1 : 0;
      if (!unsure && expected != drawn) ++wrong;
    }
  }
  return wrong;
}

}  // namespace

TEST(TextPagesWindow, LabelsShareAPageAndStayRightThroughRefillsAndRebuilds) {
  // Tiny pages, one only: fills within frames, so the full-page paths run.
  WindowWorld world(640, 360, SdlRenderer::Options{.atlasPageSize = 256, .maxAtlasPages = 1});
  CARBCOURT_REQUIRE_WINDOW(world);
  std::vector<Text*> labels;
  world.LoadScene("S", [&](Scene& s) {
    testing_support::MakeCamera(s, {0.0f, 0.0f, -10.0f}, Color::Black());
    GameObject& canvas = testing_support::MakeCanvas(s);
    for (int i = 0; i < 12; ++i) {
      Text& t = UiChild(canvas, "label " + std::to_string(i),
                        {40.0f + static_cast<float>(i % 3) * 600.0f,
                         40.0f + static_cast<float>(i / 3) * 250.0f, 560.0f, 200.0f})
                    .AddComponent<Text>();
      t.text = "第" + std::to_string(i) + "号";
      t.fontSize = 48;
      t.color = Color::White();
      labels.push_back(&t);
    }
  });
  world.Step();
  Picture first = world.CaptureNextFrame("text-pages-steady");
  ASSERT_EQ(first.width, 640) << first.path;
  EXPECT_EQ(world.renderer().lastFrame().pages, 1);
  EXPECT_EQ(world.renderer().lastFrame().batches, 1);  // twelve labels, one draw call
  for (Text* t : labels) {
    int ink = 0;
    const DrawCommand* c = world.render().lastDrawList().Find(t->gameObject());
    ASSERT_NE(c, nullptr);
    EXPECT_LT(Mismatches(first, *c, &ink), ink / 50 + 2) << t->text;
    EXPECT_GT(ink, 40) << t->text;
  }

  // Clocks: most labels change every frame, for long enough that old pictures expire and the
  // full page is packed again. The first four get new steady texts once the page has filled,
  // so they sit low on it and must survive being moved when it is packed again.
  for (int frame = 0; frame < 480; ++frame) {
    for (std::size_t i = 4; i < labels.size(); ++i)
      labels[i]->text = std::to_string(frame * 100 + static_cast<int>(i)) + "秒";
    if (frame == 8) {
      for (std::size_t i = 0; i < 4; ++i) labels[i]->text = "静" + std::to_string(i);
    }
    world.Step();
  }
  Picture later = world.CaptureNextFrame("text-pages-after-rebuilds");
  EXPECT_GT(world.renderer().lastFrame().pageRebuilds, 0);
  for (Text* t : labels) {
    int ink = 0;
    const DrawCommand* c = world.render().lastDrawList().Find(t->gameObject());
    ASSERT_NE(c, nullptr);
    EXPECT_LT(Mismatches(later, *c, &ink), ink / 50 + 2) << t->text;
  }
}
