#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Skeleton;

// How a key moves on to the next one.
enum class CurveType {
  Linear,   // straight blend from this key's value to the next one's
  Stepped,  // this key's value holds until the next key
};

template <class T>
struct Key {
  float time = 0.0f;  // seconds from the start of the animation
  T value{};
  CurveType curve = CurveType::Linear;
};

// Timelines of one bone. Rotation keys add degrees to the setup rotation, translation keys add
// to the setup position, scale keys multiply the setup scale. A bone without keys of a kind
// keeps that part of its pose.
struct BoneTimeline {
  int bone = 0;
  std::vector<Key<float>> rotate;
  std::vector<Key<Vector2>> translate;
  std::vector<Key<Vector2>> scale;
};

// Which attachment a slot shows; an empty value hides the slot.
struct SlotTimeline {
  int slot = 0;
  std::vector<Key<std::optional<std::string>>> attachment;
};

// A named animation of a skeleton: timelines sampled at a time.
class Animation {
 public:
  std::string name;
  float duration = 0.0f;  // seconds
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;

  // Poses the bones and slots this animation keys as they are `time` seconds in.
  void Apply(Skeleton& skeleton, float time) const;
  // Puts what this animation keys back to the setup pose.
  void ResetKeyed(Skeleton& skeleton) const;

  // Value of a timeline at `time`: the first key's before it, the last key's after it.
  static float Sample(const std::vector<Key<float>>& keys, float time);
  static Vector2 Sample(const std::vector<Key<Vector2>>& keys, float time);
};

}  // namespace engine
