#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Textures.h"
#include "engine/ui/Text.h"
#include "session/PersistentSingleton.h"
#include "session/Singleton.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

class Referee : public Singleton<Referee> {};
class Clerk : public PersistentSingleton<Clerk> {};

std::vector<std::uint64_t> FirstDraws() {
  std::vector<std::uint64_t> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(engine::Random::NextBits());
  return draws;
}

}  // namespace

// One test world sets everything a run of the game sets for the whole process; the next world
// finds none of it.
TEST(FreshWorld, WhatOneWorldSetsTheNextDoesNotFind) {
  testing_support::TempFolder elsewhere;
  std::shared_ptr<engine::Texture> firstPicture;
  std::vector<std::uint64_t> firstDraws;
  {
    testing_support::TestWorld first(7);
    first.LoadScene("S", [](engine::Scene& s) {
      s.CreateRoot("Referee").AddComponent<Referee>();
      s.CreateRoot("Clerk").AddComponent<Clerk>();
    });
    ASSERT_NE(Referee::Instance(), nullptr);
    ASSERT_NE(Clerk::Instance(), nullptr);
    firstDraws = FirstDraws();
    firstPicture = engine::Textures::Load("UI/Common");
    ASSERT_NE(firstPicture, nullptr);
    engine::Text::SetCurrentLanguage(engine::TextLanguage::Japanese);
    engine::Assets::SetDirectory(elsewhere.path());
    engine::Assets::SetTablesDirectory(elsewhere.path());
    // The first world still lives, its managers too; they are not the second world's.
    testing_support::TestWorld second(7);
    second.LoadScene("S", [](engine::Scene&) {});
    EXPECT_EQ(Referee::Instance(), nullptr) << "a manager of the first world";
    EXPECT_EQ(Clerk::Instance(), nullptr) << "a lasting manager of the first world";
    EXPECT_EQ(engine::Text::currentLanguage(), engine::TextLanguage::Chinese);
    EXPECT_EQ(engine::Assets::Directory(), std::filesystem::path(CARBCOURT_SOURCE_DIR "/assets"));
    EXPECT_EQ(engine::Assets::TablesDirectory(), std::filesystem::path(CARBCOURT_SOURCE_DIR "/data"));
    EXPECT_NE(engine::Textures::Load("UI/Common").get(), firstPicture.get())
        << "the first world's picture store";
    EXPECT_EQ(FirstDraws(), firstDraws) << "the same seed draws the same numbers";
  }
  // A world made while nothing of the first one lives anymore.
  testing_support::TestWorld third(7);
  EXPECT_EQ(FirstDraws(), firstDraws);
}

// Physics layers are named once for the process, before any engine; each test starts with
// "Default" alone.
TEST(FreshWorld, EachTestStartsWithOnlyTheDefaultLayer) {
  ASSERT_GT(engine::LayerMask::Define("only in this test"), 0);
  testing_support::TestWorld world;
  EXPECT_GT(engine::LayerMask::NameToLayer("only in this test"), 0) << "a world keeps the layers";
  testing_support::ResetProcessState();
  EXPECT_EQ(engine::LayerMask::NameToLayer("only in this test"), -1);
  EXPECT_EQ(engine::LayerMask::LayerToName(0), "Default");
  EXPECT_EQ(engine::LayerMask::Define("next"), 1) << "the freed layers are there to take";
}
