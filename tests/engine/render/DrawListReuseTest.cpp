#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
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
// list, exactly as a list built from scratch shows it (every field of every command), and so do
// the frames after it.
TEST(DrawListReuse, EveryChangeShowsInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> change;
    int frames = 1;  // destroyed objects go at the end of their frame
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
      {"label hidden", [](Stage& s) { s.label->gameObject().SetActive(false); }},
      {"image disabled", [](Stage& s) { s.image->SetEnabled(false); }},
      {"sprite destroyed", [](Stage& s) { Destroy(s.back->gameObject()); }, 2},
      {"sprite added",
       [](Stage& s) {
         auto& r = s.pile->CreateChild("Middle").AddComponent<SpriteRenderer>();
         r.sprite = testing_support::SolidSprite(0, 0, 255);
       }},
      {"burst thrown",
       [](Stage& s) {
         s.pile->CreateChild("Burst").AddComponent<ParticleBurst>(ParticleBurstDef{.count = 6});
       }},
      {"mask laid over",
       [](Stage& s) {
         s.back->maskInteraction = MaskInteraction::VisibleInsideMask;
         s.pile->CreateChild("Mask").AddComponent<SpriteMask>().sprite =
             testing_support::SolidSprite(255, 255, 255, 50);
       }},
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
    world.Step(c.frames);
    EXPECT_EQ(world.render().DifferenceFromFreshBuild(world.engine()), "");
    EXPECT_GT(world.render().framesBuilt(), built) << "the change did not show";
    // And on through the frames after, as a burst flies and goes.
    for (int frame = 0; frame < 40; ++frame) {
      world.Step();
      ASSERT_EQ(world.render().DifferenceFromFreshBuild(world.engine()), "") << "frame " << frame;
    }
  }
}

// Commands added after a clear copy into the text and mesh storage of the commands cleared, in
// order, so a list built each frame stops allocating; nothing of the old commands shows through,
// and the pictures their masks sampled are let go at once.
TEST(DrawListReuse, AddedCommandsReuseTheStorageOfClearedOnes) {
  auto mesh = [](const std::string& text, int quads) {
    DrawCommand c;
    c.text = text;
    for (int q = 0; q < quads; ++q) {
      const auto x = static_cast<float>(q);
      c.vertices.insert(c.vertices.end(), {{{x, 0.0f}, {0.0f, 0.0f}, Color::White()},
                                           {{x + 1.0f, 0.0f}, {1.0f, 0.0f}, Color::White()},
                                           {{x + 1.0f, 1.0f}, {1.0f, 1.0f}, Color::White()},
                                           {{x, 1.0f}, {0.0f, 1.0f}, Color::White()}});
      for (int i : {0, 1, 2, 0, 2, 3}) c.indices.push_back(q * 4 + i);
    }
    return c;
  };
  DrawList list;
  list.Add(mesh("第一行 还剩一半的米饭", 12));
  list.Add(mesh("第二行 吃完了吃完了", 10));
  std::shared_ptr<const Texture> maskPicture = Texture::Solid(4, 4, 255, 255, 255, 255, "mask");
  DrawCommand masked;
  masked.masks.push_back({.texture = maskPicture});
  list.commands.push_back(masked);
  masked.masks.clear();
  const void* firstText = list.commands[0].text.data();
  const void* firstVertices = list.commands[0].vertices.data();
  const void* secondIndices = list.commands[1].indices.data();
  const std::size_t textBytes = list.commands[0].text.capacity();
  const std::size_t vertexCount = list.commands[0].vertices.capacity();
  const std::size_t indexCount = list.commands[1].indices.capacity();
  std::weak_ptr<const Texture> maskAlive = maskPicture;
  maskPicture.reset();

  list.Clear();
  EXPECT_TRUE(list.commands.empty());
  EXPECT_TRUE(maskAlive.expired()) << "a cleared list keeps no picture alive";
  // Blocks of the same sizes, taken meanwhile: a list that had freed its storage would not get it back.
  std::string decoyText(textBytes, 'x');
  std::vector<DrawVertex> decoyVertices(vertexCount);
  std::vector<int> decoyIndices(indexCount);

  const DrawCommand first = mesh("第一行 还剩一点", 9);
  const DrawCommand second = mesh("第二行 吃完了", 7);
  list.Add(first);
  list.Add(second);
  list.Add(DrawCommand{});
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].text.data(), firstText);
  EXPECT_EQ(list.commands[0].vertices.data(), firstVertices);
  EXPECT_EQ(list.commands[1].indices.data(), secondIndices);
  EXPECT_EQ(list.commands[0].text, first.text);
  EXPECT_EQ(list.commands[0].vertices.size(), first.vertices.size());
  EXPECT_EQ(list.commands[1].indices, second.indices);
  EXPECT_EQ(list.commands[1].vertices.back().position, second.vertices.back().position);
  EXPECT_TRUE(list.commands[2].text.empty());
  EXPECT_TRUE(list.commands[2].vertices.empty());
  EXPECT_TRUE(list.commands[2].masks.empty()) << "the reused mask storage holds no masks";
}

// A mesh that comes into the world pass (a burst of particles starting) takes no storage from
// the canvas's texts drawn after it: each text keeps the storage it had, and allocates nothing.
TEST(DrawListReuse, AWorldMeshThatComesLeavesTheTextsTheirStorage) {
  auto label = [](const std::string& text, int glyphs) {
    DrawCommand c;
    c.layer = DrawLayer::Canvas;
    c.text = text;
    c.vertices.resize(static_cast<std::size_t>(glyphs) * 4u);
    c.indices.resize(static_cast<std::size_t>(glyphs) * 6u);
    return c;
  };
  DrawList list;
  list.Add(label("还剩一半的米饭还剩一半的米饭", 14));
  list.Add(label("吃完了", 3));
  const void* longText = list.commands[0].vertices.data();
  const void* shortText = list.commands[1].vertices.data();
  list.Clear();

  DrawCommand burst;
  burst.vertices.resize(7u * 4u);
  list.Add(burst);
  list.Add(label("还剩一半的米饭还剩一半的米饭", 14));
  list.Add(label("吃完了", 3));
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[1].vertices.data(), longText);
  EXPECT_EQ(list.commands[2].vertices.data(), shortText);
  EXPECT_EQ(list.commands[0].vertices.size(), 7u * 4u);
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
