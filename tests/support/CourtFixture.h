#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

class TribunalController;
class TribunalUIController;
class QTEController;
class PlayerController;

namespace engine {
class Scene;
}

namespace testing_support {

// What the session manager talks to in the play scene: the manager itself, the diner (tagged
// "Player", with its "Canvas") and the hidden in-game panels under "UI". Returns the manager.
GamePlayManager& BuildMealParts(engine::Scene& s, GameTables& tables);

// The play scene as the court sees it: the meal's parts and the real tribunal prefab, linked as
// the scene links them.
void BuildCourtPlayScene(engine::Scene& s, GameTables& tables);

// A play scene reduced to what the court talks to: the session manager, the diner, the in-game
// panels and the real tribunal prefab, with the persistent manager and the shipped tables. The
// meal is opened (phase Eat) before the test begins; OpenCourt fills the gauge's part.
struct CourtFixture {
  TempFolder folder;
  GameTables tables;  // outlives the world: its scenes read it to the end
  TestWorld world;

  explicit CourtFixture(std::uint64_t seed = 1, const std::string& level = "简单", bool chinese = true);

  GamePlayManager& session() { return *GamePlayManager::Instance(); }
  PlayerController& diner();
  TribunalController& court();
  TribunalUIController& dialogue();
  engine::GameObject& root();
  engine::GameObject& game(const std::string& qteName);
  QTEController& qte(const std::string& qteName);
  // The name of the one game shown now, or "" when none is.
  std::string ShownGame();

  // Asks for the Tribunal phase as the full gauge does, and lets the court's enable step run.
  void OpenCourt();
  // Clicks a plea button ("Button_完美", "Button_一般", "Button_勉强") with the pointer where it is shown.
  void ClickPlea(const std::string& button);
  // Takes the plea, then waits the half second until the first game is shown.
  void Plead(const std::string& button);
  // Steps frames until the shown game has run its lead-in.
  void StepPastLeadIn();
  // Wins the shown game with pointer input the way a player would, then waits until the court
  // has counted it (the next one is shown or the result is up).
  void WinShownGame();
  // The same in few frames: the goal steps are given at once (the cursor game gets its hit area
  // moved under the cursor and a press), for tests about the court rather than the games.
  void PassShownGame();
  // Waits while the shown game is won and not yet counted.
  void WaitUntilCounted(const std::string& name);

  // Pointer at a world point of the main camera.
  void PointerDownAt(engine::Vector2 world);
  void PointerMoveTo(engine::Vector2 world);
  void PointerUpAt(engine::Vector2 world);
  static engine::Vector2 WorldToCanvas(engine::Vector2 world);

  // How many times a clip whose path contains `clip` was played so far.
  int Played(const std::string& clip) const;
};

}  // namespace testing_support
