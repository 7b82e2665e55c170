#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectMemory.h"
#include "support/TestWorld.h"

using engine::ObjectMemory;

namespace {

void GiveAll(const std::vector<void*>& blocks, std::size_t size) {
  for (void* block : blocks) ObjectMemory::Give(block, size);
}

class KeptMarker : public engine::Component {};

}  // namespace

TEST(ObjectMemory, ABlockGivenBackServesTheNextOfItsSizeStepAndNoOther) {
  if (!ObjectMemory::KeepsBlocks()) GTEST_SKIP() << "sanitizer build: blocks go straight back";
  struct Case {
    std::size_t given;
    std::size_t asked;
    bool same;
  };
  const Case cases[] = {
      {40, 40, true},   // the same size
      {40, 48, true},   // the same 16-byte step (33..48)
      {48, 33, true},   // a smaller size of the step
      {48, 49, false},  // the next step
      {64, 32, false},  // a smaller step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given << " given, " << c.asked << " asked");
    ObjectMemory::GiveAllBack();
    void* block = ObjectMemory::Take(c.given);
    ObjectMemory::Give(block, c.given);
    EXPECT_EQ(ObjectMemory::KeptBytes(), (c.given + 15) / 16 * 16);
    void* next = ObjectMemory::Take(c.asked);
    EXPECT_EQ(next == block, c.same);
    ObjectMemory::Give(next, c.asked);
  }
}

TEST(ObjectMemory, KeepsNoMoreThanEachSizesShareNorMoreThanItsRoomAndNoLargeBlocks) {
  if (!ObjectMemory::KeepsBlocks()) GTEST_SKIP() << "sanitizer build: blocks go straight back";
  // One size: at most its share is kept, the rest goes back.
  ObjectMemory::GiveAllBack();
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < ObjectMemory::kKeptPerSize + 20; ++i) blocks.push_back(ObjectMemory::Take(32));
  GiveAll(blocks, 32);
  EXPECT_EQ(ObjectMemory::KeptBytes(), ObjectMemory::kKeptPerSize * 32);
  // A block larger than the largest kept goes straight back.
  const std::size_t withSmall = ObjectMemory::KeptBytes();
  ObjectMemory::Give(ObjectMemory::Take(ObjectMemory::kLargest + 1), ObjectMemory::kLargest + 1);
  EXPECT_EQ(ObjectMemory::KeptBytes(), withSmall);
  // Many sizes together: never more than the room kept in all.
  std::vector<std::vector<void*>> bySize;
  for (std::size_t size = 512; size <= ObjectMemory::kLargest; size += 16) {
    bySize.emplace_back();
    for (int i = 0; i < 40; ++i) bySize.back().push_back(ObjectMemory::Take(size));
  }
  std::size_t size = 512;
  for (const auto& list : bySize) {
    GiveAll(list, size);
    size += 16;
  }
  EXPECT_LE(ObjectMemory::KeptBytes(), ObjectMemory::kKeptBytes);
  EXPECT_GT(ObjectMemory::KeptBytes(), ObjectMemory::kKeptBytes - ObjectMemory::kLargest);
  ObjectMemory::GiveAllBack();
  EXPECT_EQ(ObjectMemory::KeptBytes(), 0u);
}

// An object's memory taken by the next object made: a handle to the one destroyed must still
// read as gone, not as the newcomer living at its address.
TEST(ObjectMemory, AHandleToADestroyedObjectReadsGoneWhenANewObjectTakesItsMemory) {
  testing_support::TestWorld world;
  engine::GameObject* first = nullptr;
  world.LoadScene("S", [&](engine::Scene& s) {
    first = &s.CreateRoot("grain");
    first->AddComponent<KeptMarker>();
  });
  const engine::Ref<engine::GameObject> object(first);
  const engine::Ref<KeptMarker> marker(first->GetComponent<KeptMarker>());
  const void* firstAddress = first;
  engine::Destroy(*first);
  world.Step();
  engine::GameObject& second = engine::CreateGameObject("grain");
  second.AddComponent<KeptMarker>();
  if (ObjectMemory::KeepsBlocks()) {
    EXPECT_EQ(static_cast<const void*>(&second), firstAddress);
  }
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_TRUE(object.expired());
  EXPECT_EQ(marker.get(), nullptr);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(&second));
}

TEST(ObjectMemory, BlocksGivenBackOnAnotherThreadStayWithThatThread) {
  ObjectMemory::GiveAllBack();
  const std::size_t mine = ObjectMemory::KeptBytes();
  std::size_t theirs = 0;
  std::thread other([&theirs] {
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i) blocks.push_back(ObjectMemory::Take(80));
    GiveAll(blocks, 80);
    theirs = ObjectMemory::KeptBytes();
  });
  other.join();
  EXPECT_EQ(ObjectMemory::KeptBytes(), mine);
  EXPECT_EQ(theirs, ObjectMemory::KeepsBlocks() ? 10u * 80u : 0u);
}

// Leaving a scene frees its objects; what the next scene's building did not take back must not
// fill the room kept, or objects removed in play (a grain each bite) would find it full.
TEST(ObjectMemory, ALoadedSceneStartsWithNothingKeptAndKeepsWhatItRemovesInPlay) {
  testing_support::TestWorld world;
  world.LoadScene("Busy", [](engine::Scene& s) {
    for (int i = 0; i < 300; ++i) s.CreateRoot("label").AddComponent<KeptMarker>();
  });
  engine::GameObject* grain = nullptr;
  world.LoadScene("Meal", [&](engine::Scene& s) {
    s.CreateRoot("bowl");
    grain = &s.CreateRoot("grain");
    grain->AddComponent<KeptMarker>();
  });
  EXPECT_EQ(ObjectMemory::KeptBytes(), 0u);
  engine::Destroy(*grain);
  world.Step();
  EXPECT_EQ(ObjectMemory::KeptBytes() > 0, ObjectMemory::KeepsBlocks());
}
