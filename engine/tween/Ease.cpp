/*
 * Turns linear progress into eased progress with one closed formula per ease, and gives each ease
 * a printable name.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"  // kPi

namespace engine {

float EaseValue(Ease ease, float t) {
  // The ends are exact, so a finished tween lands precisely on its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two mirrored parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
  }
  return "?";
}

}  // namespace engine
