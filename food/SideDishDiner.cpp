/*
 * Holds the default diner, which answers from the play scene, and the pointer that says which
 * diner is current. The default looks up the session and player at each call and falls back to
 * false, 0 or no write when one is absent. SetCurrent takes no ownership, so a replacement has to
 * live until it is swapped out.
 */
#include "food/SideDishDiner.h"

#include "session/GamePlayManager.h"
#include "session/PlayerController.h"
#include "session/PlayerData.h"

namespace {

// The play scene's diner, found through the session manager at each call (the dish outlives
// neither, but a wait may end after the diner has gone).
class PlaySceneDiner final : public SideDishDiner {
 public:
  bool IsTribunal() const override {
    GamePlayManager* session = GamePlayManager::Instance();
    return session != nullptr && session->eGameSession == GamePlayManager::EGameSession::Tribunal;
  }
  float XiaoCaiTime() const override {
    PlayerController* diner = Diner();
    const PlayerData* row = diner != nullptr ? diner->GetPlayerDataByLevelName() : nullptr;
    // Zero covers both a missing diner and a level without a data row.
    return row != nullptr ? row->XiaoCaiTime : 0.0f;
  }
  bool IsXiaoCai_馒头() const override {
    PlayerController* diner = Diner();
    return diner != nullptr && diner->IsXiaoCai_馒头;
  }
  void SetIsEatXiaoCai(bool on) override {
    if (PlayerController* diner = Diner()) diner->IsEatXiaoCai = on;
  }
  void SetInXiaoCaiTime_馒头(bool on) override {
    if (PlayerController* diner = Diner()) diner->InXiaoCaiTime_馒头 = on;
  }
  void SetXiaoCaiCount_馒头(int count) override {
    if (PlayerController* diner = Diner()) diner->SetXiaoCaiCount_馒头(count);
  }

 private:
  static PlayerController* Diner() {
    GamePlayManager* session = GamePlayManager::Instance();
    return session != nullptr ? session->playerController : nullptr;
  }
};

PlaySceneDiner playScene;
SideDishDiner* current = &playScene;

}  // namespace

SideDishDiner* SideDishDiner::Current() { return current; }

SideDishDiner* SideDishDiner::SetCurrent(SideDishDiner* diner) {
  SideDishDiner* before = current;
  // Null selects the default, so Current never returns null. Passing the returned pointer back in
  // restores the earlier diner.
  current = diner != nullptr ? diner : &playScene;
  return before;
}
