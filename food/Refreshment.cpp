/*
 * Runs a side dish from its first piece to its last. Inite_Refresh sets the piece count, and
 * Eat_Action spends a piece, hides a tile and raises the diner's eating flag. Two chained tasks
 * then lower that flag and, if the diner's bun switch is on, open and close the bun window. Update
 * meanwhile holds the body still during a tribunal.
 */
#include "food/Refreshment.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Task.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "food/Editor_refresh_modle.h"
#include "food/SideDishDiner.h"
#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"

void Refreshment::Inite_Refresh(refresh_type type, int Count) {
  Type = type;
  Max_Eat_Count_ = Count;
  Cur_Eat_Count = Count;
}

void Refreshment::Awake() {
  rigidbody2d = gameObject().GetComponent<engine::Rigidbody2D>();
  _inTransfoem = transform().localScale();
}

// Taken again because the scale may have been changed since Awake; Eat_Action returns to this
// value.
void Refreshment::Start() { _inTransfoem = transform().localScale(); }

void Refreshment::Update() {
  if (!rigidbody2d) return;
  SideDishDiner* diner = SideDishDiner::Current();
  // With no diner present the dish counts as out of court and stays dynamic.
  bool court = diner != nullptr && diner->IsTribunal();
  rigidbody2d->SetBodyType(court ? engine::BodyType::Static : engine::BodyType::Dynamic);
}

void Refreshment::Eat_Action() {
  if (Cur_Eat_Count < 1) return;
  engine::Tweens::Pause(transform());
  // A piece eaten within 0.3 s of the last finds the dish mid-punch. Restoring the rest scale
  // makes the new punch start from there, so the distortions do not add up.
  transform().SetLocalScale(_inTransfoem);
  engine::Tweens::PunchScale(transform(), transform().position() * kPunchFactor, kPunchSeconds, 10, 1.0f);
  if (refresh_editor) refresh_editor->Eat_refreshment();
  --Cur_Eat_Count;
  // Raised before the task starts, since AfterPieceWait is what lowers it.
  if (SideDishDiner* diner = SideDishDiner::Current()) diner->SetIsEatXiaoCai(true);
  StartTask(AfterPieceWait());
  if (DataManager* data = DataManager::Instance(); data != nullptr && data->AudioSystemManager != nullptr) {
    data->AudioSystemManager->PlaySFX("SFX_吃饭", "SFX_吃小菜");
  }
}

void Refreshment::Cut_Eat_Count() {
  if (Cur_Eat_Count < 1) return;
  --Cur_Eat_Count;
  Eat_Action();
}

engine::Task Refreshment::AfterPieceWait() {
  SideDishDiner* diner = SideDishDiner::Current();
  co_await engine::Delay(diner != nullptr ? diner->XiaoCaiTime() : 0.0f);
  // The diner may have left the table meanwhile: ask again.
  diner = SideDishDiner::Current();
  if (diner == nullptr) co_return;
  diner->SetIsEatXiaoCai(false);
  if (diner->IsXiaoCai_馒头()) {
    diner->SetInXiaoCaiTime_馒头(true);
    // A separate task, so the window's 6 seconds begin once the piece's own wait is over.
    StartTask(InXiaoCaiEffectTime_馒头());
  }
}

engine::Task Refreshment::InXiaoCaiEffectTime_馒头() {
  co_await engine::Delay(kBunWindowSeconds);
  // Looked up after the delay, as the diner may have changed or gone during it.
  SideDishDiner* diner = SideDishDiner::Current();
  if (diner == nullptr) co_return;
  diner->SetInXiaoCaiTime_馒头(false);
  // The bun count belongs to one window, so it goes back to zero as the window closes.
  diner->SetXiaoCaiCount_馒头(0);
}

void Refreshment::Inspect(engine::Inspector& inspector) const {
  inspector("Type", std::string(kRefreshTypeNames[static_cast<int>(Type)]));
  inspector("Max_Eat_Count", Max_Eat_Count_);
  inspector("Cur_Eat_Count", Cur_Eat_Count);
  inspector("refresh_editor", refresh_editor ? refresh_editor->gameObject().Path() : std::string());
  inspector("_inTransfoem", _inTransfoem);
  inspector("rigidbody2d",
            rigidbody2d ? std::string(engine::BodyTypeName(rigidbody2d->bodyType())) : std::string());
}
