#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One posable instance of a SkeletonData: each bone's local pose and its transform into
// skeleton space, each slot's shown attachment and colour, and the current skin.
class Skeleton {
 public:
  struct Bone {
    const SkeletonData::Bone* data = nullptr;
    int index = 0;
    int parent = -1;
    // Local pose, relative to the parent bone.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Bone space to skeleton space, as of the last UpdateWorldTransform.
    Affine2D world;

    Vector2 worldPosition() const { return {world.tx, world.ty}; }
    const std::string& name() const { return data->name; }
  };
  struct Slot {
    const SkeletonData::Slot* data = nullptr;
    int index = 0;
    int bone = 0;
    std::string attachment;  // name of the shown attachment; empty: nothing
    Color color = Color::White();

    const std::string& name() const { return data->name; }
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Every slot shows its setup attachment (looked up in the current skin) and colour again.
  void SetSlotsToSetupPose();

  // Switches skin; attachments are looked up in it first, then in "default". An unknown name
  // writes a warning and keeps the current skin. Slots keep the attachment names they show, so
  // a slot shows the new skin's picture of the same name: call SetSlotsToSetupPose to start
  // from the setup attachments.
  bool SetSkin(std::string_view skinName);
  const std::string& skinName() const { return skin_->name; }

  // The attachment of that name for the slot in the current skin, else in "default".
  const SkeletonData::Attachment* GetAttachment(int slot, std::string_view attachmentName) const;
  const SkeletonData::Attachment* CurrentAttachment(int slot) const;

  // Recomputes every bone's skeleton-space transform from the local poses, parents first.
  void UpdateWorldTransform();
  // Sets a bone's local position so that its origin lands on `skeletonPoint`, given its
  // parent's current world transform. Its children follow at the next UpdateWorldTransform.
  void SetBoneWorldPosition(Bone& bone, Vector2 skeletonPoint);

 private:
  std::shared_ptr<const SkeletonData> data_;
  const SkeletonData::Skin* skin_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace engine
