/*
 * Samples keyed timelines at a time and writes the result into a skeleton's local pose. A binary
 * search finds the key in force, which is then blended with the next one or held. Apply changes
 * local values only, so world transforms have to be recomputed afterwards. ResetKeyed undoes Apply
 * for the same bones and slots.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 when `time` is before the first key.
template <class T>
int KeyBefore(const std::vector<Key<T>>& keys, float time) {
  int lo = 0;
  int hi = static_cast<int>(keys.size()) - 1;
  if (keys.empty() || time < keys.front().time) return -1;
  while (lo < hi) {
    // Rounded up so that lo = mid always gains ground: with lo 0 and hi 1, rounding down would
    // give mid 0 and the loop could run forever.
    int mid = (lo + hi + 1) / 2;
    if (keys[static_cast<std::size_t>(mid)].time <= time) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// Needs at least one key, since front() is read when the time is before the first; Apply checks
// for empty lists before it samples.
template <class T, class Blend>
T SampleKeys(const std::vector<Key<T>>& keys, float time, Blend blend) {
  int i = KeyBefore(keys, time);
  if (i < 0) return keys.front().value;
  const Key<T>& a = keys[static_cast<std::size_t>(i)];
  if (static_cast<std::size_t>(i) + 1 >= keys.size() || a.curve == CurveType::Stepped) return a.value;
  const Key<T>& b = keys[static_cast<std::size_t>(i) + 1];
  float span = b.time - a.time;
  // Share of the way from a to b: keys at 1 s and 3 s give 0.25 at 1.5 s. The check keeps a zero
  // span from being divided by.
  float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return blend(a.value, b.value, t);
}

}  // namespace

float Animation::Sample(const std::vector<Key<float>>& keys, float time) {
  return SampleKeys(keys, time, [](float a, float b, float t) { return Lerp(a, b, t); });
}

Vector2 Animation::Sample(const std::vector<Key<Vector2>>& keys, float time) {
  return SampleKeys(keys, time, [](Vector2 a, Vector2 b, float t) {
    return Vector2{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
  });
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : this->bones) {
    Skeleton::Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
    const SkeletonData::Bone& setup = *bone.data;
    // Built from the setup value and not from the current pose, so applying again each frame does
    // not add up.
    if (!tl.rotate.empty()) bone.rotation = setup.rotation + Sample(tl.rotate, time);
    if (!tl.translate.empty()) {
      Vector2 d = Sample(tl.translate, time);
      bone.x = setup.x + d.x;
      bone.y = setup.y + d.y;
    }
    if (!tl.scale.empty()) {
      Vector2 s = Sample(tl.scale, time);
      bone.scaleX = setup.scaleX * s.x;
      bone.scaleY = setup.scaleY * s.y;
    }
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : this->slots) {
    Skeleton::Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
    // Names cannot be blended, so the last key reached counts. Before the first key the slot shows
    // its setup attachment, where Sample would already give the first key's value.
    int i = KeyBefore(tl.attachment, time);
    if (i < 0) {
      slot.attachment = slot.data->attachment;
    } else {
      const auto& value = tl.attachment[static_cast<std::size_t>(i)].value;
      slot.attachment = value ? *value : std::string();
    }
  }
}

void Animation::ResetKeyed(Skeleton& skeleton) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : this->bones) {
    Skeleton::Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
    const SkeletonData::Bone& setup = *bone.data;
    // Kinds without keys are left alone, as in Apply, so a pose set by other means survives there.
    if (!tl.rotate.empty()) bone.rotation = setup.rotation;
    if (!tl.translate.empty()) {
      bone.x = setup.x;
      bone.y = setup.y;
    }
    if (!tl.scale.empty()) {
      bone.scaleX = setup.scaleX;
      bone.scaleY = setup.scaleY;
    }
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : this->slots) {
    Skeleton::Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
    slot.attachment = slot.data->attachment;
  }
}

}  // namespace engine
