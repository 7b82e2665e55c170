#pragma once

#include <string>
#include <vector>

namespace engine {

// What a clip can key on an object.
enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,  // local position, world units
  AnchoredX,
  AnchoredY,  // RectTransform anchored position, canvas units
  ScaleX,
  ScaleY,    // local scale
  Rotation,  // local z rotation, degrees
  Alpha,     // colour alpha of its sprite renderers and UI graphics
  Active,    // the object's active flag: on at 0.5 and above
};

struct ClipKey {
  float time = 0.0f;  // seconds from the clip's start
  float value = 0.0f;
};

// The keys of one property of one object. Values run straight from key to key and hold
// before the first and after the last; the active flag jumps at each key.
struct ClipCurve {
  std::string path;  // the object, relative to the animator's ("" for its own, "A/B" below)
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::vector<ClipKey> keys;  // in time order

  float Evaluate(float time) const;
};

// A small animation: keyed curves over a few objects.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, bool loop = false);

  std::string name;
  bool loop;

  // Adds a key, keeping each curve in time order (a key at an existing time replaces it).
  AnimationClip& Key(const std::string& path, AnimatedProperty property, float time, float value);
  // The time of the last key, seconds.
  float length() const;
  const std::vector<ClipCurve>& curves() const { return curves_; }

 private:
  std::vector<ClipCurve> curves_;
};

}  // namespace engine
