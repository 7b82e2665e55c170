#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonQuad.h"

namespace engine {

class SkeletonConstraint;

struct SkeletonAnimationDef {
  // The skeleton: shared data, or a file to load when the component wakes.
  std::shared_ptr<const SkeletonData> data;
  std::string dataPath;
  std::string skin;       // empty: "default"
  std::string animation;  // played on track 0 from the start; empty: none
  bool loop = false;
  float timeScale = 1.0f;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  // World units per skeleton unit, before the object's own transform: the skeleton is drawn at
  // the object's position, turned and scaled with it.
  float positionScale = 1.0f;
  Color color = Color::White();
};

// A skeleton shown on its object: plays animations in scaled time, lets constraints move bones
// after the pose, and keeps the list of quads to draw. The engine's SkeletonModule advances
// every enabled one after LateUpdate. The data is loaded when the component is made; a skeleton
// that can't be loaded reports why once and stays empty: it plays and draws nothing.
class SkeletonAnimation : public Component {
 public:
  explicit SkeletonAnimation(SkeletonAnimationDef def = {});
  ~SkeletonAnimation() override;

  bool valid() const { return skeleton_.has_value(); }
  Skeleton* skeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
  const Skeleton* skeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }
  // Null while not valid.
  AnimationState* state() { return state_ ? &*state_ : nullptr; }
  const AnimationState* state() const { return state_ ? &*state_ : nullptr; }

  // Track-0 shortcuts; on an invalid skeleton they do nothing and report false.
  bool SetAnimation(std::string_view animationName, bool loop) {
    return SetAnimation(0, animationName, loop);
  }
  bool SetAnimation(int track, std::string_view animationName, bool loop);
  // The skin, then every slot back to its setup attachment.
  bool SetSkin(std::string_view skinName);
  float timeScale() const { return state_ ? state_->timeScale() : def_.timeScale; }
  void SetTimeScale(float scale);

  const std::string& sortingLayerName() const { return def_.sortingLayer; }
  void SetSortingLayerName(std::string layer) { def_.sortingLayer = std::move(layer); }
  int sortingOrder() const { return def_.sortingOrder; }
  void SetSortingOrder(int order) { def_.sortingOrder = order; }
  float positionScale() const { return def_.positionScale; }
  Color color() const { return def_.color; }

  // Between skeleton space and world space (position scale, then the object's transform).
  Vector2 SkeletonToWorld(Vector2 skeletonPoint) const;
  Vector2 WorldToSkeleton(Vector2 worldPoint) const;
  Vector2 BoneWorldPosition(const Skeleton::Bone& bone) const;
  // Moves a bone so its origin lands on a world point (see Skeleton::SetBoneWorldPosition).
  void SetBoneWorldPosition(Skeleton::Bone& bone, Vector2 worldPoint);

  // Attachments of the last pose in draw order, corners in world space; empty while disabled.
  std::span<const SkeletonQuad> quads() const { return {quads_.data(), quadCount_}; }

  // One frame: the animation advances by `deltaTime` scaled seconds (times the time scale) and
  // poses the skeleton, constraints run, world transforms and quads are recomputed.
  void Advance(float deltaTime);

  void Inspect(Inspector& inspector) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SkeletonConstraint;
  void AddConstraint(SkeletonConstraint& constraint);
  void RemoveConstraint(SkeletonConstraint& constraint);
  void BuildQuads();
  Affine2D SkeletonToWorldTransform() const;

  SkeletonAnimationDef def_;
  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
  std::vector<Ref<SkeletonConstraint>> constraints_;
  // The first quadCount_ are the pose's; the rest are kept so their strings are reused and a
  // frame of the same attachments allocates nothing.
  std::vector<SkeletonQuad> quads_;
  std::size_t quadCount_ = 0;
  std::vector<Ref<SkeletonConstraint>> running_;  // the constraints of the frame being run
  bool registered_ = false;
  bool shown_ = false;  // between OnEnable and OnDisable
};

}  // namespace engine
