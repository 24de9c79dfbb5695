// The real game for the bonus and tutorial tests: booted headless, with helpers to own bonuses,
// lose the ball and reach the game's parts by type.
#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/d2/Rigidbody2D.h"
#include "game/bonuses/BonusType.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/Tutorial.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/core/BallScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "tests/game/FlowGame.h"
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeManager.h"

class BonusGame : public FlowGame {
public:
    // `playedBefore`: past the tutorial, so Play starts a game.
    explicit BonusGame(bool playedBefore = true) {
        if (playedBefore) store().SetInt("playedBefore", 1);
    }

    game::GameManager& gm() const { return *game::Controller(); }
    game::ExtraLifeBonus& life() const {
        return *dynamic_cast<game::ExtraLifeBonus*>(gm().gameBonusManager->GetBonus(game::BonusType::EXTRA_LIFE));
    }
    game::WatcherBonus& watcher() const {
        return *dynamic_cast<game::WatcherBonus*>(gm().gameBonusManager->GetBonus(game::BonusType::WATCHER));
    }
    game::Tutorial& tutorial() const { return *gm().tutorial; }
    game::GameBarManager& bars() const { return *gm().gameBarManager; }
    game::BallScript& ball() const { return *gm().ballObject->GetComponent<game::BallScript>(); }
    game::ChallengeBase* Challenge(const std::string& id) const {
        for (game::ChallengeBase* ch : gm().challengeManager->challenges)
            if (ch->challengeId == id) return ch;
        return nullptr;
    }

    // The player owns this many of a bonus from the next game on.
    void Own(game::BonusType type, int amount) {
        store().SetInt(game::GameBonus::AmountKey(type), amount);
        gm().gameBonusManager->OnLoad();
    }
    // Sends a ball past the right wall's outer face; the next fixed steps find it escaped.
    void Lose(game::BallScript& b) {
        b.rigidbody->Teleport({bars().barRight->GetXMax() + 1, 0});
        b.velocity = {0.05f, 0};
        Frames(3);
    }
    void LoseBall() { Lose(ball()); }
    // Starts a game from the menu and loses its ball half a second in.
    bool PlayAndLose() {
        if (!Press("PlayButton")) return false;
        Seconds(0.5);
        LoseBall();
        return true;
    }
    // The first fixed step: one frame of exactly one step.
    void Step(int n = 1) { Frames(n, 0.02); }
};
