#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIEvent.h"
#include "food/Stack_Tree.h"

namespace engine {
class ParticleBurst;
class Rigidbody2D;
class Task;
}  // namespace engine

// The bowl of rice: drops grains one per frame into the bowl, lets the physics settle them,
// freezes them and files them by height in `Rice_stack_tree`; every bite then takes the top grain.
// A second set of grains, copies of those inside the capture box, is drawn shifted right and down
// as the pile's shadow and thins out over the last bites.
//
// A bowl made from a baked layout starts Ready: its grains frozen, both trees filled and
// `Shadow_count` set, with no grain list (a copy of a completed spawn).
class Rice_Spanw_Machine : public engine::Component {
 public:
  enum class State { Empty, Dropping, Settling, Ready };

  int Rice_Count = 0;                                // grains one spawn drops
  engine::Ref<engine::GameObject> Spawn_rice_point;  // where grains are dropped
  engine::Vector2 Scale_range{1.0f, 1.0f};           // smallest (x) and largest (y) grain scale factor
  engine::Vector3 Rice_scale{1.0f, 1.0f, 1.0f};      // the grain template's local scale, taken at each spawn
  float stabilize_time = 0.0f;                       // seconds of scaled time to settle after the last drop
  engine::Prefab Rice_Prefab;                        // one grain: a dynamic body on the "rice" layer
  engine::Prefab Rice_shadow_Prefab;                 // one shadow copy (a body with no collider)
  engine::Ref<engine::GameObject> Rice_Contain;      // parent of the grains
  engine::Ref<engine::GameObject> Rice_shadow_Contain;  // parent of the shadow copies
  engine::Prefab Rice_Vxf;                              // the eating effect (a particle burst)
  // The grains of the current spawn in drop order; absent on a bowl made from a baked layout.
  std::optional<std::vector<engine::Ref<engine::Rigidbody2D>>> All_Rice_List;
  Stack_Tree Rice_stack_tree;
  Stack_Tree Rice_shadow_tree;
  engine::Vector2 shadow_size{};   // width and height of the shadow capture box
  engine::Vector3 shadow_point{};  // centre of the capture box, relative to the spawner
  int Shadow_count = 0;            // shadow copies the last spawn made
  engine::UIEvent<> Complite_Rice_Spawn_action;

  // Where the shadow sits relative to the pile once it is built, world units.
  static constexpr engine::Vector3 kShadowOffset{0.15f, -0.25f, 0.0f};
  // Grains are dropped within this distance either side of the spawn point, world units.
  static constexpr float kDropSpread = 0.1f;

  void Spawn_All_Rice();
  engine::Task Spawn_Rice_Coroutine();
  void Spwan_Single_Rice();
  void Complite_Spawn();
  void Spawn_Rice_Shadow();
  void Eat_Rice();
  // Shows the eating effect at `spwan_point`: a burst of an earlier bite that has played out is
  // thrown again from there; only when all are still flying is another built from `Rice_Vxf`.
  void Spwan_Vxf_Action(engine::Vector3 spwan_point);
  void Clear_Rice();

  // Empty, Dropping, Settling or Ready; a bowl made Ready by a baked layout reports Ready.
  State state() const { return state_; }
  // A baked bowl: marks it Ready without a spawn (its trees were filled by the builder).
  void MarkReady() { state_ = State::Ready; }

  void Inspect(engine::Inspector& inspector) const override;

 private:
  State state_ = State::Empty;
  std::vector<engine::Ref<engine::ParticleBurst>> bursts_;  // eating effects built so far, kept for reuse
};

const char* RiceStateName(Rice_Spanw_Machine::State state);
