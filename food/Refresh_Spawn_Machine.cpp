/*
 * Holds the kinds of side dish to serve and creates a dish object for each. One of the
 * Inite_Refresh_Machine overloads sets the kinds first; Spawn_Refreshment then looks up each piece
 * count and passes it to the new dish's Refreshment.
 */
#include "food/Refresh_Spawn_Machine.h"

#include <string>

#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "food/Refresh_Table.h"
#include "food/Refreshment.h"

void Refresh_Spawn_Machine::Inite_Refresh_Machine(refresh_type refresh_type, float /*rice_height*/) {
  Test_Refresh_list = {refresh_type};
}

void Refresh_Spawn_Machine::Inite_Refresh_Machine(const std::vector<refresh_type>& refresh_list,
                                                  float rice_height) {
  // Get_Random_Point adds one more unit: a rice height of 1.2 gives 1.6 here and a dish 2.6 above
  // the spawner.
  Spawn_Point = {0.0f, rice_height + 0.4f, 0.0f};
  Test_Refresh_list = refresh_list;
}

void Refresh_Spawn_Machine::Spawn_Refreshment() {
  if (!Refresh_Prefab.build) return;
  for (refresh_type kind : Test_Refresh_list) {
    const Refresh_Data* row = refresh_table != nullptr ? refresh_table->Find(kind) : nullptr;
    // A kind without a row, or a missing table, still yields a dish, but with 0 pieces, which
    // Refreshment::Eat_Action refuses to eat.
    int count = row != nullptr ? row->Eat_Count : 0;
    engine::GameObject& dish = engine::Instantiate(Refresh_Prefab, nullptr, Get_Random_Point());
    if (auto* refreshment = dish.GetComponent<Refreshment>()) refreshment->Inite_Refresh(kind, count);
  }
}

engine::Vector3 Refresh_Spawn_Machine::Get_Random_Point() const {
  return transform().position() + Spawn_Point + engine::Vector3{0.0f, 1.0f, 0.0f};
}

void Refresh_Spawn_Machine::Inspect(engine::Inspector& inspector) const {
  nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
  // The enum value indexes the name table, so the two must keep the same order.
  for (refresh_type kind : Test_Refresh_list)
    kinds.push_back(std::string(kRefreshTypeNames[static_cast<int>(kind)]));
  inspector("refresh_table", refresh_table != nullptr ? refresh_table->refresh_List.size() : 0u);
  inspector("Test_Refresh_list", kinds);
  inspector("Spawn_Point", Spawn_Point);
  inspector("Spawn_Size", Spawn_Size);
  inspector("Refresh_Prefab", Refresh_Prefab.name);
}
