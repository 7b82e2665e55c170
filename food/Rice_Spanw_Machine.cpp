/*
 * Takes a bowl from spawn to last bite. Spawn_All_Rice starts a coroutine that drops the grains,
 * waits for them to settle, then has Complite_Spawn freeze them, file them in the grain heap and
 * build the shadow copies. Eat_Rice pops from the two heaps and Clear_Rice destroys what is left.
 * Eat_Rice does not look at `state_`: it does nothing during a spawn because the grain heap stays
 * empty until the grains are frozen.
 */
#include "food/Rice_Spanw_Machine.h"

#include "engine/core/Api.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"

const char* RiceStateName(Rice_Spanw_Machine::State state) {
  switch (state) {
    case Rice_Spanw_Machine::State::Empty: return "Empty";
    case Rice_Spanw_Machine::State::Dropping: return "Dropping";
    case Rice_Spanw_Machine::State::Settling: return "Settling";
    case Rice_Spanw_Machine::State::Ready: return "Ready";
  }
  // Reached only by a value outside the enum, since each state returns above.
  return "?";
}

void Rice_Spanw_Machine::Spawn_All_Rice() {
  // Grains of an earlier spawn that was not cleared stay in the bowl, outside every list.
  All_Rice_List.emplace();
  Rice_stack_tree = Stack_Tree();
  // The scale is read from a newly built template, not from a grain already scaled, so the random
  // factors do not pile up over repeated spawns. Without a prefab the previous scale stays.
  if (Rice_Prefab.build) Rice_scale = engine::BuildPrefab(Rice_Prefab)->transform().localScale();
  state_ = State::Dropping;
  StartCoroutine(Spawn_Rice_Coroutine());
}

engine::Task Rice_Spanw_Machine::Spawn_Rice_Coroutine() {
  // A count of 60 spreads the drops over 60 frames; a count of 0 goes straight on to settling.
  for (int i = 0; i < Rice_Count; ++i) {
    Spwan_Single_Rice();
    co_await engine::NextFrame();
  }
  state_ = State::Settling;
  co_await engine::Delay(stabilize_time);
  Complite_Spawn();
}

void Rice_Spanw_Machine::Spwan_Single_Rice() {
  if (!Rice_Prefab.build) return;
  engine::Vector3 at = Spawn_rice_point ? Spawn_rice_point->transform().position() : transform().position();
  at.x += engine::Random::Range(-kDropSpread, kDropSpread);
  engine::GameObject& grain = engine::Instantiate(Rice_Prefab, Rice_Contain.get(), at);
  // The factor multiplies all axes alike, so a grain keeps its proportions: a template scale of
  // 0.5 and a factor of 1.1 give 0.55.
  float factor = engine::Random::Range(Scale_range.x, Scale_range.y);
  grain.transform().SetLocalScale(Rice_scale * factor);
  // The list can be absent when this is called without Spawn_All_Rice, as on a baked bowl.
  if (!All_Rice_List) All_Rice_List.emplace();
  All_Rice_List->emplace_back(grain.GetComponent<engine::Rigidbody2D>());
}

void Rice_Spanw_Machine::Complite_Spawn() {
  if (All_Rice_List) {
    for (const auto& grain : *All_Rice_List) {
      // A grain destroyed while the pile settled leaves an empty handle in the list.
      if (!grain) continue;
      // Push compares world heights at once, so the body has to stop being dynamic first. The loop
      // never yields, so all grains are filed within one resume of the coroutine.
      grain->SetBodyType(engine::BodyType::Static);
      Rice_stack_tree.Push(grain.get());
    }
  }
  Spawn_Rice_Shadow();
  state_ = State::Ready;
  // Invoked last, so listeners find the state Ready and both heaps already filled.
  Complite_Rice_Spawn_action.Invoke();
}

void Rice_Spanw_Machine::Spawn_Rice_Shadow() {
  engine::Vector3 origin = transform().position();
  engine::Vector2 center{origin.x + shadow_point.x, origin.y + shadow_point.y};
  auto found =
      engine::Physics2D::OverlapBoxAll(center, shadow_size, 0.0f, engine::LayerMask::GetMask("rice"));
  // Zeroed while the copies go in and shifted only at the end, so one move offsets them all. Under
  // parents that neither turn nor scale, the copy of a grain at (1.0, 2.0) ends at (1.15, 1.75).
  if (Rice_shadow_Contain) Rice_shadow_Contain->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  for (engine::Collider2D* collider : found) {
    engine::Log("spanw");
    if (!Rice_shadow_Prefab.build) continue;
    const engine::Transform& source = collider->gameObject().transform();
    engine::GameObject& copy =
        engine::Instantiate(Rice_shadow_Prefab, Rice_shadow_Contain.get(), source.position());
    copy.transform().SetLocalScale(source.localScale());
    copy.transform().SetLocalRotation(source.rotation());
    // The shift below moves all copies by the same amount, so the heap order made here still holds
    // afterwards.
    Rice_shadow_tree.Push(copy.GetComponent<engine::Rigidbody2D>());
  }
  Shadow_count = static_cast<int>(found.size());
  if (Rice_shadow_Contain) Rice_shadow_Contain->transform().SetLocalPosition(kShadowOffset);
}

