/*
 * Builds scenes in a test world, steps a frame and reads the draw list back: positions, order,
 * masks, materials, overlay and, once, a saved picture. Changes to components show in the list
 * only after the next step, so the list is fetched anew after stepping rather than kept across
 * frames. Expected positions are worked out by hand from one scale: 10 world units fill the view's
 * height, so 1080 pixels give 108 a unit. The last test replaces hand-written orders with a model
 * that sorts from scratch.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::MakeCamera;
using testing_support::MakeSprite;
using testing_support::TestWorld;

namespace {

std::shared_ptr<Sprite> Square(std::uint8_t r, std::uint8_t g, std::uint8_t b, int pixels = 100) {
  return testing_support::SolidSprite(r, g, b, pixels);
}

void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

// Commands whose object reference is null are left out. An object with two commands would appear
// twice, so comparing with an exact list also catches doubled drawing.
std::vector<std::string> DrawOrder(const DrawList& list) {
  std::vector<std::string> names;
  for (const auto& c : list.commands) {
    if (GameObject* o = c.object.get()) names.push_back(o->name);
  }
  return names;
}

std::filesystem::path OutputFile(const std::string& name) {
  std::filesystem::path dir = CARBCOURT_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  return dir / name;
}

}  // namespace

TEST(RenderSystem, ASpriteAtAWorldPointLandsWhereTheCameraSeesIt) {
  TestWorld world;  // a 1920 × 1080 screen
  SpriteRenderer* sprite = nullptr;
  GameObject* camera = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    camera = &MakeCamera(s);
    sprite = &MakeSprite(s, "red", {2.0f, 1.0f, 0.0f});  // one unit square, pivot in its centre
  });
  world.Step();
  // 10 units of height on 1080 pixels: 108 pixels per unit.
  auto corners = world.render().lastDrawList().Find(sprite->gameObject())->Corners();
  // World y points up and screen y down, so one unit up is subtracted from 540. The centre is
  // (1176, 432) and half a unit is 54 pixels, which puts the top-left at (1122, 378).
  ExpectPoint(corners[0], {960.0f + 216.0f - 54.0f, 540.0f - 108.0f - 54.0f}, "top-left");
  ExpectPoint(corners[2], {960.0f + 216.0f + 54.0f, 540.0f - 108.0f + 54.0f}, "bottom-right");

  // A 4:3 screen letterboxes the 16:9 view (1440 × 810 at y = 135); the camera moved right.
  world.engine().screen().SetSize(1440, 1080);
  camera->transform().SetLocalPosition({1.0f, 0.0f, -10.0f});
  world.Step();
  const DrawList& list = world.render().lastDrawList();
  EXPECT_EQ(list.viewport, (Rect{0.0f, 135.0f, 1440.0f, 810.0f}));
  Rect box = list.Find(sprite->gameObject())->ScreenBounds();
  // A unit shrinks to 810 / 10 = 81 pixels, and with the camera at x = 1 the sprite stands only
  // one unit right of the view's centre: 720 + 81 = 801.
  ExpectPoint(box.center(), {720.0f + 81.0f, 135.0f + 405.0f - 81.0f}, "centre at 4:3");
  EXPECT_NEAR(box.width, 81.0f, 1e-2f);
  ExpectPoint(box.center(), Camera::main()->WorldToScreenPoint({2.0f, 1.0f, 0.0f}), "agrees with the camera");
  EXPECT_EQ(list.background, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(RenderSystem, PivotScaleRotationAndFlipShapeTheQuad) {
  TestWorld world;
  SpriteRenderer* sprite = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    // 200 × 100 pixels at 100 per unit, pivot at its bottom-left corner.
    auto wide =
        Sprite::Create({.texture = Texture::Solid(200, 100, 0, 255, 0, 255, "wide"), .pivot = {0.0f, 0.0f}});
    sprite = &MakeSprite(s, "wide", {0.0f, 0.0f, 0.0f}, wide);
  });
  world.Step();
  Rect box = world.render().lastDrawList().Find(sprite->gameObject())->ScreenBounds();
  EXPECT_EQ(box, (Rect{960.0f, 540.0f - 108.0f, 216.0f, 108.0f}));

  sprite->transform().SetLocalRotation(90.0f);  // counter-clockwise about the pivot: now it points up
  sprite->transform().SetLocalScale({1.0f, 0.5f, 1.0f});
  world.Step();
  box = world.render().lastDrawList().Find(sprite->gameObject())->ScreenBounds();
  // Scale acts along the sprite's own axes before the turn: 2 × 1 units become 2 × 0.5, then the
  // long side stands upright. Turning counter-clockwise about the bottom-left pivot lays the quad
  // to its left, from x = 906 to 960.
  EXPECT_NEAR(box.x, 960.0f - 54.0f, 1e-2f);
  EXPECT_NEAR(box.width, 54.0f, 1e-2f);
  EXPECT_NEAR(box.y, 540.0f - 216.0f, 1e-2f);
  EXPECT_NEAR(box.height, 216.0f, 1e-2f);

  // Flipped, the picture mirrors about the pivot: texel (0, 0) moves to the far side.
  sprite->transform().SetLocalRotation(0.0f);
  sprite->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  sprite->flipX = true;
  world.Step();
  const DrawCommand* c = world.render().lastDrawList().Find(sprite->gameObject());
  // The texel origin lay straight above the pivot at x = 960, so mirroring about that line leaves
  // it there while the rest of the picture swings left to 744. Corner 0 is now the top-right of
  // the box.
  ExpectPoint(c->Corners()[0], {960.0f, 540.0f - 108.0f}, "flipped texel origin");
  EXPECT_EQ(c->ScreenBounds(), (Rect{960.0f - 216.0f, 540.0f - 108.0f, 216.0f, 108.0f}));
}

TEST(RenderSystem, SortingLayerThenOrderThenDepthThenSceneOrder) {
  TestWorld world;
  // Listed from back to front. A layer outranks any order, so "back" with order 5 in Background
  // still comes first.
  world.render().SetSortingLayers({"Background", "Default", "Food"});
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "food", {}).sortingLayerName = "Food";
    auto& back = MakeSprite(s, "back", {});
    back.sortingLayerName = "Background";
    back.sortingOrder = 5;
    MakeSprite(s, "front", {}).sortingOrder = 1;
    MakeSprite(s, "behind", {}).sortingOrder = -1;
    MakeSprite(s, "far", {0.0f, 0.0f, 5.0f}).sortingOrder = 1;
    MakeSprite(s, "front twin", {}).sortingOrder = 1;
    // An unknown layer name sorts as Default: with order 0 it falls between "behind" at -1 and the
    // three at 1.
    MakeSprite(s, "typo", {}).sortingLayerName = "Fod";
  });
  world.Step();
  EXPECT_EQ(DrawOrder(world.render().lastDrawList()),
            (std::vector<std::string>{"back", "behind", "typo", "far", "front", "front twin", "food"}));
  // A second frame meets the same bad name, and the count below shows it is reported once, not
  // each frame.
  world.Step();
  int warnings = 0;
  for (const auto& e : world.log())
    warnings += e.message.find("Unknown sorting layer \"Fod\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(RenderSystem, OnlyWhatIsShownAndInViewIsDrawn) {
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "shown", {});
    MakeSprite(s, "hidden object", {}).gameObject().SetActive(false);
    MakeSprite(s, "disabled", {}).SetEnabled(false);
    MakeSprite(s, "no sprite", {}).sprite = nullptr;
    MakeSprite(s, "transparent", {}).color.a = 0.0f;
    // At 16:9 the view reaches 80 / 9, about 8.9, units to each side, so a one-unit square at 20
    // is well outside.
    MakeSprite(s, "off screen", {20.0f, 0.0f, 0.0f});
    GameObject& parent = s.CreateRoot("hidden parent");
    // The child is itself active and has a sprite, so only the inactive parent can keep it from
    // being drawn.
    parent.CreateChild("child").AddComponent<SpriteRenderer>().sprite = Square(1, 2, 3);
    parent.SetActive(false);
  });
  world.Step();
  EXPECT_EQ(DrawOrder(world.render().lastDrawList()), (std::vector<std::string>{"shown"}));
}

TEST(RenderSystem, SpriteMasksReachMaskedRenderersOnly) {
  TestWorld world;
  SpriteRenderer* masked = nullptr;
  SpriteRenderer* plain = nullptr;
  SpriteMask* mask = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    masked = &MakeSprite(s, "dish", {});
    masked->maskInteraction = MaskInteraction::VisibleOutsideMask;
    plain = &MakeSprite(s, "plain", {});
    GameObject& tile = s.CreateRoot("tile");
    tile.transform().SetLocalPosition({0.25f, 0.25f, 0.0f});
    mask = &tile.AddComponent<SpriteMask>();
    mask->sprite = Square(255, 255, 255, 50);  // half a unit square over the dish's top-right quarter
    mask->SetEnabled(false);
  });
  world.Step();
  EXPECT_TRUE(world.render().lastDrawList().Find(masked->gameObject())->masks.empty());

  mask->SetEnabled(true);
  world.Step();
  const DrawList& list = world.render().lastDrawList();
  const DrawCommand* dish = list.Find(masked->gameObject());
  ASSERT_EQ(dish->masks.size(), 1u);
  EXPECT_EQ(dish->maskInteraction, MaskInteraction::VisibleOutsideMask);
  // The mask shape lies over the top-right quarter of the dish on screen.
  Affine2D m = dish->masks[0].toScreen;
  // The tile spans 0..0.5 units both ways, and its 50 texels cover 54 pixels. The transform takes
  // mask texels straight to the screen, so texel (0, 0) gives the tile's top-left, (960, 486).
  ExpectPoint(m.Apply({0.0f, 0.0f}), {960.0f, 540.0f - 54.0f}, "mask top-left");
  ExpectPoint(m.Apply({50.0f, 50.0f}), {960.0f + 54.0f, 540.0f}, "mask bottom-right");
  EXPECT_TRUE(list.Find(plain->gameObject())->masks.empty());
  EXPECT_EQ(list.Find(mask->gameObject()), nullptr);  // masks themselves are not drawn

  // A mask with a custom range acts only on renderers sorted inside it.
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 0;
  mask->frontSortingOrder = 3;
  // The lower end of the range is exclusive: order 0 equals the back order and is left out, while
  // order 2 lies between 0 and 3.
  world.Step();
  EXPECT_TRUE(
      world.render().lastDrawList().Find(masked->gameObject())->masks.empty());  // order 0: not above back
  masked->sortingOrder = 2;
  world.Step();
  EXPECT_EQ(world.render().lastDrawList().Find(masked->gameObject())->masks.size(), 1u);
}

TEST(RenderSystem, MaterialsShapeWhatIsDrawn) {
  TestWorld world;
  SpriteRenderer* ring = nullptr;
  SpriteRenderer* twin = nullptr;
  SpriteRenderer* melting = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    auto shared = Material::Create(Shader::RadialFill, "Ring");
    ring = &MakeSprite(s, "ring", {});
    ring->sharedMaterial = shared;
    twin = &MakeSprite(s, "twin", {});
    twin->sharedMaterial = shared;
    melting = &MakeSprite(s, "melting", {});
    melting->sharedMaterial = Material::Create(Shader::Dissolve);
  });
  // The ring gets its own copy, as a fill controller does: the twin keeps the full ring.
  auto own = ring->material();
  // The first call makes the copy and later calls return that same one, so writes through `own`
  // reach the ring.
  EXPECT_EQ(ring->material(), own);
  own->SetFloat(Material::kFillAmount, 0.25f);
  melting->sharedMaterial->SetFloat(Material::kDissolveHeight, 0.4f);
  world.Step();
  const DrawList& list = world.render().lastDrawList();
  const DrawCommand* r = list.Find(ring->gameObject());
  EXPECT_EQ(r->fill.method, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(r->fill.amount, 0.25f);
  EXPECT_EQ(r->fill.origin, 2);  // 12 o'clock
  EXPECT_TRUE(r->fill.clockwise);
  EXPECT_FLOAT_EQ(list.Find(twin->gameObject())->fill.amount, 1.0f);
  EXPECT_FLOAT_EQ(list.Find(melting->gameObject())->dissolve, 0.4f);
  // Taking the copy also put it in the place of the ring's shared material.
  EXPECT_EQ(ring->sharedMaterial->name(), "Ring (Instance)");
}

TEST(RenderSystem, CanvasesDrawOverTheWorldAndTheOverlayOverEverything) {
  TestWorld world;
  Image* gauge = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    GameObject& canvas = testing_support::MakeCanvas(s);
    gauge = &testing_support::UiChild(canvas, "gauge", {100.0f, 50.0f, 400.0f, 40.0f}).AddComponent<Image>();
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Horizontal;
    gauge->SetFillAmount(1.7f);
    MakeSprite(s, "sprite", {});  // made after the canvas, still drawn below it
  });
  // The overlay keeps a request only for the next frame, so this has to come before the step; the
  // second step below then has none.
  Overlay::Current()->Box({0.0f, 0.0f, 10.0f, 10.0f}, Color::White());
  world.Step();
  const DrawList& list = world.render().lastDrawList();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].layer, DrawLayer::World);
  EXPECT_EQ(list.commands[1].layer, DrawLayer::Canvas);
  EXPECT_EQ(list.commands[2].layer, DrawLayer::Overlay);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);  // the image keeps its fill within 0..1
  gauge->SetFillAmount(0.3f);
  world.Step();
  const DrawCommand* g = world.render().lastDrawList().Find(gauge->gameObject());
  EXPECT_EQ(g->fill.method, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(g->fill.amount, 0.3f);
  // The child's rectangle passes through unscaled at this screen size, and a partial fill does not
  // shrink the bounds.
  EXPECT_EQ(g->ScreenBounds(), (Rect{100.0f, 50.0f, 400.0f, 40.0f}));
  EXPECT_EQ(world.render().lastDrawList().InLayer(DrawLayer::Overlay).size(),
            0u);  // asked for one frame only
}

namespace {

// An on-screen log of the kind the game keeps: a 1200 × 800 layout scaled to the window.
class LogOverlay : public Component, public OverlayClient {
 public:
  std::string lines = "first line\nsecond line";
  void OnOverlay(Overlay& overlay) override {
    Vector2 screen{static_cast<float>(Engine::Get().screen().width()),
                   static_cast<float>(Engine::Get().screen().height())};
    // Worked out anew in each call, so the layout follows a resized screen; at 1920 × 1080 the
    // factors are 1.6 across and 1.35 down.
    overlay.SetScale({screen.x / 1200.0f, screen.y / 800.0f});
    overlay.Label({10.0f, 10.0f, 800.0f, 370.0f}, lines, 15);
  }
};

}  // namespace

TEST(RenderSystem, OverlayClientsDrawScaledClippedLabelsEachFrame) {
  TestWorld world;
  LogOverlay* log = nullptr;
  // There is no camera in this scene: overlay clients are drawn without one.
  world.LoadScene("S", [&](Scene& s) { log = &s.CreateRoot("console").AddComponent<LogOverlay>(); });
  world.Step();
  auto overlay = world.render().lastDrawList().InLayer(DrawLayer::Overlay);
  ASSERT_EQ(overlay.size(), 1u);
  EXPECT_EQ(overlay[0]->text, log->lines);
  // The text size takes the vertical factor, 15 * 1.35 = 20.25, where the horizontal one would
  // give 24.
  EXPECT_EQ(overlay[0]->textPixelSize, 20);  // 15 × 1080 / 800, rounded
  ASSERT_TRUE(overlay[0]->clip.has_value());
  // The label's rectangle becomes the clip, each axis by its own factor: 10 * 1.6 = 16 and 800 *
  // 1.6 = 1280 across, 10 * 1.35 = 13.5 and 370 * 1.35 = 499.5 down.
  EXPECT_EQ(*overlay[0]->clip, (Rect{16.0f, 13.5f, 1280.0f, 499.5f}));
  log->SetEnabled(false);
  world.Step();
  EXPECT_TRUE(world.render().lastDrawList().InLayer(DrawLayer::Overlay).empty());
}

TEST(RenderSystem, AHeadlessRunCanStillSaveTheFrameAsAPicture) {
  TestWorld world;
  world.engine().screen().SetSize(640, 480);  // 4:3: bars above and below
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    MakeSprite(s, "red", {2.0f, 1.0f, 0.0f});
  });
  std::string path = OutputFile("headless-frame.png").string();
  // A picture left by an earlier run could otherwise pass for a fresh one; removing a file that
  // isn't there is no error.
  std::filesystem::remove(path);
  // Asked for before the step, because the frame built there is the one saved.
  world.render().RequestScreenshot(path);
  world.Step();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory as R, G, B, A on every platform, which the lambda below
  // relies on. The conversion makes a new surface, so the loaded one can go at once.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, 640);
  EXPECT_EQ(picture->h, 480);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // View 640 × 360 at y = 60, 36 pixels per unit: the sprite centre at (392, 204).
  EXPECT_EQ(at(392, 204), (std::array<int, 3>{255, 0, 0}));
  // The sprite is 36 pixels wide, so 25 right of its centre is past the edge at 18 and shows the
  // background blue.
  EXPECT_EQ(at(392 + 25, 204), (std::array<int, 3>{0, 0, 255}));
  // The bars fill rows 0..59 and 420..479 and stay black instead of taking the background colour.
  EXPECT_EQ(at(320, 30), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(320, 460), (std::array<int, 3>{0, 0, 0}));
  SDL_FreeSurface(picture);
}

// Sprites coming, going, re-enabled and re-keyed, many in one frame, are drawn in the order a
// fresh sort of what is left gives: sorting layer, order in layer, depth (far first), then the
// order they were last enabled in.
TEST(RenderSystem, ManySpritesComingAndGoingInOneFrameKeepTheOrderOfAFreshSort) {
  const std::vector<std::string> layers{"Background", "Default", "Food"};
  struct Placed {
    SpriteRenderer* sprite = nullptr;
    int enabledAt = 0;  // the test's own count of enables
    bool shown = true;
  };
  TestWorld world;
  world.render().SetSortingLayers(layers);
  std::vector<Placed> placed;
  int enables = 0;
  std::uint32_t seed = 12345;
  auto next = [&seed](int below) {
    // Unsigned arithmetic wraps at 2^32 by definition. The shift drops the low bits, which repeat
    // soonest in such a generator, and the remainder yields 0..below - 1, so `below` must be
    // positive.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  auto add = [&](Scene& s) {
    // Entries are never erased from `placed`, so its size gives a name no other sprite here has
    // had; the comparison sees nothing but names.
    const std::string name = "s" + std::to_string(placed.size());
    SpriteRenderer& r = MakeSprite(s, name, {0.0f, 0.0f, static_cast<float>(next(3))});
    r.sortingLayerName = layers[static_cast<std::size_t>(next(3))];
    r.sortingOrder = next(4) - 2;
    placed.push_back({&r, enables++});
  };
  world.LoadScene("S", [&](Scene& s) {
    MakeCamera(s);
    for (int i = 0; i < 60; ++i) add(s);
  });
  auto expected = [&] {
    std::vector<const Placed*> shown;
    for (const Placed& p : placed) {
      if (p.sprite != nullptr && p.shown) shown.push_back(&p);
    }
    auto layerOf = [&](const Placed* p) {
      return std::find(layers.begin(), layers.end(), p->sprite->sortingLayerName) - layers.begin();
    };
    std::sort(shown.begin(), shown.end(), [&](const Placed* a, const Placed* b) {
      if (layerOf(a) != layerOf(b)) return layerOf(a) < layerOf(b);
      if (a->sprite->sortingOrder != b->sprite->sortingOrder)
        return a->sprite->sortingOrder < b->sprite->sortingOrder;
      float za = a->sprite->transform().position().z;
      float zb = b->sprite->transform().position().z;
      // A larger z is farther away and drawn first. Exact comparison works because the depths are
      // whole numbers, 0..2.
      if (za != zb) return za > zb;
      // `enabledAt` differs between sprites, so no two compare equal and std::sort, which is not
      // stable, has one possible result.
      return a->enabledAt < b->enabledAt;
    });
    std::vector<std::string> names;
    for (const Placed* p : shown) names.push_back(p->sprite->gameObject().name);
    return names;
  };
  world.Step();
  ASSERT_EQ(DrawOrder(world.render().lastDrawList()), expected());

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A round that changes the layer list re-sorts everything, and drawables go before that sort.
    if (round == 3) world.render().SetSortingLayers(layers);
    // The loop holds references into `placed`, so nothing may be added to it here; the new sprites
    // come afterwards.
    for (Placed& p : placed) {
      if (p.sprite == nullptr) continue;
      // Values 4 and 5 leave the sprite alone, so about a third stay as they are each round.
      // Hidden sprites take part too and must reappear by their changed keys.
      switch (next(6)) {
        case 0:  // destroyed, many in this one frame
          Destroy(p.sprite->gameObject());
          // The null pointer marks the entry as gone for later rounds and for `expected`, while
          // the entry itself stays.
          p.sprite = nullptr;
          break;
        case 1:  // hidden or shown again (shown again, it comes after its equals)
          p.shown = !p.shown;
          p.sprite->SetEnabled(p.shown);
          if (p.shown) p.enabledAt = enables++;
          break;
        case 2:  // moved in the order while it stays
          p.sprite->sortingOrder = next(4) - 2;
          break;
        case 3: p.sprite->transform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(next(3))}); break;
        default: break;
      }
    }
    for (int i = 0; i < 8; ++i) add(world.scene());
    // One step takes in the whole round's removals, toggles, changed keys and additions together.
    world.Step();
    ASSERT_EQ(DrawOrder(world.render().lastDrawList()), expected());
  }
}
