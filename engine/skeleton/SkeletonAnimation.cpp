/*
 * Turns skeleton data into a posed skeleton and then into a list of world-space quads. The
 * constructor builds the skeleton and its animation state and strikes the first pose. OnEnable and
 * OnDisable register the component with the module and decide whether quads are built. In Advance
 * the state poses the bones, constraints adjust them, and BuildQuads bakes the result through the
 * object's transform. The quads are a snapshot, so a later change of transform or sorting shows
 * only after the next rebuild.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonConstraint.h"
#include "engine/skeleton/SkeletonModule.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(SkeletonAnimationDef def) : def_(std::move(def)) {
  std::shared_ptr<const SkeletonData> data = def_.data;
  if (!data && !def_.dataPath.empty()) {
    std::string error;
    data = SkeletonData::LoadFile(def_.dataPath, &error);
    if (!data) LogError("SkeletonAnimation: " + error);
  } else if (!data) {
    LogError("SkeletonAnimation: no skeleton data was given");
  }
  if (!data) return;
  // The skeleton and the state are created together or not at all, which is why Advance tests only
  // `skeleton_` before it uses `state_`.
  skeleton_.emplace(data);
  state_.emplace(data);
  state_->SetTimeScale(def_.timeScale);
  if (!def_.skin.empty()) skeleton_->SetSkin(def_.skin);
  skeleton_->SetSlotsToSetupPose();
  if (!def_.animation.empty()) state_->SetAnimation(0, def_.animation, def_.loop);
  // No time has been added yet, so this poses the start of the animation. The world transforms are
  // then ready for callers that ask for bone positions before the first Advance.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

// Covers destruction while still registered. The module is looked up afresh because it may already
// be gone, and then there is nothing to leave.
SkeletonAnimation::~SkeletonAnimation() {
  if (!registered_) return;
  if (SkeletonModule* module = SkeletonModule::Find()) module->Unregister(*this);
}

void SkeletonAnimation::OnEnable() {
  shown_ = true;
  SkeletonModule* module = SkeletonModule::Find();
  if (module == nullptr) {
    LogError("SkeletonAnimation on '" + gameObject().Path() +
             "' won't animate: the engine has no SkeletonModule");
  } else {
    module->Register(*this);
    registered_ = true;
  }
  // Builds from the pose already held, so there is something to draw before the first Advance.
  // `shown_` has to be set by now, or BuildQuads would return with an empty list.
  BuildQuads();
}

void SkeletonAnimation::OnDisable() {
  shown_ = false;
  // Empties what quads() returns while the entries stay in `quads_` for reuse.
  quadCount_ = 0;
  if (!registered_) return;
  if (SkeletonModule* module = SkeletonModule::Find()) module->Unregister(*this);
  registered_ = false;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animationName, bool loop) {
  if (!state_) return false;
  return state_->SetAnimation(track, animationName, loop) != nullptr;
}

// The quads are rebuilt at once, but the animation isn't applied again and no constraint runs, so
// the bones stay where the last pose left them.
bool SkeletonAnimation::SetSkin(std::string_view skinName) {
  if (!skeleton_ || !skeleton_->SetSkin(skinName)) return false;
  skeleton_->SetSlotsToSetupPose();
  def_.skin = std::string(skinName);
  BuildQuads();
  return true;
}

void SkeletonAnimation::SetTimeScale(float scale) {
  // Stored even without a state, because timeScale() falls back to this value then.
  def_.timeScale = scale;
  if (state_) state_->SetTimeScale(scale);
}

// The right-hand factor applies first. With a positionScale of 0.01, the skeleton point (200, 0)
// becomes (2, 0) in the object's space, and the object's transform then places that in the world.
Affine2D SkeletonAnimation::SkeletonToWorldTransform() const {
  return transform().LocalToWorld() *
         Affine2D::TRS({0.0f, 0.0f}, 0.0f, {def_.positionScale, def_.positionScale});
}

Vector2 SkeletonAnimation::SkeletonToWorld(Vector2 skeletonPoint) const {
  return SkeletonToWorldTransform().Apply(skeletonPoint);
}

// Needs a positionScale and an object scale other than zero, since a flattened space has no
// inverse.
Vector2 SkeletonAnimation::WorldToSkeleton(Vector2 worldPoint) const {
  return SkeletonToWorldTransform().Inverse().Apply(worldPoint);
}

Vector2 SkeletonAnimation::BoneWorldPosition(const Skeleton::Bone& bone) const {
  return SkeletonToWorld(bone.worldPosition());
}

void SkeletonAnimation::SetBoneWorldPosition(Skeleton::Bone& bone, Vector2 worldPoint) {
  if (skeleton_) skeleton_->SetBoneWorldPosition(bone, WorldToSkeleton(worldPoint));
}

void SkeletonAnimation::AddConstraint(SkeletonConstraint& constraint) {
  for (const auto& c : constraints_) {
    // Compared by address, so adding a constraint twice keeps its first place in the running order
    // and it still runs once a frame.
    if (c.get() == &constraint) return;
  }
  constraints_.emplace_back(constraint);
}

void SkeletonAnimation::RemoveConstraint(SkeletonConstraint& constraint) {
  // Also sweeps out references whose constraint no longer exists. The others keep their order.
  std::erase_if(constraints_, [&](const Ref<SkeletonConstraint>& c) { return !c || c.get() == &constraint; });
}

void SkeletonAnimation::Advance(float deltaTime) {
  if (!skeleton_) return;
  state_->Update(deltaTime);
  state_->Apply(*skeleton_);
  // Constraints read the bones' world transforms, so these must match the new pose before the
  // first one runs.
  skeleton_->UpdateWorldTransform();
  if (!constraints_.empty()) {
    SkeletonConstraintContext context{*this, *skeleton_, deltaTime, def_.positionScale};
    // A constraint may disable itself or others while running: the frame runs a copy, kept
    // between frames (a nested advance finds it taken and makes its own).
    std::vector<Ref<SkeletonConstraint>> running = std::move(running_);
    // Copies into the storage kept from the last frame. A constraint added during the loop lands
    // in `constraints_` only and first runs on the next Advance.
    running.assign(constraints_.begin(), constraints_.end());
    for (auto& ref : running) {
      SkeletonConstraint* c = ref.get();
      // Checked just before each call, so a constraint that an earlier one disabled or destroyed
      // in this same frame is skipped.
      if (c != nullptr && c->isActiveAndEnabled()) c->UpdateConstraint(context);
    }
    running_ = std::move(running);
    // Carries the constraints' bone changes down to child bones before the quads are built.
    skeleton_->UpdateWorldTransform();
  }
  BuildQuads();
}

void SkeletonAnimation::BuildQuads() {
  quadCount_ = 0;
  if (!skeleton_ || !shown_) return;
  Affine2D toWorld = SkeletonToWorldTransform();
  const auto& slots = skeleton_->slots();
  for (const Skeleton::Slot& slot : slots) {
    const SkeletonData::Attachment* a = skeleton_->CurrentAttachment(slot.index);
    // A slot that shows nothing gives no quad, so a quad's index can differ from its slot's index;
    // `q.slot` keeps the link.
    if (a == nullptr) continue;
    Affine2D inBone = Affine2D::TRS({a->x, a->y}, a->rotation, {1.0f, 1.0f});
    // Read from right to left: attachment to bone, bone to skeleton, skeleton to world.
    Affine2D m = toWorld * skeleton_->bones()[static_cast<std::size_t>(slot.bone)].world * inBone;
    float hw = 0.5f * a->width;
    float hh = 0.5f * a->height;
    // Grows before the reference below is taken, since growth may move the entries. A reused entry
    // still holds an older frame's values, so a field not written here would carry over.
    if (quadCount_ == quads_.size()) quads_.emplace_back();
    SkeletonQuad& q = quads_[quadCount_++];
    q.region = a->region;
    // The corners go round the rectangle from (-hw, -hh). A 4 by 2 attachment gives (-2, -1), (2,
    // -1), (2, 1), (-2, 1) before the transform.
    q.corners = {m.Apply({-hw, -hh}), m.Apply({hw, -hh}), m.Apply({hw, hh}), m.Apply({-hw, hh})};
    // The two tints multiply per channel: a slot alpha of 0.5 under a component alpha of 0.5 draws
    // at 0.25.
    q.color = {slot.color.r * def_.color.r, slot.color.g * def_.color.g, slot.color.b * def_.color.b,
               slot.color.a * def_.color.a};
    q.sortingLayer = def_.sortingLayer;
    q.sortingOrder = def_.sortingOrder;
    q.slot = slot.index;
  }
}

void SkeletonAnimation::Inspect(Inspector& inspector) const {
  // Only track 0 is reported. With no entry there, the name is empty and both flags are false.
  const TrackEntry* current = state_ ? state_->GetCurrent(0) : nullptr;
  inspector("animation", current != nullptr ? current->animationName : std::string());
  inspector("loop", current != nullptr && current->loop);
  inspector("complete", current != nullptr && current->IsComplete());
  inspector("skin", skeleton_ ? skeleton_->skinName() : std::string());
  inspector("timeScale", timeScale());
  inspector("sortingLayer", def_.sortingLayer);
  inspector("sortingOrder", def_.sortingOrder);
}

}  // namespace engine
