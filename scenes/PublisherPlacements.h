#pragma once

#include <vector>

#include "screens/MenuNavigator.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GamePlayManager;
class GameTables;

// Where the publisher's placements sit in the game's scenes (see docs/publisher.md).
namespace scenes {

// The eating panel's "+10 s" button: a rewarded video for ten more seconds of meal time
// (GamePlayManager::ADDTime). Greyed out, saying so, when no host can show videos.
void AddTimeExtension(engine::GameObject& eatPanel, GamePlayManager& manager, const GameTables& tables);

// The extras (AdMore: sign-in, prize wheel, stamina) as a root of the menu scene, over the menu;
// it survives scene loads. The button that opens it goes on `startPage`. Returns its screens in
// the order the back key closes them.
std::vector<MenuNavigator::Extra> AddExtras(engine::Scene& scene, engine::GameObject& startPage,
                                            const GameTables& tables);

// The publisher's row on the settings card: the game's name and the service mail from the host,
// more games, privacy policy and data deletion, and the host event relay's listener.
void AddHostRegistrations(engine::GameObject& settingsPanel, const GameTables& tables);

// The teaching page's court guide: how the plea and the five mini-games of the court are played,
// unlocked by one rewarded video (the VideoBtn badge over its button, greyed and saying so when
// no host can show videos). The button sits on `teachCard`, the guide over the whole
// `teachPanel`; returns the guide, hidden.
engine::GameObject& AddCourtGuide(engine::GameObject& teachPanel, engine::GameObject& teachCard,
                                  const GameTables& tables);

// The privacy pop-up shown two seconds into the first menu of a run (Splansh2024).
void AddPolicyPopUp(engine::GameObject& canvas, const GameTables& tables);

}  // namespace scenes
