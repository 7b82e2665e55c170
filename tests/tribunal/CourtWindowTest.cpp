#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Api.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "scenes/DataManagerPrefab.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "support/CourtFixture.h"
#include "support/TempFolder.h"
#include "support/WindowWorld.h"
#include "tribunal/TribunalController.h"

using testing_support::Picture;
using testing_support::TempFolder;
using testing_support::WindowWorld;

namespace {

// Counts pixels of the picture close to a colour (every 4th pixel both ways).
int CountNear(const Picture& picture, std::array<int, 3> rgb, int tolerance = 20) {
  int n = 0;
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) n += picture.Near(x, y, rgb, tolerance) ? 1 : 0;
  }
  return n;
}

}  // namespace

// The plea dialogue and each of the five games in a real window, in both languages: the
// pictures are saved for a look (test-output/window/court_*.png) and checked for the court's
// art (the red wall, the cream board) behind readable labels.
TEST(CourtWindow, PleaDialogueAndEachGameInBothLanguages) {
  for (const bool chinese : {true, false}) {
    const std::string language = chinese ? "cn" : "jp";
    SCOPED_TRACE(language);
    TempFolder folder;
    WindowWorld world(1920, 1080);
    CARBCOURT_REQUIRE_WINDOW(world);
    world.engine().AddModule<engine::DataFolder>(folder.path());
    world.engine().AddModule<engine::TweenSystem>();
    engine::Assets::SetDirectory(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
    world.render().SetSortingLayers({"Default", "Court"});
    engine::Text::SetCurrentLanguage(chinese ? engine::TextLanguage::Chinese
                                             : engine::TextLanguage::Japanese);
    GameTables tables;
    tables.Import(GameTables::DefaultDataDir());
    world.LoadScene("GamePlay", [&tables](engine::Scene& s) {
      s.AdoptRoot(engine::BuildPrefab(scenes::DataManagerPrefab(tables)));
      testing_support::BuildCourtPlayScene(s, tables);
    });
    world.Step(2);
    DataManager::Instance()->IsCNLanguage = chinese;
    world.Step(140);  // the meal opens
    GamePlayManager& session = *GamePlayManager::Instance();
    session.ChangeGameSessionAndUI(GamePlayManager::EGameSession::Tribunal);
    world.Step(200);  // past the opening wait: the count-down runs

    const Picture plea = world.CaptureNextFrame("court_plea_" + language);
    EXPECT_GT(CountNear(plea, {0xFF, 0xF4, 0xDC}), 5000);      // the cream panel and answers
    EXPECT_GT(CountNear(plea, {0x8E, 0x2B, 0x2B}, 30), 2000);  // the court's red

    // Each game on its own, past its fade-in (the court's state does not matter for the look).
    TribunalController& court = *session._tribunalController;
    court.IsPerfect = true;  // stops the plea count-down
    court.gameObject().FindChild("Canvas")->SetActive(false);
    for (const auto& game : court.qteObjects) {
      SCOPED_TRACE(game->name);
      for (const auto& other : court.qteObjects) other->SetActive(false);
      game->SetActive(true);
      world.Step(100);
      const Picture shot = world.CaptureNextFrame("court_qte_" + game->name + "_" + language);
      EXPECT_GT(CountNear(shot, {68, 44, 37}, 16), 20000);      // the dark game board over the room
      EXPECT_GT(CountNear(shot, {0xFF, 0xF4, 0xDC}, 30), 300);  // its cream labels and hint
    }
  }
}
