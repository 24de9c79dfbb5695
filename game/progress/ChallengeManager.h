// Keeps the levelled challenges, counts what the player does towards them and knows which rewards
// wait to be claimed. For now there are no challenges, so there is nothing to count or claim; the
// challenges fill it in.
#pragma once
#include "engine/Component.h"
#include "game/core/GameBarType.h"

namespace game {

class ChallengeManager : public engine::Component {
public:
    // Binds the challenge objects of the game scene.
    void InitObjects();
    // Gathers the challenges and their stored progress.
    void Init();
    // Challenges whose reached reward has not been claimed: the main menu's badge number.
    int GetUnrewardedChallengeCount() const;
    // A game is about to start: per-game counts begin again.
    void GameStarted();
    // The ball hit a wall.
    void HitGameBar(GameBarType type);
    // A new high score was stored.
    void NewHighscore(int score);
    // The ball flew through an event box.
    void HitEventBox();
    // An extra life was used to revive.
    void UsedHeart();
    // The watcher was switched on for a game.
    void UsedWatcher();
};

}  // namespace game
