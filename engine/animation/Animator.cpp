/*
 * Turns the current state and its clip time into values on the animator's object and its children.
 * Play and Advance both set current_ and time_ first and then call ApplyPose, which samples each
 * curve and hands the value to SetProperty. OnEnable and OnDisable enter and remove the animator
 * in the AnimatorSystem, which calls Advance each frame.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

const std::string kNoState;

// Writes one property and leaves the rest alone: the vector cases read the whole vector, change
// one axis and write it back, so separate X and Y curves combine on one object.
void SetProperty(GameObject& o, AnimatedProperty property, float value) {
  Transform& t = o.transform();
  switch (property) {
    case AnimatedProperty::PositionX: {
      Vector3 p = t.localPosition();
      p.x = value;
      t.SetLocalPosition(p);
      break;
    }
    case AnimatedProperty::PositionY: {
      Vector3 p = t.localPosition();
      p.y = value;
      t.SetLocalPosition(p);
      break;
    }
    case AnimatedProperty::PositionZ: {
      Vector3 p = t.localPosition();
      p.z = value;
      t.SetLocalPosition(p);
      break;
    }
    case AnimatedProperty::AnchoredX:
      // On an object without a RectTransform the anchored curves have no effect.
      if (RectTransform* rt = o.rectTransform()) rt->anchoredPosition.x = value;
      break;
    case AnimatedProperty::AnchoredY:
      if (RectTransform* rt = o.rectTransform()) rt->anchoredPosition.y = value;
      break;
    case AnimatedProperty::ScaleX: {
      Vector3 s = t.localScale();
      s.x = value;
      t.SetLocalScale(s);
      break;
    }
    case AnimatedProperty::ScaleY: {
      Vector3 s = t.localScale();
      s.y = value;
      t.SetLocalScale(s);
      break;
    }
    case AnimatedProperty::Rotation: t.SetLocalRotation(value); break;
    case AnimatedProperty::Alpha:
      // Walked in place: a curve is applied every frame and must not build a list each time.
      for (const auto& c : o.components()) {
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) r->color.a = value;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = value;
      }
      break;
    case AnimatedProperty::Active: {
      bool active = value >= 0.5f;
      // The curve is sampled every frame, so SetActive is called only when the flag really
      // changes.
      if (o.activeSelf() != active) o.SetActive(active);
      break;
    }
  }
}

}  // namespace

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  // A known name gets its clip replaced in place. The indices of the states stay as they are, so
  // current_ still points to the same state.
  for (auto& s : states_) {
    if (s.name == name) {
      s.clip = std::move(clip);
      return;
    }
  }
  states_.push_back({std::move(name), std::move(clip)});
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  int index = -1;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == stateName) index = static_cast<int>(i);
  }
  if (index < 0) {
    LogWarning("Animator on " + gameObject().Path() + " has no state named \"" + stateName + "\"");
    return;
  }
  if (normalizedTime < 0.0f) {
    if (index == current_) return;
    normalizedTime = 0.0f;
  }
  current_ = index;
  const auto& clip = states_[static_cast<std::size_t>(index)].clip;
  // Half of a 2 s clip gives 1 s. A value above 1 is not cut here: the curves hold their last key,
  // and the next Advance wraps or clamps the time.
  time_ = clip != nullptr ? normalizedTime * clip->length() : 0.0f;
  ApplyPose();
}

const std::string& Animator::currentState() const {
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0.0f;
  const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
  // A state with no clip, or with one of no length, counts as fully played; this also keeps the
  // division below from dividing by zero.
  if (clip == nullptr || clip->length() <= 0.0f) return 1.0f;
  return time_ / clip->length();
}

bool Animator::isComplete() const {
  if (current_ < 0) return false;
  const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
  // Advance clamps a clip that does not loop to exactly its length, so the comparison becomes true
  // on the frame that reaches the end.
  return clip == nullptr || (!clip->loop && time_ >= clip->length());
}

void Animator::Advance(float seconds) {
  if (current_ < 0) {
    if (states_.empty()) return;
    current_ = 0;  // the entry state
    time_ = 0.0f;
  }
  const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
  if (clip == nullptr) return;
  float length = clip->length();
  time_ += seconds * speed;
  if (clip->loop && length > 0.0f) {
    // In a 2 s loop, 1.9 s plus 0.3 s wraps to 0.2 s. With a negative speed fmod keeps the sign,
    // so -0.3 s becomes 1.7 s by adding the length.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else {
    time_ = Clamp(time_, 0.0f, length);
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
  if (clip == nullptr) return;
  for (const ClipCurve& curve : clip->curves()) {
    // The path is looked up again for each pose, and a curve whose object is not found is skipped
    // while the others still apply.
    GameObject* target = curve.path.empty() ? &gameObject() : gameObject().FindChild(curve.path);
    if (target != nullptr) SetProperty(*target, curve.property, curve.Evaluate(time_));
  }
}

void Animator::OnEnable() {
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) {
    system->Add(*this);
  } else {
    LogWarning("Animator on " + gameObject().Path() + " stands still: the engine has no AnimatorSystem");
  }
}

void Animator::OnDisable() {
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Inspect(Inspector& inspector) const {
  inspector("state", currentState());
  inspector("normalizedTime", normalizedTime());
}

}  // namespace engine
