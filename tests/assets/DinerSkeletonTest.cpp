// The diner's skeleton as the play scene and the court use it: it loads, has the bones, skins,
// animations and height markers they name, every attachment is a sprite of its atlas, the eye-follow
// bones are free for the constraint, and the expressions are five different faces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(CARBCOURT_SOURCE_DIR) / "assets";
// Built from kAssets, so it must stay below it: constants of one file are initialised in the order
// they are written.
const std::string kDinerFile = (kAssets / "Diner/diner.json").string();

// These names are looked up exactly as spelled here, so renaming a skin in the skeleton file means
// changing it here too.
const std::vector<std::string> kSkins = {"表情/1轻松微笑", "表情/2逐渐焦灼", "表情/3神情厌世",
                                         "表情/4目光呆滞", "表情/5目光呆滞Plus"};
const std::vector<std::string> kAnimations = {"1合掌",
                                              "3_待机",
                                              "5咀嚼循环",
                                              "6闭嘴咀嚼_高顶了_眉毛",
                                              "6闭嘴咀嚼_高_下巴",
                                              "6闭嘴咀嚼_中_领开口底",
                                              "6闭嘴咀嚼_低_盘子中"};

// Reads the raw file, for checks on what is written in it and not on what the loader makes of it.
// A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json ReadJson() {
  std::ifstream in(kDinerFile);
  return nlohmann::json::parse(in);
}

}  // namespace

// Looks up each name in the loaded skeleton. For bones the direct parent counts as well: hand_L
// must hang under forearm_L itself, and being somewhere below arm_L is not enough.
TEST(DinerSkeleton, LoadsWithEveryNamedBoneSkinAndAnimation) {
  std::string error;
  auto data = engine::SkeletonData::LoadFile(kDinerFile, &error);
  ASSERT_NE(data, nullptr) << error;

  // bone -> the bone it must hang under (empty: any)
  const std::map<std::string, std::string> bones = {{"body", ""},
                                                    {"head", "body"},
                                                    {"jaw", "head"},
                                                    {"arm_L", "body"},
                                                    {"arm_R", "body"},
                                                    {"forearm_L", "arm_L"},
                                                    {"forearm_R", "arm_R"},
                                                    {"hand_L", "forearm_L"},
                                                    {"hand_R", "forearm_R"},
                                                    {"chopsticks", "hand_R"},
                                                    {"brow_L", "head"},
                                                    {"brow_R", "head"},
                                                    {"eye_L", "head"},
                                                    {"eye_R", "head"},
                                                    {"pupil_L", "eye_L"},
                                                    {"pupil_R", "eye_R"},
                                                    {"highlight_L", "pupil_L"},
                                                    {"highlight_R", "pupil_R"},
                                                    {"hight_1", ""},
                                                    {"hight_2", ""},
                                                    {"hight_3", ""},
                                                    {"hight_4", ""}};
  for (const auto& [bone, parent] : bones) {
    int index = data->FindBone(bone);
    EXPECT_GE(index, 0) << "no bone " << bone;
    // A missing bone has already been reported and has no valid index to go on with. Bones with an
    // empty parent, such as body, only have to exist.
    if (index < 0 || parent.empty()) continue;
    int p = data->bones[static_cast<std::size_t>(index)].parent;
    // The sign is tested first, so a bone without a parent fails the check and never indexes the
    // list with a negative number.
    EXPECT_TRUE(p >= 0 && data->bones[static_cast<std::size_t>(p)].name == parent)
        << bone << " must hang under " << parent;
  }
  for (const auto& skin : kSkins) EXPECT_NE(data->FindSkin(skin), nullptr) << "no skin " << skin;
  for (const auto& animation : kAnimations) {
    const auto* a = data->FindAnimation(animation);
    ASSERT_NE(a, nullptr) << "no animation " << animation;
  }
}

TEST(DinerSkeleton, HeightMarkersRunFromHighestToLowest) {
  std::string error;
  auto data = engine::SkeletonData::LoadFile(kDinerFile, &error);
  ASSERT_NE(data, nullptr) << error;
  // Starts far above any marker, so the first one passes and sets the bound for the second.
  float previous = 1e9f;
  for (const char* marker : {"hight_1", "hight_2", "hight_3", "hight_4"}) {
    int index = data->FindBone(marker);
    ASSERT_GE(index, 0) << marker;
    const auto& bone = data->bones[static_cast<std::size_t>(index)];
    // The heights can be compared only because the markers share one parent; under different
    // parents the same y could mean different places.
    EXPECT_EQ(bone.parent, data->FindBone("root")) << marker << " is measured from the root";
    // Strictly below: two markers at the same height fail as well.
    EXPECT_LT(bone.y, previous) << marker << " must lie below the marker before it";
    previous = bone.y;
  }
}

