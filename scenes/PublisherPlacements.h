#pragma once

namespace engine {
class GameObject;
}
class GamePlayManager;
struct GameTables;

// Where the publisher's placements sit in the game's scenes (see docs/publisher.md).
namespace scenes {

// The eating panel's "+10 s" button: a rewarded video for ten more seconds of meal time
// (GamePlayManager::ADDTime). Greyed out, saying so, when no host can show videos.
void AddTimeExtension(engine::GameObject& eatPanel, GamePlayManager& manager, const GameTables& tables);

}  // namespace scenes
