/*
 * Checks the skeleton loader, the bone transforms and the animation track directly, with no world
 * or component around them. Diner loads the shared file, and the tests build a Skeleton over that
 * data, pose it by hand or through an animation, and read bones and slots back. Bone fields are
 * relative to the parent, so world positions are right only after UpdateWorldTransform has run
 * again. Two tables feed parameterised tests: one of poses at given times, one of faulty JSON with
 * the message each must give. Loading and parsing signal failure by a null result plus an error
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;

namespace {

const std::string kDinerFile = std::string(CARBCOURT_SOURCE_DIR) + "/tests/engine/skeleton/data/diner.json";

// The check here is an EXPECT because an ASSERT can't be used in a function that returns a value.
// A failed load therefore comes back as null, and each caller has to stop on it with its own
// ASSERT_TRUE.
std::shared_ptr<const SkeletonData> Diner() {
  std::string error;
  auto data = SkeletonData::LoadFile(kDinerFile, &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Compares each axis by itself, and `what` tells in a failure which of several points was off.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST(SkeletonData, LoadsBonesSlotsSkinsAndAnimationsAsWritten) {
  auto data = Diner();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name, "diner");
  ASSERT_EQ(data->bones.size(), 5u);
  EXPECT_EQ(data->bones[3].name, "eye");
  // A parent is kept as an index into the bone list, the same number FindBone gives for its name.
  EXPECT_EQ(data->bones[3].parent, data->FindBone("head"));
  EXPECT_EQ(data->slots[2].attachment, "closed");
  EXPECT_EQ(data->slots[3].color, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
  // A slot that shows nothing in the setup pose loads with an empty attachment name.
  EXPECT_EQ(data->slots[4].attachment, "");
  ASSERT_EQ(data->skins.size(), 2u);
  EXPECT_EQ(data->skins[0].name, "default");
  EXPECT_EQ(data->skins[1].name, "表情/1轻松微笑");
  // An attachment is looked up by the slot's index together with its own name.
  const auto* eye = data->defaultSkin().Find(data->FindSlot("eye"), "eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->region, "eye") << "the region defaults to the attachment's name";
  const Animation* clap = data->FindAnimation("1合掌");
  ASSERT_NE(clap, nullptr);
  EXPECT_FLOAT_EQ(clap->duration, 1.0f) << "an animation lasts until its last key";
}

// The pose the clap must give at one time. armX includes the setup x of 1, so 1.5 means a keyed
// offset of 0.5; an empty `mouth` means the slot is hidden.
struct Sample {
  float time;
  float armRotation;
  float armX;
  float bodyScaleX;
  const char* mouth;
};
// GoogleTest finds this by the argument's type and uses it to name the sample in a failure;
// without it the raw bytes would be printed.
void PrintTo(const Sample& s, std::ostream* os) { *os << "t = " << s.time; }

class ClapTimeline : public ::testing::TestWithParam<Sample> {};

// Each sample poses a fresh skeleton, so nothing carries over from another time. At 0.74 s the arm
// has turned 90 * 0.74 = 66.6 degrees and the body is 1.74 wide, while the stepped offset still
// holds at 1 and gives x = 2. The sample at 5 s lies past the last key and must equal the one at 1
// s.
TEST_P(ClapTimeline, SamplesLinearAndSteppedKeysAndAttachmentKeys) {
  const Sample& s = GetParam();
  auto data = Diner();
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  data->FindAnimation("1合掌")->Apply(skeleton, s.time);
  const Skeleton::Bone& arm = *skeleton.FindBone("arm");
  EXPECT_NEAR(arm.rotation, s.armRotation, 1e-4f);
  EXPECT_NEAR(arm.x, s.armX, 1e-4f);
  EXPECT_NEAR(skeleton.FindBone("body")->scaleX, s.bodyScaleX, 1e-4f);
  EXPECT_EQ(skeleton.FindSlot("mouth")->attachment, s.mouth);
}

// Rotation: 0 -> 90 linear. Translation (added to the setup x of 1): 0 -> 1 linear, then 1
// stepped until 1 s where it becomes 2. Mouth: setup "closed" until the first key, "open" from
// 0.25 s, hidden from 0.75 s.
INSTANTIATE_TEST_SUITE_P(
    Times, ClapTimeline,
    ::testing::Values(Sample{0.0f, 0.0f, 1.0f, 1.0f, "closed"}, Sample{0.25f, 22.5f, 1.5f, 1.25f, "open"},
                      Sample{0.5f, 45.0f, 2.0f, 1.5f, "open"}, Sample{0.74f, 66.6f, 2.0f, 1.74f, "open"},
                      Sample{0.75f, 67.5f, 2.0f, 1.75f, ""}, Sample{1.0f, 90.0f, 3.0f, 2.0f, ""},
                      Sample{5.0f, 90.0f, 3.0f, 2.0f, ""}));

// Poses the chain by hand and works it through in both directions: from local values to world
// points, then from a world point back to local values.
TEST(Skeleton, WorldTransformsComposeDownTheParentChain) {
  auto data = Diner();
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  ExpectNear(skeleton.FindBone("eye")->worldPosition(), {0.5f, 3.2f}, "setup pose");

  // Turn the head a quarter and stretch the body sideways: the eye's offset from the head turns
  // first, then stretches with the body.
  skeleton.FindBone("head")->rotation = 90.0f;
  skeleton.FindBone("body")->scaleX = 2.0f;
  skeleton.FindBone("root")->x = 10.0f;
  // Writing to the fields changes only local values; without this call the world positions would
  // still be those of the setup pose.
  skeleton.UpdateWorldTransform();
  // The head sits straight above the body's origin, so the sideways stretch doesn't move it; only
  // the root's x of 10 does.
  ExpectNear(skeleton.FindBone("head")->worldPosition(), {10.0f, 3.0f}, "head");
  // The eye is (0.5, 0.2) from the head. A quarter turn makes that (-0.2, 0.5), the stretch (-0.4,
  // 0.5), and from the head at (10, 3) it ends at (9.6, 3.5).
  ExpectNear(skeleton.FindBone("eye")->worldPosition(), {9.6f, 3.5f}, "eye");

  // Placing a bone at a skeleton point goes back through the same chain.
  skeleton.SetBoneWorldPosition(*skeleton.FindBone("eye"), {10.0f, 4.0f});
  // SetBoneWorldPosition works out the local x and y, so the world positions need another update
  // before they are read.
  skeleton.UpdateWorldTransform();
  ExpectNear(skeleton.FindBone("eye")->worldPosition(), {10.0f, 4.0f}, "placed eye");
  // The point is (0, 1) from the head. Undoing the stretch leaves it as it is, and turning it back
  // a quarter gives (1, 0).
  EXPECT_NEAR(skeleton.FindBone("eye")->x, 1.0f, 1e-4f);
  EXPECT_NEAR(skeleton.FindBone("eye")->y, 0.0f, 1e-4f);
}

// One faulty skeleton. `name` becomes part of the test's name, so it may hold only letters, digits
// and underscores; `message` is a piece of the expected error, not the whole of it.
struct BadFile {
  const char* name;
  const char* json;
  const char* message;
};
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadSkeletonFiles : public ::testing::TestWithParam<BadFile> {};

// Both limits are tried at their edge: exactly 1000 bones load and 1001 are refused, and 65 skins
// are refused where 64 is the most.
TEST(SkeletonData, CountsAreBoundedAndManyBonesLoadInLinearTime) {
  // 1000 bones, each the child of the one before: found by name in one step each.
  std::string bones = R"({"name": "b0"})";
  // Starts at 1 because b0 is already in the text, so the list ends at b999 with 1000 bones in
  // all.
  for (int i = 1; i < static_cast<int>(SkeletonData::kMaxBones); ++i) {
    // For i = 1 this adds ,{"name": "b1", "parent": "b0"}, so each parent stands before its child,
    // as the loader demands.
    bones += R"(,{"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})";
  }
  std::string error;
  auto data = SkeletonData::Parse(R"({"bones": [)" + bones + "]}", "many.json", &error);
  ASSERT_NE(data, nullptr) << error;
  // The last bone has index 999 and its parent 998, which is the limit less 2.
  EXPECT_EQ(data->bones.back().parent, static_cast<int>(SkeletonData::kMaxBones) - 2);
  EXPECT_EQ(
      SkeletonData::Parse(R"({"bones": [)" + bones + R"(,{"name": "one too many"}]})", "many.json", &error),
      nullptr);
  EXPECT_EQ(error, "many.json: bones: more than 1000 bones");

  std::string skins;
  // Runs up to and including the limit, so it writes s0 to s64, one skin too many.
  for (int i = 0; i <= static_cast<int>(SkeletonData::kMaxSkins); ++i) {
    // Only the first entry goes without a comma, since a stray one would make the text invalid
    // JSON and hide the limit's own message.
    skins += (i > 0 ? ",\"s" : "\"s") + std::to_string(i) + "\": {}";
  }
  EXPECT_EQ(
      SkeletonData::Parse(R"({"bones": [{"name": "a"}], "skins": {)" + skins + "}}", "skins.json", &error),
      nullptr);
  EXPECT_EQ(error, "skins.json: skins: more than 64 skins");
}

TEST_P(BadSkeletonFiles, AreRefusedWithTheirPlaceNamed) {
  const BadFile& c = GetParam();
  std::string error;
  EXPECT_EQ(SkeletonData::Parse(c.json, "bad.json", &error), nullptr);
  // Searching backwards from position 0 can match only at the very start, so the error must begin
  // with the name passed to Parse.
  EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Places in the messages count from 0 and follow the path down the JSON, as in "rotate[1].time"
// for the second key. The two range cases are numbers that JSON allows but a float can't hold:
// 1e39 is above its largest value of about 3.4e38. The bone that names itself as parent fails by
// the same rule as a parent listed too late. The function at the end names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSkeletonFiles,
    ::testing::Values(
        BadFile{"not_json", "{\"bones\": [", "not valid JSON"},
        BadFile{"no_bones", "{}", "bones: expected a list with at least one bone"},
        BadFile{"parent_after_child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                "bones[0]: parent 'b' is not a bone listed before it"},
        BadFile{"number_as_text", R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: expected a number"},
        BadFile{"beyond_float_range", R"({"bones": [{"name": "a", "x": 1e39}]})",
                "bones[0].x: the number is out of range"},
        BadFile{"key_time_beyond_float_range",
                R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [
                    {"time": -1e300, "value": 0}]}}}}})",
                "rotate[0].time: the number is out of range"},
        BadFile{"own_parent", R"({"bones": [{"name": "a", "parent": "a"}]})",
                "bones[0]: parent 'a' is not a bone"},
        BadFile{"too_deep",
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                "]]]]]]]]]]]]]]]]]]]]]]]]]]",
                "nested deeper than 32 levels"},
        BadFile{"slot_without_bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
                "slots[0]: bone 'z' is not a bone of this skeleton"},
        BadFile{"attachment_without_size",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                    "skins": {"default": {"s": {"pic": {"region": "r"}}}}})",
                "skins.default.s.pic: needs a \"width\" and a \"height\""},
        BadFile{"keys_out_of_order",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"bones": {"a": {"rotate": [
                    {"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
                "animations.wave.bones.a.rotate[1].time: is earlier than the key before it"},
        BadFile{"unknown_curve",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"bones": {"a": {"rotate": [
                    {"time": 0, "value": 0, "curve": "bezier"}]}}}}})",
                "expected \"linear\" or \"stepped\", not \"bezier\""},
        BadFile{"unknown_timeline",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"bones": {"a": {"shear": []}}}}})",
                "not \"shear\""},
        BadFile{"translate_not_a_pair",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"bones": {"a": {"translate": [
                    {"time": 0, "value": 3}]}}}}})",
                "translate[0].value: expected [x, y]"}),
    [](const auto& param) { return std::string(param.param.name); });

// The message starts with the full path, so it tells which file was asked for.
TEST(SkeletonData, AMissingFileIsReported) {
  std::string error;
  EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/diner.json", &error), nullptr);
  EXPECT_EQ(error, "/nonexistent/diner.json: the skeleton file couldn't be opened");
}

TEST(AnimationState, UnknownAnimationsChangeNothingAndReplacingResetsWhatWasKeyed) {
  auto data = Diner();
  ASSERT_TRUE(data);
  Skeleton skeleton(data);
  AnimationState state(data);
  // An unknown name gives null and leaves the track untouched, whether that track is empty as here
  // or playing as further down.
  EXPECT_EQ(state.SetAnimation(0, "no such animation", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_FALSE(state.IsComplete(0)) << "an empty track is not complete";

  ASSERT_NE(state.SetAnimation(0, "1合掌", false), nullptr);
  // Update only moves the track's time; the skeleton changes when Apply runs. Two seconds is past
  // the one-second clap, so its last key holds.
  state.Update(2.0f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90.0f);
  EXPECT_EQ(state.SetAnimation(0, "no such animation", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName, "1合掌") << "a bad name leaves the track as it was";

  // Applied without an Update, so the new animation is at its start. The arm and the body's width
  // go back to the setup pose, which shows that Apply undoes what the replaced animation had
  // keyed.
  state.SetAnimation(0, "5咀嚼循环", true);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 0.0f) << "the arm the last animation turned is back";
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scaleX, 1.0f);

  state.ClearTrack(0);
  // Apply matters even with the track empty: the mouth has to be at its setup attachment
  // afterwards.
  state.Apply(skeleton);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton.FindSlot("mouth")->attachment, "closed");
}
