/*
 * Holds a pose that can change over skeleton data that is shared and constant. Bones and slots are
 * copied into arrays with the same indices as the data, and each keeps a pointer to its setup
 * record. Posing writes local values; UpdateWorldTransform then has to run before the world
 * transforms match them. Slots store attachment names, which are looked up through the current
 * skin whenever they are asked for.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

// The skin pointer is taken from data_, which works because data_ is declared, and so initialized,
// before skin_. Sharing ownership of the data keeps the skin and setup pointers valid.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), skin_(&data_->defaultSkin()) {
  bones_.resize(data_->bones.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].index = static_cast<int>(i);
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &data_->slots[i];
    slots_[i].index = static_cast<int>(i);
    slots_[i].bone = data_->slots[i].bone;
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
  // A negative index means no such name and becomes null.
  int i = data_->FindBone(name);
  return i >= 0 ? &bones_[static_cast<std::size_t>(i)] : nullptr;
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlot(name);
  return i >= 0 ? &slots_[static_cast<std::size_t>(i)] : nullptr;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.attachment = s.data->attachment;
    s.color = s.data->color;
  }
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const SkeletonData::Skin* skin = data_->FindSkin(skinName);
  if (skin == nullptr) {
    LogWarning("Skeleton '" + data_->name + "' has no skin named '" + std::string(skinName) + "'");
    return false;
  }
  skin_ = skin;
  return true;
}

const SkeletonData::Attachment* Skeleton::GetAttachment(int slot, std::string_view attachmentName) const {
  if (attachmentName.empty()) return nullptr;
  // A skin needs to hold only what differs from the default one; the rest is found there.
  if (const auto* a = skin_->Find(slot, attachmentName)) return a;
  return data_->defaultSkin().Find(slot, attachmentName);
}

const SkeletonData::Attachment* Skeleton::CurrentAttachment(int slot) const {
  return GetAttachment(slot, slots_[static_cast<std::size_t>(slot)].attachment);
}

void Skeleton::UpdateWorldTransform() {
  for (Bone& b : bones_) {
    Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    // One pass is enough only if parents stand before their children in the array; a child placed
    // earlier would use its parent's transform from the previous update.
    b.world = b.parent >= 0 ? bones_[static_cast<std::size_t>(b.parent)].world * local : local;
  }
}

void Skeleton::SetBoneWorldPosition(Bone& bone, Vector2 skeletonPoint) {
  Vector2 local = skeletonPoint;
  if (bone.parent >= 0)
    local = bones_[static_cast<std::size_t>(bone.parent)].world.Inverse().Apply(skeletonPoint);
  bone.x = local.x;
  bone.y = local.y;
  Affine2D parent = bone.parent >= 0 ? bones_[static_cast<std::size_t>(bone.parent)].world : Affine2D{};
  // The bone's own transform is refreshed at once, so placing a child of it next already works
  // from the new position.
  bone.world = parent * Affine2D::TRS({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
}

}  // namespace engine
