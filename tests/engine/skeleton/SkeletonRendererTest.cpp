#include <gtest/gtest.h>

#include <filesystem>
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

// The test diner with pictures for its body, face and mouths (its eye has no region picture).
struct DrawnDiner {
  TestWorld world;
  SkeletonAnimation* skeleton = nullptr;

  DrawnDiner() {
    auto root = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "skeleton-assets" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "diner");
    for (const char* name : {"body", "face", "mouth_closed", "mouth_open"}) {
      std::vector<std::uint8_t> rgba(20 * 10 * 4, 255);
      std::string error;
      EXPECT_TRUE(Texture(20, 10, rgba, name)
                      .SavePng((root / "diner" / (std::string(name) + ".png")).string(), &error))
          << error;
    }
    Assets::SetDirectory(root);
    world.LoadScene("S", [this](Scene& s) {
      testing_support::MakeCamera(s);
      GameObject& diner = s.CreateRoot("diner");
      diner.transform().SetLocalPosition({1.0f, -0.5f});
      skeleton = &diner.AddComponent<SkeletonAnimation>(SkeletonAnimationDef{
          .dataPath = std::string(CARBCOURT_SOURCE_DIR) + "/tests/engine/skeleton/data/diner.json",
          .animation = "5咀嚼循环",
          .loop = true,
          .sortingOrder = 3});
      diner.AddComponent<SkeletonRenderer>();
    });
    world.Step(10);
  }

  std::vector<const DrawCommand*> Commands() {
    std::vector<const DrawCommand*> out;
    for (const auto& c : world.render().lastDrawList().commands) {
      if (c.object.get() != nullptr && c.object->name == "diner") out.push_back(&c);
    }
    return out;
  }
};

}  // namespace

TEST(SkeletonRenderer, DrawsEachAttachmentWithAPictureOverItsQuadInSlotOrder) {
  DrawnDiner d;
  ASSERT_TRUE(d.skeleton->valid());
  std::vector<const SkeletonQuad*> pictured;
  for (const auto& q : d.skeleton->quads()) {
    if (q.region.rfind("diner/", 0) == 0 && q.region != "diner/eye") pictured.push_back(&q);
  }
  auto commands = d.Commands();
  ASSERT_FALSE(pictured.empty());
  ASSERT_EQ(commands.size(), pictured.size()) << "attachments without a picture draw nothing";
  Camera* camera = Camera::main();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    auto corners = commands[i]->Corners();  // screen: top-left, top-right, bottom-right, bottom-left
    const auto& q = pictured[i]->corners;   // world: bottom-left, bottom-right, top-right, top-left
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
  EXPECT_EQ(d.skeleton->gameObject().GetComponent<SkeletonRenderer>()->sortingOrder, 7);
  d.skeleton->gameObject().SetActive(false);
  d.world.Step();
  EXPECT_TRUE(d.Commands().empty());
}
