#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "session/refresh_type.h"

class Refresh_Table;

// Puts the level's side dish on the rice: one dish per kind of `Test_Refresh_list`, each with the
// table's piece count, dropped from above the bowl to fall onto the pile.
class Refresh_Spawn_Machine : public engine::Component {
 public:
  const Refresh_Table* refresh_table = nullptr;
  std::vector<refresh_type> Test_Refresh_list;
  engine::Vector3 Spawn_Point{};  // relative to the spawner; dishes appear one unit above it
  engine::Vector2 Spawn_Size{};   // the spawn box as the scene shows it
  engine::Prefab Refresh_Prefab;  // the dish; set by the diner to the level's dish just before a spawn

  // One kind; the rice height is not used and `Spawn_Point` stays as designed.
  void Inite_Refresh_Machine(refresh_type refresh_type, float rice_height);
  // Several kinds; the dishes appear `rice_height` + 0.4 above the spawner.
  void Inite_Refresh_Machine(const std::vector<refresh_type>& refresh_list, float rice_height);
  void Spawn_Refreshment();
  // The spawner's world position + `Spawn_Point` + one unit up (no randomness).
  engine::Vector3 Get_Random_Point() const;

  void Inspect(engine::Inspector& inspector) const override;
};
