#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of an AnimationCurve: the value at a time, and the slopes (value per unit of time)
// with which the curve arrives at the key and leaves it. An infinite tangent makes the curve
// hold the previous key's value until the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A designer-drawn curve: keys sorted by time, joined by cubic Hermite segments shaped by the
// keys' tangents. Before the first key it holds the first value, after the last the last value.
// Used as a tween ease (progress mapped onto the keys' time span) and read directly by game code.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time. Of keys with the same time the first is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // An S-curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The curve's value at `time`. An empty curve reads 0.
  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  // Inserts a key in time order and returns its index, or -1 (and changes nothing) when a key
  // already sits at that time.
  int AddKey(Keyframe key);
  // The same with tangents that follow the neighbouring keys (flat at the curve's ends).
  int AddKey(float time, float value);
  // Replaces key `index` by `key`, which may move it past its neighbours; returns the key's new
  // index. When another key already sits at the new time nothing changes and `index` is returned.
  // An index out of range changes nothing and returns -1.
  int MoveKey(int index, Keyframe key);
  // Removes key `index`; an index out of range changes nothing.
  void RemoveKey(int index);

  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Time of the first and of the last key (0 for an empty curve).
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  int IndexOfTime(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
