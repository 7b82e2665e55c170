#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class GameObject;
class Transform;

// Anything drawn with a colour: sprite renderers, images, texts, ... (a component with a public
// `Color color`).
template <class T>
concept ColorTweenable = std::derived_from<T, Object> && requires(T& c) {
  { c.color } -> std::same_as<Color&>;
};

// Starting tweens: each function makes one tween on the current engine's TweenSystem and returns
// its handle for further set-up. Durations are in seconds; start values are read when the tween
// starts (after its delay), so a value set right after making the tween is where it starts from.
// A tween ends silently when its target is destroyed.
//
// Targets, for Kill/Pause/Play by target: moves, scales and punches act on a GameObject's
// transform and are filed under the GameObject; fades under the coloured component; float
// tweens under the owner given.
class Tweens {
 public:
  // World position; the z of `to` is kept as given.
  static TweenHandle Move(Transform& transform, Vector3 to, float duration);
  static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
  // The UI element's anchored position (canvas units). An object without a RectTransform gets
  // no tween (an inactive handle), with a warning.
  static TweenHandle AnchoredMove(GameObject& element, Vector2 to, float duration);
  // The same scale on every axis.
  static TweenHandle Scale(Transform& transform, float to, float duration);
  static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
  // Pushes the local scale by `punch` and springs back to where it was, swinging to and fro:
  // `vibrato` swings per second (10 over 0.3 s: three), `elasticity` 0..1 how far each backward
  // swing goes past the rest scale compared with the forward ones. Ends exactly on the start
  // scale. Eases linearly unless told otherwise.
  static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  // The colour's alpha to `alpha`; red, green and blue are left alone.
  template <ColorTweenable T>
  static TweenHandle Fade(T& target, float alpha, float duration);
  // Any float: read through `getter`, written through `setter`, which may touch `owner` (the
  // tween ends silently once the owner is destroyed).
  static TweenHandle To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                        float to, float duration);
  // A float that lives in `owner` (a field of a component, say).
  static TweenHandle To(const Object& owner, float& value, float to, float duration);

  // The tweens filed under a target (see above); each returns how many it hit.
  static int Kill(const Object& target, bool complete = false);
  static int Kill(const Transform& transform, bool complete = false);
  static int Pause(const Object& target);
  static int Pause(const Transform& transform);
  static int Play(const Object& target);
  static int Play(const Transform& transform);
  static int Complete(const Object& target);
  static bool IsTweening(const Object& target);

  // Starts a tween of any kind on the current engine (the building block of the functions above).
  static TweenHandle Start(const Object& target, float duration, TweenActions actions,
                           Ease ease = Ease::OutQuad);
};

template <ColorTweenable T>
TweenHandle Tweens::Fade(T& target, float alpha, float duration) {
  auto from = std::make_shared<float>(0.0f);
  T* component = &target;
  return Start(
      target, duration,
      {[component, from] { *from = component->color.a; },
       [component, from, alpha](float eased, float) { component->color.a = Lerp(*from, alpha, eased); }});
}

}  // namespace engine
