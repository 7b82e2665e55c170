/*
 * Keeps a clock for each track and turns it into a pose. SetAnimation and ClearTrack only queue
 * the outgoing animation; the next Apply puts what it keyed back to the setup pose and then poses
 * the tracks in ascending order, so the highest track wins where two key the same thing. Update
 * moves the clocks and touches no skeleton.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

float TrackEntry::duration() const { return animation != nullptr ? animation->duration : 0.0f; }

float TrackEntry::animationTime() const {
  double d = duration();
  if (d <= 0.0) return 0.0f;
  // The tolerance makes a sum that falls just short of the end count as there: a looping animation
  // then wraps to its start, and one that does not loop stops at its duration. At 2.5 s, a looping
  // animation of 1 s is at about 0.5 s.
  double t = trackTime + kTimeTolerance;
  return static_cast<float>(loop ? std::fmod(t, d) : std::min(t, d));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  if (track < 0) {
    LogWarning("Animation tracks are numbered from 0 (asked for track " + std::to_string(track) + ")");
    return nullptr;
  }
  const Animation* animation = data_->FindAnimation(animationName);
  if (animation == nullptr) {
    LogWarning("Skeleton '" + data_->name + "' has no animation named '" + std::string(animationName) + "'");
    return nullptr;
  }
  auto index = static_cast<std::size_t>(track);
  // Tracks skipped over stay empty. Growing the vector may move its entries, so entry pointers
  // returned earlier must not be kept across this call.
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  if (tracks_[index]) toReset_.push_back(tracks_[index]->animation);
  TrackEntry entry;
  entry.animation = animation;
  entry.animationName = animation->name;
  entry.loop = loop;
  tracks_[index] = std::move(entry);
  return &*tracks_[index];
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  const auto& entry = tracks_[static_cast<std::size_t>(track)];
  return entry ? &*entry : nullptr;
}

bool AnimationState::IsComplete(int track) const {
  const TrackEntry* entry = GetCurrent(track);
  return entry != nullptr && entry->IsComplete();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  auto& entry = tracks_[static_cast<std::size_t>(track)];
  if (entry) toReset_.push_back(entry->animation);
  entry.reset();
}

void AnimationState::Update(float deltaSeconds) {
  float advance = deltaSeconds * timeScale_;
  for (auto& entry : tracks_) {
    if (entry) entry->trackTime += advance;
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Resets come before any posing; done later, they would wipe out what the playing tracks have
  // just set on the same bones and slots.
  for (const Animation* gone : toReset_) gone->ResetKeyed(skeleton);
  toReset_.clear();
  for (auto& entry : tracks_) {
    if (entry) entry->animation->Apply(skeleton, entry->animationTime());
  }
}

}  // namespace engine
