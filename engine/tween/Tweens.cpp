/*
 * Builds the ready-made animations and hands them to the current engine's TweenSystem. Most
 * describe themselves by a getter, a setter and a mixing function, which LerpActions turns into
 * `begin` and `apply`; PunchScale writes its own pair. Start creates and registers the tween, and
 * the target passed to it is what guards the plain pointers held by the lambdas. Control by target
 * looks the system up on each call and answers 0 or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

// A value read at the start and eased towards `to` through `get` and `set`.
template <class T, class Get, class Set, class Mix>
TweenActions LerpActions(Get get, Set set, T to, Mix mix) {
  // Shared because two separate closures use it: `begin` stores the start value and `apply` reads
  // it on every later frame.
  auto from = std::make_shared<T>();
  return {[get, from] { *from = get(); },
          [set, from, to, mix](float eased, float) { set(mix(*from, to, eased)); }};
}

// Offset of a punch at progress t (0..1), as a fraction of the punch: a swing that decays
// linearly to nothing, positive swings full, negative ones scaled by the elasticity.
float PunchWave(float t, float swings, float elasticity) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // One swing is half a sine period, so 2 swings make one move out and one back. With an
  // elasticity of 0.5, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75 gives -0.5 * 0.25 = -0.125.
  float wave = std::sin(kPi * swings * t);
  if (wave < 0.0f) wave *= elasticity;
  return wave * (1.0f - t);
}

}  // namespace

TweenHandle Tweens::Start(const Object& target, float duration, TweenActions actions, Ease ease) {
  TweenSystem* system = TweenSystem::Current();
  // The empty handle accepts the caller's whole chain of setters and ignores it.
  if (system == nullptr) return {};
  // The frame number lets Advance skip the frame in which the tween was made.
  auto tween =
      std::make_shared<Tween>(target, duration, std::move(actions), Engine::Get().timeline().frameCount());
  tween->SetEase(ease);
  return system->Add(std::move(tween));
}

TweenHandle Tweens::Move(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  // The game object is the target, not the Transform, so moves and scales of one object are all
  // found by the same Kill, Pause or Play.
  return Start(transform.gameObject(), duration,
               LerpActions<Vector3>([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to,
                                    [](Vector3 a, Vector3 b, float e) { return Lerp(a, b, e); }));
}

TweenHandle Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Start(
      transform.gameObject(), duration,
      LerpActions<Vector3>([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, to,
                           [](Vector3 a, Vector3 b, float e) { return Lerp(a, b, e); }));
}

TweenHandle Tweens::AnchoredMove(GameObject& element, Vector2 to, float duration) {
  if (element.rectTransform() == nullptr) {
    LogWarning("Tweens::AnchoredMove: '" + element.Path() + "' has no RectTransform; nothing moves.");
    return {};
  }
  GameObject* o = &element;
  // Read through the object each time: the RectTransform belongs to it.
  return Start(
      element, duration,
      LerpActions<Vector2>(
          [o] { return o->rectTransform() != nullptr ? o->rectTransform()->anchoredPosition : Vector2{}; },
          [o](Vector2 p) {
            // The RectTransform can be missing by the time of the write, in which case the frame's
            // value is dropped.
            if (RectTransform* r = o->rectTransform()) r->anchoredPosition = p;
          },
          to, Lerp2));
}

TweenHandle Tweens::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector3{to, to, to}, duration);
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Start(transform.gameObject(), duration,
               LerpActions<Vector3>([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                    to, [](Vector3 a, Vector3 b, float e) { return Lerp(a, b, e); }));
}

TweenHandle Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
  Transform* t = &transform;
  auto rest = std::make_shared<Vector3>();
  // Whole swings only, at least one out and one back, so the wave is at rest when time is up.
  float swings = std::max(2.0f, std::round(static_cast<float>(vibrato) * duration));
  float elastic = Clamp01(elasticity);
  TweenActions actions{[t, rest] { *rest = t->localScale(); },
                       [t, rest, punch, swings, elastic](float eased, float progress) {
                         // Tests raw progress, not the eased one, so the resting scale returns
                         // exactly even under a curve that does not end at 1.
                         if (progress >= 1.0f) {
                           t->SetLocalScale(*rest);
                           return;
                         }
                         t->SetLocalScale(*rest + punch * PunchWave(eased, swings, elastic));
                       }};
  // PunchWave already has its own shape; another ease would stretch some swings and squeeze
  // others.
  return Start(transform.gameObject(), duration, std::move(actions), Ease::Linear);
}

TweenHandle Tweens::To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float duration) {
  // Only the owner's lifetime is watched, so whatever the getter and setter touch has to live at
  // least as long as the owner.
  return Start(owner, duration,
               LerpActions<float>(std::move(getter), std::move(setter), to,
                                  [](float a, float b, float e) { return Lerp(a, b, e); }));
}

TweenHandle Tweens::To(const Object& owner, float& value, float to, float duration) {
  // The address is kept until the tween ends, so `value` must not move or die before the owner
  // does; a member of the owner fits.
  float* v = &value;
  return To(
      owner, [v] { return *v; }, [v](float x) { *v = x; }, to, duration);
}

int Tweens::Kill(const Object& target, bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s != nullptr ? s->Kill(target, complete) : 0;
}

// Uses the game object because that is the target the Transform tweens were registered under. It
// therefore reaches every tween on that object, not just one kind.
int Tweens::Kill(const Transform& transform, bool complete) { return Kill(transform.gameObject(), complete); }

int Tweens::Pause(const Object& target) {
  TweenSystem* s = TweenSystem::Current();
  return s != nullptr ? s->Pause(target) : 0;
}

int Tweens::Pause(const Transform& transform) { return Pause(transform.gameObject()); }

int Tweens::Play(const Object& target) {
  TweenSystem* s = TweenSystem::Current();
  return s != nullptr ? s->Play(target) : 0;
}

int Tweens::Play(const Transform& transform) { return Play(transform.gameObject()); }

int Tweens::Complete(const Object& target) {
  TweenSystem* s = TweenSystem::Current();
  return s != nullptr ? s->Complete(target) : 0;
}

bool Tweens::IsTweening(const Object& target) {
  TweenSystem* s = TweenSystem::Current();
  return s != nullptr && s->IsTweening(target);
}

}  // namespace engine
