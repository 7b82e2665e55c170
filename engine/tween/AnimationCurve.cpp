/*
 * Interpolates between keys held in strictly rising time order. Keys enter only through the
 * constructor and AddKey, and both turn away a time already taken, so the divisions by the gap
 * between two keys never meet zero; MoveKey puts its key back through AddKey for the same reason.
 * An index is a position in that order, so adding, moving or removing a key can shift the others.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (const Keyframe& k : keys) {
    // Times 2, 0, 2 sort to 0, 2, 2. The stable sort leaves the 2 given first in front, so the
    // later one is dropped here.
    if (keys_.empty() || keys_.back().time != k.time) keys_.push_back(k);
  }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v1, 0.0f, 0.0f}});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v1, 0.0f, 0.0f}});
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key after `time`; the segment runs from the key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // An infinite tangent would turn the sum below into infinity or NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  // Cubic Hermite basis; tangents are per unit of time, so they scale with the segment length.
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Keys (2, 0) and (6, 8) with flat tangents, read at time 3: s is 0.25, h01 is 0.15625 and the
  // value is 1.25.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::IndexOfTime(float time) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].time == time) return static_cast<int>(i);
  }
  return -1;
}

int AnimationCurve::AddKey(Keyframe key) {
  if (IndexOfTime(key.time) >= 0) return -1;
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  int index = static_cast<int>(at - keys_.begin());
  // The index is worked out before this, because inserting invalidates `at`.
  keys_.insert(at, key);
  return index;
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key{time, value, 0.0f, 0.0f};
  int index = AddKey(key);
  if (index < 0) return index;
  // Smooth through the new key: the slope of the line between its neighbours.
  auto at = static_cast<std::size_t>(index);
  if (at > 0 && at + 1 < keys_.size()) {
    const Keyframe& before = keys_[at - 1];
    const Keyframe& after = keys_[at + 1];
    // Neighbours (0, 0) and (4, 2) give 0.5, whatever the new key's own value.
    float slope = (after.value - before.value) / (after.time - before.time);
    keys_[at].inTangent = slope;
    keys_[at].outTangent = slope;
  }
  return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= length()) return -1;
  int other = IndexOfTime(key.time);
  if (other >= 0 && other != index) return index;
  // Erased first, or AddKey would refuse a key that keeps its time. The check above made sure no
  // other key holds the new time, so the moved key is not lost.
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
