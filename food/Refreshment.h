#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "session/refresh_type.h"

namespace engine {
class Rigidbody2D;
class Task;
}  // namespace engine
class Editor_refresh_modle;

// The side dish on the rice: a physical object that offers a number of pieces. Each piece hides
// one tile of the dish, punches its scale, plays a sound and for `XiaoCaiTime` seconds keeps rice
// bites from raising the carb load (then, with the diner's bun switch on, opens the 6-second
// steamed-bun window). It hangs still while the court is in session.
class Refreshment : public engine::Component {
 public:
  // Length of the steamed-bun window, seconds of scaled time.
  static constexpr float kBunWindowSeconds = 6.0f;
  // The punch on each piece: this much of the dish's world position, over this long.
  static constexpr float kPunchFactor = 0.1f;
  static constexpr float kPunchSeconds = 0.3f;

  refresh_type Type = refresh_type::老干妈;
  int Cur_Eat_Count = 0;  // pieces left
  engine::Ref<Editor_refresh_modle> refresh_editor;

  void Inite_Refresh(refresh_type type, int Count);
  // Eats one piece, if any is left.
  void Eat_Action();
  // Takes one piece off, then eats a further one (open to scene wiring; no game code calls it).
  void Cut_Eat_Count();

  int Max_Eat_Count() const { return Max_Eat_Count_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Task AfterPieceWait();
  engine::Task InXiaoCaiEffectTime_馒头();

  int Max_Eat_Count_ = 0;
  engine::Vector3 _inTransfoem{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Rigidbody2D> rigidbody2d;
};
