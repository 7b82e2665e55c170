#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"

namespace engine {

// A skeleton as authored: bones, slots, skins with their attachments, animations. Loaded once
// from our JSON format (docs/skeleton-format.md) and shared, read-only, by every skeleton that
// uses it. Lengths are skeleton units, angles degrees counter-clockwise.
class SkeletonData {
 public:
  struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
  };
  // A place to draw one attachment, on a bone. Slots draw in list order: later ones on top.
  struct Slot {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: nothing
    Color color = Color::White();
  };
  // A picture on a slot: a sprite region drawn as a rectangle in the bone's space.
  struct Attachment {
    std::string name;
    std::string region;  // sprite of the skeleton's atlas, else the resource path of a picture
    float x = 0.0f;      // centre, bone space
    float y = 0.0f;
    float rotation = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
  };
  // Attachments by slot and name. A named skin only holds what differs from "default".
  struct Skin {
    std::string name;
    std::vector<std::map<std::string, Attachment, std::less<>>> slots;  // index: slot

    const Attachment* Find(int slot, std::string_view attachmentName) const;
  };

  static constexpr const char* kDefaultSkin = "default";
  // Bounds on a file, far above what an artist makes; past them a file is refused.
  static constexpr std::size_t kMaxFileBytes = 16 << 20;
  static constexpr std::size_t kMaxBones = 1000;
  static constexpr std::size_t kMaxSlots = 1000;
  static constexpr std::size_t kMaxSkins = 64;
  static constexpr std::size_t kMaxAnimations = 1000;
  static constexpr std::size_t kMaxKeys = 10000;  // per timeline

  std::string name;
  // The sprite atlas ("Diner/Parts") whose sprites the regions name; empty: each region is the
  // resource path of a picture of its own.
  std::string atlas;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<Skin> skins;  // "default" first (present, possibly empty)
  std::vector<Animation> animations;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Skin& defaultSkin() const { return skins.front(); }
  const Animation* FindAnimation(std::string_view animationName) const;

  // Reads the JSON text; on failure returns null and puts one sentence naming the place of the
  // problem in `error` ("diner.json: bones[2]: parent 'torso' is not a bone listed before it").
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& sourceName,
                                                   std::string* error);
  static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string* error);
};

}  // namespace engine
