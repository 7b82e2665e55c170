/*
 * Checks the text scripts that drive a run: parsing them into commands ordered by frame, refusing
 * bad ones with an exact message, and playing them in a world. Script::Parse expands shorthands
 * such as tap into separate commands, and ScriptRunner feeds these to the engine frame by frame
 * and writes each dump as one line of JSON. The Dice component turns random draws and scripted
 * input into fields that the dumps show, so runs can be compared as text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Script, RejectsBadLinesNamingTheLine) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"at 0 dump", "s:1: frame must be a whole number from 1 to 100000000"},
      {"at 2147483647 key tap space", "s:1: frame must be a whole number from 1 to 100000000"},
      {"at 99999999999 dump", "s:1: frame must be a whole number from 1 to 100000000"},
      {"at 3 tap nan inf", "s:1: pointer coordinates must be numbers"},
      {"at 3 pointer move 1 infinity", "s:1: pointer coordinates must be numbers"},
      {"at 3 tap 1e39 0", "s:1: pointer coordinates must be numbers"},
      {"at 3 window 40000 40000", "s:1: expected 'window <width> <height>' in pixels, at most 7680 by 4320"},
      {"at 3 " + std::string(2000, 'x'), "s:1: the line is longer than 1000 characters"},
      {"at 3 key down " + std::string(900, 'k'), "s:1: unknown key '" + std::string(40, 'k') + "...'"},
      {std::string(Script::kMaxBytes + 1, '\n'), "s:1: the script is larger than 1048576 bytes"},
      {"dump", "s:1: expected 'at <frame> <command>'"},
      {"at 3 key down nokey", "s:1: unknown key 'nokey'"},
      {"# fine\nat 3 key press a", "s:2: expected 'key down|up|tap <name>'"},
      {"at 3 pointer down 10", "s:1: expected two coordinates"},
      {"at 3 pointer down x y", "s:1: pointer coordinates must be numbers"},
      {"at 3 window 0 10", "s:1: expected 'window <width> <height>' in pixels, at most 7680 by 4320"},
      {"at 3 jump", "s:1: unknown command 'jump'"},
      {"at 3 host ADSS", "s:1: expected 'host <object> <method> [value]'"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the first 60 characters name the case, because one text is over a megabyte long.
    EXPECT_FALSE(Script::Parse(c.text, "s", &error)) << c.text.substr(0, 60);
    EXPECT_EQ(error, c.expected) << c.text.substr(0, 60);
  }
}

TEST(Script, AByteOrderMarkIsSkippedAndTheLastFrameCanStillTap) {
  std::string error;
  auto script = Script::Parse(
      "\xEF\xBB\xBF"
      "at 100000000 key tap space\n",
      "s", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands().size(), 2u);
  // A tap is a press and a release one frame later, so the release lands on 100000001, one past
  // the highest frame a script may name. The bound on written frames leaves room for this.
  EXPECT_EQ(script->lastFrame(), 100000001);
}

TEST(Script, FilesAreReadUpToTheBoundOnly) {
  std::string error;
  // This file never ends, so the loader has to stop reading at the bound; reading to the end first
  // would never return.
  EXPECT_FALSE(Script::Load("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero:1: the script is larger than 1048576 bytes");
  EXPECT_FALSE(Script::Load("/no/such/script.txt", &error));
  EXPECT_EQ(error, "cannot read script file '/no/such/script.txt' (No such file or directory)");
}

TEST(Script, ParsesCommandsInFrameOrderWithShorthands) {
  std::string error;
  auto script = Script::Parse(
      "at 10 dump   # comment\n"
      "at 2 key tap space\r\n"
      "\n"
      "at 5 tap world 1.5 -2\n"
      "at 6 host ADSS RVCallBack reward granted\n"
      "at 7 pointer up\n",
      "s", &error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  // Six lines give seven commands in the order of their frames: key down 2, key up 3, pointer down
  // 5, pointer up 6, host 6, pointer up 7, dump 10. Each tap makes two, and the blank line makes
  // none.
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::KeyDown);
  EXPECT_EQ(c[0].frame, 2);
  EXPECT_EQ(c[1].kind, ScriptCommand::Kind::KeyUp);
  EXPECT_EQ(c[1].frame, 3);
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::PointerDown);
  EXPECT_EQ(c[2].space, ScriptCommand::Space::World);
  EXPECT_EQ(c[2].position, (Vector2{1.5f, -2.0f}));
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::PointerUp);
  // The tap's release and the host command share frame 6 and keep the order of their lines in the
  // script.
  EXPECT_EQ(c[3].frame, 6);
  // The value is the rest of the line after the method, spaces included.
  EXPECT_EQ(c[4].value, "reward granted");
  // A pointer up written without coordinates has no space to measure them in.
  EXPECT_EQ(c[5].space, ScriptCommand::Space::None);
  EXPECT_EQ(c[6].kind, ScriptCommand::Kind::Dump);
  EXPECT_EQ(script->lastFrame(), 10);
}

namespace {

// Draws from the shared random source every frame and shows what it drew.
class Dice : public Component {
 public:
  int lastRoll = 0;
  float lastSpin = 0.0f;
  int presses = 0;
  Vector3 lastPointerWorld{};
  void Update() override {
    lastRoll = Random::Range(1, 7);
    lastSpin = Random::Range(0.0f, 360.0f);
    // True only on the frame the key goes down, so presses counts taps and not the frames a key is
    // held.
    if (Input::GetKeyDown(KeyCode::Space)) ++presses;
    if (Input::GetPointerDown()) lastPointerWorld = Input::pointerWorldPosition();
  }
  // The names given here are the keys under "fields" in a dump.
  void Inspect(Inspector& in) const override {
    in("lastRoll", lastRoll);
    in("lastSpin", lastSpin);
    in("presses", presses);
    in("lastPointerWorld", lastPointerWorld);
  }
};

// Runs one script in a fresh world with the given seed and returns the dumps it wrote. The scene's
// objects are made in a fixed order, camera then dice, and the tests find dice by that position.
std::string RunScripted(std::uint64_t seed, const std::string& text) {
  TestWorld world(seed);
  std::string error;
  auto script = Script::Parse(text, "test", &error);
  EXPECT_TRUE(script) << error;
  std::ostringstream out;
  world.engine().AddModule<ScriptRunner>(std::move(*script), out);
  world.LoadScene("S", [](Scene& s) {
    GameObject& cam = s.CreateRoot("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    s.CreateRoot("dice").AddComponent<Dice>();
  });
  // Must reach past the script's last command, the dump on frame 30, or that dump would be missing
  // from the result.
  world.Step(40);
  Log("run finished");
  return out.str();
}

const char* kScript =
    "at 3 key tap space\n"
    "at 5 tap world 2 -1\n"
    "at 10 dump\n"
    "at 20 key tap space\n"
    "at 30 dump\n";

}  // namespace

TEST(Script, SameSeedGivesByteIdenticalDumpsAndAnotherSeedDoesNot) {
  std::string first = RunScripted(42, kScript);
  std::string second = RunScripted(42, kScript);
  std::string other = RunScripted(43, kScript);
  // The whole text is compared, so one differing draw in either dump is enough to tell two runs
  // apart.
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(Script, DumpShowsFrameClocksObjectsAndScriptedInput) {
  std::string out = RunScripted(7, kScript);
  std::istringstream lines(out);
  std::string line;
  std::vector<nlohmann::json> dumps;
  while (std::getline(lines, line)) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 2u);
  // The dump of frame 30; by then space was tapped on frames 3 and 20, which gives the 2 presses
  // checked below.
  const auto& d = dumps[1];
  EXPECT_EQ(d["frame"], 30);
  // 30 frames in 0.5 seconds, so the test world moves its clock by 1/60 second a step.
  EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-9);
  EXPECT_NEAR(d["unscaledTime"].get<double>(), 0.5, 1e-9);
  EXPECT_EQ(d["timeScale"], 1.0);
  EXPECT_EQ(d["scene"], "S");
  ASSERT_EQ(d["objects"].size(), 2u);
  const auto& dice = d["objects"][1];
  EXPECT_EQ(dice["path"], "dice");
  EXPECT_EQ(dice["active"], true);
  EXPECT_EQ(dice["components"][0]["type"], "Dice");
  const auto& fields = dice["components"][0]["fields"];
  EXPECT_EQ(fields["presses"], 2);
  // The scripted tap was at world 2, -1. The small tolerance allows for float rounding on the way
  // through the pointer position.
  EXPECT_NEAR(fields["lastPointerWorld"][0].get<double>(), 2.0, 1e-4);
  EXPECT_NEAR(fields["lastPointerWorld"][1].get<double>(), -1.0, 1e-4);
  EXPECT_TRUE(d["sounds"].is_array());
  EXPECT_TRUE(d["persistent"].is_array());
}

TEST(Script, DumpCarriesOnlyTheLogLinesSinceThePreviousDump) {
  TestWorld world;
  world.LoadScene("S", [](Scene&) {});
  LogWarning("first");
  // Taking a dump also marks where the next one's log begins, so "first" must not show up again in
  // the second.
  auto one = world.engine().Dump();
  Log("second");
  auto two = world.engine().Dump();
  ASSERT_EQ(one["log"].size(), 1u);
  EXPECT_EQ(one["log"][0]["level"], "warning");
  EXPECT_EQ(one["log"][0]["message"], "first");
  ASSERT_EQ(two["log"].size(), 1u);
  EXPECT_EQ(two["log"][0]["message"], "second");
}