void Rice_Spanw_Machine::Eat_Rice() {
  // The empty slot at position 0 counts in the size, so 1 means no grains are left.
  if (Rice_stack_tree.Stack_point.size() <= 1) return;
  // Null here means the top entry's grain was destroyed elsewhere; the bite uses up that entry but
  // shows no effect.
  if (engine::Rigidbody2D* grain = Rice_stack_tree.Pop_rigi()) {
    Spwan_Vxf_Action(grain->transform().position());
    engine::Destroy(grain->gameObject());
  }
  // Over the last bites the shadow goes too, one copy per bite.
  if (Shadow_count >= 1 && static_cast<int>(Rice_stack_tree.Stack_point.size()) < Shadow_count) {
    // The compared size includes the empty slot: with a `Shadow_count` of 5, the first copy goes
    // at size 4, when 3 grains are left.
    if (engine::Rigidbody2D* shadow = Rice_shadow_tree.Pop_rigi()) engine::Destroy(shadow->gameObject());
  }
}

void Rice_Spanw_Machine::Spwan_Vxf_Action(engine::Vector3 spwan_point) {
  if (!Rice_Vxf.build) return;
  for (const auto& kept : bursts_) {
    if (!kept || !kept->done()) continue;
    kept->transform().SetPosition(spwan_point);
    kept->Replay();
    return;
  }
  std::erase_if(bursts_, [](const auto& kept) { return !kept; });  // gone with their scene
  engine::GameObject& effect = engine::Instantiate(Rice_Vxf, nullptr, spwan_point);
  if (auto* burst = effect.GetComponent<engine::ParticleBurst>()) {
    // A finished burst has to stay alive for the loop above to find it and replay it.
    burst->SetDestroyWhenDone(false);
    bursts_.emplace_back(burst);
  }
}

void Rice_Spanw_Machine::Clear_Rice() {
  if (All_Rice_List) {
    engine::Log("clear");
    for (const auto& grain : *All_Rice_List) {
      if (grain) engine::Destroy(grain->gameObject());
    }
    All_Rice_List->clear();
  }
  if (Rice_shadow_tree.Stack_point.size() > 1) Rice_shadow_tree.Clear();
  // A baked bowl has no grain list, so this call is what destroys its grains. `Shadow_count` keeps
  // its old value, which Eat_Rice does not reach while this heap is empty.
  Rice_stack_tree.Clear();
  state_ = State::Empty;
}

void Rice_Spanw_Machine::Inspect(engine::Inspector& inspector) const {
  inspector("Rice_Count", Rice_Count);
  inspector("Spawn_rice_point", Spawn_rice_point ? Spawn_rice_point->Path() : std::string());
  inspector("Scale_range", Scale_range);
  inspector("Rice_scale", Rice_scale);
  inspector("stabilize_time", stabilize_time);
  inspector("Rice_Prefab", Rice_Prefab.name);
  inspector("Rice_shadow_Prefab", Rice_shadow_Prefab.name);
  inspector("Rice_Contain", Rice_Contain ? Rice_Contain->Path() : std::string());
  inspector("Rice_shadow_Contain", Rice_shadow_Contain ? Rice_shadow_Contain->Path() : std::string());
  inspector("Rice_Vxf", Rice_Vxf.name);
  // Null tells an absent list apart from one that holds no grains.
  if (All_Rice_List) {
    inspector("All_Rice_List", All_Rice_List->size());
  } else {
    inspector("All_Rice_List", nullptr);
  }
  // The trees by how many bodies they hold (the empty slot not counted).
  inspector("Rice_stack_tree", Rice_stack_tree.size());
  inspector("Rice_shadow_tree", Rice_shadow_tree.size());
  inspector("shadow_size", shadow_size);
  inspector("shadow_point", shadow_point);
  inspector("Shadow_count", Shadow_count);
  inspector("Complite_Rice_Spawn_action", Complite_Rice_Spawn_action.listenerCount());
  inspector("state", std::string(RiceStateName(state_)));
}