TEST(DinerSkeleton, EveryAttachmentIsASpriteOfTheDinersAtlas) {
  // Works on the raw file, since the skin, slot and attachment names are needed to say where a
  // sprite is missing.
  auto doc = ReadJson();
  ASSERT_EQ(doc.value("atlas", ""), "Diner/Parts") << "the diner draws from one atlas page";
  std::ifstream in(kAssets / "Diner/Parts.atlas.json");
  ASSERT_TRUE(in) << "no Diner/Parts.atlas.json (run tools/build_art.py)";
  auto atlas = nlohmann::json::parse(in);
  // A description without a page entry uses the picture of its own name, here Diner/Parts.png.
  ASSERT_TRUE(fs::is_regular_file(kAssets / (atlas.value("page", "Diner/Parts") + ".png")));
  // Gathered first and reported together, so one run lists all the sprites that are missing.
  std::vector<std::string> missing;
  for (const auto& [skin, slots] : doc["skins"].items()) {
    for (const auto& [slot, attachments] : slots.items()) {
      for (const auto& [name, attachment] : attachments.items()) {
        // An attachment without a region of its own is drawn from the sprite that bears its name.
        std::string region = attachment.value("region", name);
        if (!atlas["sprites"].contains(region))
          missing.push_back(skin + " / " + slot + " / " + name + ": " + region);
      }
    }
  }
  std::string all;
  for (const auto& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "attachments without a sprite (run tools/build_art.py):" << all;
}

// Goes through all animations in the file, not just those in kAnimations, so a newly added one is
// covered too.
TEST(DinerSkeleton, NoAnimationKeysThePupilsSoTheEyesCanFollowATarget) {
  auto doc = ReadJson();
  for (const auto& [animation, content] : doc["animations"].items()) {
    // An animation that moves no bones can't key the pupils either.
    if (!content.contains("bones")) continue;
    for (const char* bone : {"pupil_L", "pupil_R", "highlight_L", "highlight_R"})
      EXPECT_FALSE(content["bones"].contains(bone)) << animation << " keys " << bone;
  }
}

// Compares the first and last key of each bone's lines. Keys in between may do as they like, and
// so may the key times, which are not looked at.
TEST(DinerSkeleton, LoopingAnimationsEndInThePoseTheyStartIn) {
  // Everything but the opening is played looping (bites too, while the taps keep coming).
  auto doc = ReadJson();
  for (const auto& animation : kAnimations) {
    if (animation == "1合掌") continue;
    // An animation without bones gives a null here, which has no items, so there is nothing to
    // compare and it passes.
    const auto& bones = doc["animations"][animation]["bones"];
    for (const auto& [bone, lines] : bones.items()) {
      for (const auto& [kind, keys] : lines.items()) {
        // front() and back() need at least one key. A line with a single key passes, being
        // compared with itself.
        ASSERT_FALSE(keys.empty());
        // The values are compared as written, with no tolerance: 0 against 0.0 counts as a jump,
        // though the numbers are equal.
        EXPECT_EQ(keys.front()["value"].dump(), keys.back()["value"].dump())
            << animation << ": " << bone << "." << kind << " jumps at the loop";
      }
    }
  }
}

TEST(DinerSkeleton, TheFiveExpressionsAreFiveDifferentFaces) {
  auto doc = ReadJson();
  std::map<std::string, std::string> faces;
  for (const auto& skin : kSkins) {
    // Must come before the lookup below, because operator[] on a missing name would add an empty
    // entry in place of failing.
    ASSERT_TRUE(doc["skins"].contains(skin)) << skin;
    const auto& content = doc["skins"][skin];
    // Each expression sets its own eyes and mouth.
    for (const char* slot : {"eye_white_L", "pupil_L", "mouth"})
      EXPECT_TRUE(content.contains(slot)) << skin << " leaves " << slot << " to the default";
    // The dump lists keys in sorted order, so two skins that differ only in the order of their
    // slots still give the same text and are caught.
    std::string face = content.dump();
    // Each face is held against those stored before it, so every pair is compared once: 0 + 1 + 2
    // + 3 + 4 = 10 comparisons for five skins. A difference in the data is enough here; how the
    // faces look when drawn is not tested.
    for (const auto& [other, seen] : faces) EXPECT_NE(face, seen) << skin << " looks the same as " << other;
    faces[skin] = face;
  }
}
