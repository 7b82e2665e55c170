/*
 * Builds memory reports from running engines and checks that their totals equal the sums of their
 * parts. The first test assembles its own engine with a real mixer, one picture, two sounds and a
 * small physics scene, so that each kind has something known to count. The second uses a TestWorld
 * and compares the font figures before and after a label is drawn. SumOf and Find do the reading
 * of the report's lists for both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/MemoryReport.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Textures.h"
#include "engine/ui/Text.h"
#include "support/TestSounds.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Adds one number over all entries of a list. at() throws when an entry lacks the key, so a
// missing field fails the test and does not count as zero.
std::uint64_t SumOf(const Json& list, const char* key = "bytes") {
  std::uint64_t sum = 0;
  for (const auto& item : list) sum += item.at(key).get<std::uint64_t>();
  return sum;
}

// Returns the first entry whose key has this value, or null. The pointer leads into the list, so
// the report must outlive it.
const Json* Find(const Json& list, const std::string& key, const std::string& value) {
  for (const auto& item : list) {
    if (item.at(key) == value) return &item;
  }
  return nullptr;
}

}  // namespace

// A heard backend (the mixer on SDL's dummy driver) so that decoded clips hold their samples.
TEST(MemoryReport, AddsUpByKindAndEachPartIsWhatItHolds) {
  auto dir = testing_support::UseTestAssets();
  std::string error;
  std::filesystem::create_directories(dir / "UI");
  ASSERT_TRUE(Texture(30, 10, std::vector<std::uint8_t>(30u * 10u * 4u, 200), "page")
                  .SavePng((dir / "UI" / "Page.png").string(), &error))
      << error;
  testing_support::WriteWav(dir / "tap.wav", 0.5);
  testing_support::WriteWav(dir / "unplayed.wav", 2.0);
  // The last argument 0 keeps a driver already set in the environment. This has to come before the
  // mixer opens, since SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EngineDevicesDef devices;
  devices.audio = MixerAudioBackend::Open(&error);
  ASSERT_NE(devices.audio, nullptr) << error;
  devices.assetsFolder = dir;
  auto engine = BuildEngine(std::move(devices));
  // Three objects in all, Ball, Empty and Child, with one body and one fixture between them; the
  // counts further down rely on this.
  engine->scenes().Register("S", [](Scene& scene) {
    GameObject& ball = scene.CreateRoot("Ball");
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(CircleColliderDef{.radius = 0.5f});
    scene.CreateRoot("Empty").CreateChild("Child");
  });
  engine->Start("S");
  // Drops textures held so far, before the page under test is loaded.
  Textures::Clear();
  auto atlas = SpriteAtlas::Load("UI/Page");
  ASSERT_NE(atlas, nullptr);
  AudioSystem& audio = *engine->GetModule<AudioSystem>();
  auto tap = AudioClip::Load("tap");
  auto unplayed = AudioClip::Load("unplayed");
  ASSERT_TRUE(tap && unplayed);
  // Only "tap" is played. "unplayed" stays loaded but undecoded, to show the difference in the
  // report.
  ASSERT_NE(audio.Play({tap, 1.0f, false, true, engine::SharedText("Ball")}), 0u);
  engine->Step();

  Json report = MemoryReport::Build(*engine);
  // Headless, nothing drawn: the page is in main memory only, and not read until it is drawn.
  const Json& pictures = report["textures"]["pictures"];
  const Json* page = Find(pictures, "name", (dir / "UI" / "Page.png").string());
  ASSERT_NE(page, nullptr) << pictures.dump();
  EXPECT_EQ((*page)["width"], 30);
  EXPECT_EQ((*page)["height"], 10);
  // "held" is main memory and is summed over pictures, while "bytes" is texture memory and is
  // summed over pages.
  EXPECT_EQ(report["textures"]["held"].get<std::uint64_t>(), SumOf(pictures, "held"));
  EXPECT_EQ(report["textures"]["bytes"].get<std::uint64_t>(), SumOf(report["textures"]["pages"], "bytes"));

  const Json& clips = report["sounds"]["clips"];
  const Json* played = Find(clips, "clip", "tap");
  const Json* waiting = Find(clips, "clip", "unplayed");
  ASSERT_TRUE(played && waiting) << clips.dump();
  EXPECT_EQ((*played)["state"], "Ready");
  // Each frame holds one sample per channel and each sample takes two bytes.
  EXPECT_EQ((*played)["bytes"].get<long long>(), tap->frames() * 2 * tap->channels()) << "16-bit samples";
  EXPECT_GT((*played)["bytes"].get<long long>(), 0);
  EXPECT_EQ((*waiting)["state"], "Waiting");
  EXPECT_EQ((*waiting)["bytes"], 0) << "a clip never played holds no samples";
  EXPECT_EQ(report["sounds"]["decoded"], 1);
  EXPECT_EQ(report["sounds"]["bytes"].get<std::uint64_t>(), SumOf(clips));

  EXPECT_EQ(report["physics"]["bodies"], 1);
  EXPECT_EQ(report["physics"]["fixtures"], 1);
  EXPECT_GT(report["physics"]["bytes"].get<std::uint64_t>(), 0u);
  const Json* scene = Find(report["scenes"], "scene", "S");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ((*scene)["objects"], 3);
  // A lower bound: the body and the collider are certain to be there.
  EXPECT_GE((*scene)["components"].get<int>(), 2);

  // Textures enter the total with "held", the other kinds with "bytes".
  std::uint64_t parts = report["textures"]["held"].get<std::uint64_t>();
  for (const char* kind : {"sounds", "fonts", "physics"}) parts += report[kind]["bytes"].get<std::uint64_t>();
  EXPECT_EQ(report["bytes"].get<std::uint64_t>(), parts) << "main memory: texture memory is apart";
  // The whole process must weigh more than the parts the engine can name, and its peak can't lie
  // below its present size.
  EXPECT_GT(report["process"]["rss"].get<std::uint64_t>(), report["bytes"].get<std::uint64_t>());
  EXPECT_GE(report["process"]["peakRss"].get<std::uint64_t>(), report["process"]["rss"].get<std::uint64_t>());
  EXPECT_GT(report["process"]["peakBeyondTextures"].get<std::uint64_t>(), 0u);
  EXPECT_LE(report["process"]["peakBeyondTextures"].get<std::uint64_t>(),
            report["process"]["peakRss"].get<std::uint64_t>());
  Textures::Clear();
}

TEST(MemoryReport, FontsCountThePartsOfTheirFilesReadIn) {
  testing_support::TestWorld world;
  Text* label = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    label = &testing_support::UiChild(canvas, "label", {0.0f, 0.0f, 600.0f, 100.0f}).AddComponent<Text>();
  });
  // Taken while the label has no text yet, as the base for the comparison after drawing.
  Json before = MemoryReport::Build(world.engine())["fonts"];
  label->text = "开饭啦！";
  label->fontSize = 40;
  world.Step(2);
  // Makes sure the label was really drawn; otherwise the font figures would prove nothing.
  ASSERT_NE(world.render().lastDrawList().Find(label->gameObject()), nullptr);
  Json after = MemoryReport::Build(world.engine())["fonts"];
  const Json* chinese = Find(after["faces"], "face", "Chinese");
  ASSERT_NE(chinese, nullptr) << after.dump();
  ASSERT_FALSE((*chinese)["file"].get<std::string>().empty());
  EXPECT_EQ((*chinese)["fileBytes"].get<std::uint64_t>(),
            std::filesystem::file_size((*chinese)["file"].get<std::string>()));
  EXPECT_GT((*chinese)["bytes"].get<std::uint64_t>(), 0u) << "read to draw the label";
  // A font file may be read in part, so its bytes lie above zero and at most at the file's size.
  EXPECT_LE((*chinese)["bytes"].get<std::uint64_t>(), (*chinese)["fileBytes"].get<std::uint64_t>());
  // Equal is allowed, as the parts needed may have been read before the first report.
  EXPECT_GE(after["bytes"].get<std::uint64_t>(), before["bytes"].get<std::uint64_t>());
  EXPECT_EQ(after["bytes"].get<std::uint64_t>(), SumOf(after["faces"]));
}
