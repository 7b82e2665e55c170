/*
 * Holds a clip's keyed curves and samples them at a given time. Key builds each curve sorted and
 * without repeated times, which Evaluate's binary search and length's look at the last key both
 * rely on.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

float ClipCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last key, so neither `next` nor
  // the key before it can fall outside the list. With keys (0 s, 10) and (2 s, 20), time 0.5 gives
  // f = 0.25 and the value 12.5.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
  float f = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * f;
}

AnimationClip::AnimationClip(std::string clipName, bool looping) : name(std::move(clipName)), loop(looping) {}

AnimationClip& AnimationClip::Key(const std::string& path, AnimatedProperty property, float time,
                                  float value) {
  auto curve = std::find_if(curves_.begin(), curves_.end(),
                            [&](const ClipCurve& c) { return c.path == path && c.property == property; });
  if (curve == curves_.end()) {
    curves_.push_back({path, property, {}});
    // Adding the curve may have moved the vector's storage, so the iterator is taken again.
    curve = curves_.end() - 1;
  }
  auto& keys = curve->keys;
  auto at =
      std::lower_bound(keys.begin(), keys.end(), time, [](const ClipKey& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == time) {
    at->value = value;
  } else {
    keys.insert(at, {time, value});
  }
  return *this;
}

float AnimationClip::length() const {
  float end = 0.0f;
  for (const auto& c : curves_) {
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
  }
  return end;
}

}  // namespace engine
