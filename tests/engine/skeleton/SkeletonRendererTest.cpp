/*
 * Runs a skeleton and its renderer through whole frames and compares the resulting draw commands
 * with the skeleton's quads, its sorting and its atlas sprites. DrawnSkeleton points the global
 * assets folder at one of its own; the structs built on it write their pictures there first and
 * then call Show, which loads the scene and runs the frames. Commands picks the diner's entries
 * out of the last frame's draw list, so a change to the skeleton needs another Step before it can
 * be seen there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/TestWorld.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A skeleton on the object "diner", drawn by its SkeletonRenderer, with this test's own assets
// folder for its pictures.
struct DrawnSkeleton {
  TestWorld world;
  // Null until Show has run; the scene's object holds the component, this only points to it.
  SkeletonAnimation* skeleton = nullptr;
  // Named after the running test, so tests don't find each other's pictures. This also means the
  // struct can be made only inside a test, since there is no current test elsewhere.
  std::filesystem::path assets = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "skeleton-renderer" /
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();

  DrawnSkeleton() {
    // Emptied first, so that a picture left by an earlier run can't be drawn where the test
    // expects none.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    Assets::SetDirectory(assets);
  }

  // `file` may name subfolders, which are made as needed. `rgba` holds four bytes for each pixel,
  // width * height * 4 in all.
  void SavePicture(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::filesystem::create_directories((assets / file).parent_path());
    std::string error;
    EXPECT_TRUE(Texture(width, height, rgba, file).SavePng((assets / file).string(), &error)) << error;
  }

  // Shows the skeleton at `at` and runs `frames` frames.
  void Show(const SkeletonAnimationDef& def, Vector3 at, int frames) {
    world.LoadScene("S", [this, def, at](Scene& s) {
      // The tests turn world points into screen points through Camera::main(), so the scene needs
      // a camera.
      testing_support::MakeCamera(s);
      GameObject& diner = s.CreateRoot("diner");
      diner.transform().SetLocalPosition(at);
      skeleton = &diner.AddComponent<SkeletonAnimation>(def);
      diner.AddComponent<SkeletonRenderer>();
    });
    world.Step(frames);
  }

  // Keeps the order of the draw list, which the tests compare with the slot order. The pointers
  // lead into the last frame's list, so ask again after a Step.
  std::vector<const DrawCommand*> Commands() {
    std::vector<const DrawCommand*> out;
    for (const auto& c : world.render().lastDrawList().commands) {
      if (c.object.get() != nullptr && c.object->name == "diner") out.push_back(&c);
    }
    return out;
  }
};

// The test diner with pictures for its body, face and mouths (its eye has no region picture).
struct DrawnDiner : DrawnSkeleton {
  // The base constructor has already set up the folder. The pictures are 20 x 10 although the
  // body's attachment is square, so a drawing sized by its picture instead of its quad would miss
  // the corners.
  DrawnDiner() {
    for (const char* name : {"body", "face", "mouth_closed", "mouth_open"}) {
      SavePicture("diner/" + std::string(name) + ".png", 20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255));
    }
    Show({.dataPath = std::string(CARBCOURT_SOURCE_DIR) + "/tests/engine/skeleton/data/diner.json",
          .animation = "5咀嚼循环",
          .loop = true,
          .sortingOrder = 3},
         {1.0f, -0.5f, 0.0f}, 10);
  }
};

}  // namespace

TEST(SkeletonRenderer, DrawsEachAttachmentWithAPictureOverItsQuadInSlotOrder) {
  DrawnDiner d;
  ASSERT_TRUE(d.skeleton->valid());
  std::vector<const SkeletonQuad*> pictured;
  for (const auto& q : d.skeleton->quads()) {
    // Picks the quads that should have a picture: the eye's region is plain "eye", so the prefix
    // test drops it.
    if (q.region.rfind("diner/", 0) == 0 && q.region != "diner/eye") pictured.push_back(&q);
  }
  auto commands = d.Commands();
  ASSERT_FALSE(pictured.empty());
  // Stops the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(commands.size(), pictured.size()) << "attachments without a picture draw nothing";
  Camera* camera = Camera::main();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    auto corners = commands[i]->Corners();  // screen: top-left, top-right, bottom-right, bottom-left
    const auto& q = pictured[i]->corners;   // world: bottom-left, bottom-right, top-right, top-left
    // The two orders run opposite ways round from different corners, so screen corner k is world
    // corner 3 - k: the top left, 0, is q[3].
    const Vector2 expected[4] = {camera->WorldToScreenPoint(q[3]), camera->WorldToScreenPoint(q[2]),
                                 camera->WorldToScreenPoint(q[1]), camera->WorldToScreenPoint(q[0])};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(corners[static_cast<std::size_t>(k)].x, expected[k].x, 0.01f) << pictured[i]->region;
      EXPECT_NEAR(corners[static_cast<std::size_t>(k)].y, expected[k].y, 0.01f) << pictured[i]->region;
    }
  }
}

TEST(SkeletonRenderer, FollowsTheSkeletonsSortingAndDrawsNothingWhenHidden) {
  DrawnDiner d;
  d.skeleton->SetSortingOrder(7);
  d.world.Step();
  // The order was 3 when shown; the renderer takes the new value from the skeleton during the
  // frame.
  EXPECT_EQ(d.skeleton->gameObject().GetComponent<SkeletonRenderer>()->sortingOrder, 7);
  d.skeleton->gameObject().SetActive(false);
  // Without this step the draw list would still be that of the frame before the object was hidden.
  d.world.Step();
  EXPECT_TRUE(d.Commands().empty());
}

namespace {

// A skeleton of two boxes whose pictures are sprites of the atlas "Parts", packed on the shared
// page "Pages/P" (40 × 10: red, green, blue and white cells of 10 × 10).
struct AtlasDiner : DrawnSkeleton {
  // `headRegion` is the sprite name the head's attachment asks for, so a test can choose one the
  // atlas has or one it lacks.
  explicit AtlasDiner(const std::string& headRegion) {
    // Starts all white and opaque. The loops recolour only the first 30 columns and leave alpha
    // alone, so the last cell stays white.
    std::vector<std::uint8_t> rgba(40u * 10u * 4u, 255);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 30; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 40 + x) * 4u];
        p[0] = x < 10 ? 255 : 0;
        p[1] = x >= 10 && x < 20 ? 255 : 0;
        p[2] = x >= 20 ? 255 : 0;
      }
    }
    SavePicture("Pages/P.png", 40, 10, rgba);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Show runs. A rect is x, y, width and height in the page's pixels.
    std::ofstream(assets / "Parts.atlas.json") << R"({"page": "Pages/P", "sprites": {
        "body": {"rect": [0, 0, 10, 10]}, "head": {"rect": [10, 0, 10, 10]}, "hat": {"rect": [20, 0, 10, 10]}}})";
    std::string error;
    // The head's attachment is called "head" but names its region separately. With "hat" it must
    // be cut from x = 20, not from the sprite "head" at x = 10.
    auto data = SkeletonData::Parse(R"({"atlas": "Parts",
        "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head"}],
        "skins": {"default": {"body": {"body": {"width": 1, "height": 1}},
                              "head": {"head": {"region": ")" +
                                        headRegion + R"(", "width": 1, "height": 1}}}}})",
                                    "atlas-diner.json", &error);
    EXPECT_NE(data, nullptr) << error;
    Show({.data = data}, {0.0f, 0.0f, 0.0f}, 2);
  }
};

}  // namespace

TEST(SkeletonRenderer, ASkeletonWithAnAtlasDrawsItsRegionsAsSpritesOfOnePage) {
  AtlasDiner d("hat");
  auto commands = d.Commands();
  ASSERT_EQ(commands.size(), 2u);
  // One picture for the whole figure: the page, each part cut by its sprite's rect.
  EXPECT_EQ(commands[0]->texture, commands[1]->texture);
  ASSERT_NE(commands[0]->texture, nullptr);
  EXPECT_EQ(commands[0]->texture->width(), 40);
  EXPECT_EQ(commands[0]->texels, (Rect{0.0f, 0.0f, 10.0f, 10.0f}));
  EXPECT_EQ(commands[1]->texels, (Rect{20.0f, 0.0f, 10.0f, 10.0f}));
  // The head's sprite spans its one-unit attachment: 10 texels onto the camera's pixels per unit.
  Camera* camera = Camera::main();
  // The head bone is 1 above the root and the object stands at the origin, so the sprite's centre
  // belongs at (0, 1).
  Vector2 head = camera->WorldToScreenPoint({0.0f, 1.0f});
  Rect box = commands[1]->ScreenBounds();
  EXPECT_NEAR(box.x + box.width * 0.5f, head.x, 0.01f);
  EXPECT_NEAR(box.y + box.height * 0.5f, head.y, 0.01f);
  EXPECT_FALSE(d.world.LogContains(LogLevel::Error, "not a sprite"));
}

// The atlas has no "scarf", so only the body is drawn, and the error names the attachment's place
// in the skeleton's JSON.
TEST(SkeletonRenderer, ARegionTheAtlasLacksIsReportedOnceWhereTheSkeletonNamesItAndLeftOut) {
  AtlasDiner d("scarf");
  auto commands = d.Commands();
  ASSERT_EQ(commands.size(), 1u) << "the body still draws";
  EXPECT_EQ(commands[0]->texels, (Rect{0.0f, 0.0f, 10.0f, 10.0f}));
  int reports = 0;
  for (const auto& e : d.world.log()) {
    // The comparison adds 1 or 0, so this counts the entries with exactly this level and text.
    reports += e.level == LogLevel::Error &&
               e.message ==
                   "atlas-diner.json: skins.default.head.head: region 'scarf' is not a sprite of "
                   "the atlas Parts; it is not drawn";
  }
  EXPECT_EQ(reports, 1);
  d.world.Step(3);
  int after = 0;
  // Goes through the whole log again, so the total after 2 + 3 frames must still be the one report
  // from before.
  for (const auto& e : d.world.log()) after += e.message.find("'scarf'") != std::string::npos;
  EXPECT_EQ(after, 1) << "reported once, not every frame";
}
