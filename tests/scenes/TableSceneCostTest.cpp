// What the table scene costs to draw: the play scene in Eat, every level, draws its world in at
// most four batches (the room with the diner and the table, the back of the bowl with the
// grains, the side dish, the bowl's front) and the whole frame in at most six (the eating panel's
// pictures all from one atlas, its texts in one batch), from pictures that take less than 64 MB
// in all, text pages included. Counted as the window's renderer batches the frame (NullRenderer),
// and checked against the SDL renderer drawing the same frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/BatchPlanner.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/DataFolder.h"
#include "scenes/GameScenes.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "support/GameScenesWorld.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The frame's batches as planned, one line each: what they sample and what they draw.
std::string Batches(const engine::DrawList& list) {
  const engine::SdlRenderer::Options options;
  std::vector<std::string> names;
  engine::BatchPlanner planner;
  std::vector<const engine::DrawCommand*> shown;
  for (const auto& c : list.commands) {
    auto sampling = engine::SdlRenderer::SamplingOf(c, options);
    if (sampling == engine::SdlRenderer::Sampling::Nothing) continue;
    std::string what = sampling == engine::SdlRenderer::Sampling::Plain    ? "plain colour"
                       : sampling == engine::SdlRenderer::Sampling::Packed ? "text page"
                       : sampling == engine::SdlRenderer::Sampling::Effect
                           ? "effect of " + c.texture->name() + " #" + std::to_string(shown.size())
                           : c.texture->name();
    auto at = std::find(names.begin(), names.end(), what);
    if (at == names.end()) at = names.insert(names.end(), what);
    planner.Add(static_cast<std::uint64_t>(at - names.begin()), c.clip, engine::BatchPlanner::BoundsOf(c));
    shown.push_back(&c);
  }
  std::string out;
  std::string current;
  for (int i : planner.Order()) {
    const engine::DrawCommand& c = *shown[static_cast<std::size_t>(i)];
    std::string what = c.texture == nullptr    ? "plain colour"
                       : c.texture->packable() ? "text page"
                                               : c.texture->name();
    if (what != current) out += "\n  " + what + ":";
    current = what;
    out += " " + (c.object.get() != nullptr ? c.object->name : std::string("?"));
  }
  return out;
}

}  // namespace

TEST(TableSceneCost, EatDrawsItsWorldInFourBatchesTheWholeFrameInSixAndAllFromUnder64MegabytesOfPictures) {
  for (const char* level : {"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"}) {
    SCOPED_TRACE(level);
    testing_support::GameScenesWorld game(scenes::GameStart{.level = level});
    ASSERT_TRUE(game.tablesRead);
    TestWorld& world = game.world;
    world.engine().Start("GamePlay");
    world.Step(200);
    ASSERT_EQ(GamePlayManager::Instance()->eGameSession, GamePlayManager::EGameSession::Eat);
    const engine::DrawList& list = world.render().lastDrawList();
    // The room and the table are drawn (a picture left out would make the count look better).
    for (const char* part : {"Background", "Tabletop", "Player"}) {
      bool drawn = false;
      for (const auto& c : list.commands)
        drawn = drawn || (c.object.get() != nullptr && c.object->name == part);
      EXPECT_TRUE(drawn) << part << " is not drawn";
    }
    // The world: the room, the diner and the table from one page; the back of the bowl and the
    // grains from the other; the side dish (a picture of its own once tiles are eaten); the
    // bowl's front.
    engine::DrawList worldPass;
    for (const auto& c : list.commands) {
      if (c.layer == engine::DrawLayer::World) worldPass.commands.push_back(c);
    }
    engine::NullRenderer counter;
    std::string error;
    counter.Render(worldPass, "", &error);
    EXPECT_LE(counter.lastFrameBatches(), 4) << Batches(worldPass);
    // With the eating panel over it: its badges and buttons from one atlas, and its labels (none
    // of them covered by a picture) from the text page, on top.
    EXPECT_LE(world.render().lastFrameBatches(), 6) << Batches(list);
    auto pages = world.render().TexturePages();
    std::string all;
    for (const auto& p : pages) all += "\n  " + p.name + " " + std::to_string(p.bytes());
    EXPECT_LT(engine::RenderSystem::TotalBytes(pages), 64u << 20) << all;

    // The headless count is the SDL renderer's: the same frame drawn by it in software.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, list.screenWidth, list.screenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
      engine::SdlRenderer drawer(software);
      ASSERT_TRUE(drawer.Render(list, "", &error)) << error;
      EXPECT_EQ(drawer.lastFrameBatches(), world.render().lastFrameBatches()) << Batches(list);
      EXPECT_EQ(engine::RenderSystem::TotalBytes(drawer.TexturePages(list)),
                engine::RenderSystem::TotalBytes(pages));
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
  }
}
