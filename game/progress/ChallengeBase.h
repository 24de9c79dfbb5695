// One levelled challenge: a counter that grows over many games, a ladder of goals with a diamond
// reward each, and the level whose reward is the next to claim. The kinds decide which game
// action counts and name their row of the challenge table (ChallengeTable.h), which holds their
// goals, rewards and picture; all lasting state lives in the player's store, this holds a copy.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/GameBarType.h"

namespace game {

class PlayerPrefsManager;
struct ChallengeKind;

class ChallengeBase : public engine::Component {
public:
    std::string challengeId;  // set by the scene; part of every stored key of the challenge
    int32_t progress = 0;     // the counter, loaded by Init and counted up in play
    int32_t level = 0;        // the claim level: the level whose reward is the next to claim
    int32_t maxLevel = 0;     // number of levels - 1

    // The game actions; each kind counts one of them.
    virtual void HitEventBox() {}
    virtual void HitGameBar(GameBarType /*type*/) {}
    virtual void NewHighscore(int /*highscore*/) {}
    virtual void UsedWatcher() {}
    virtual void UsedHeart() {}
    // The goal of each level, ascending, and the diamonds each level pays, from the kind's row;
    // fresh on every call.
    virtual std::vector<int32_t> GetGoals() const;
    virtual std::vector<int32_t> GetRewards() const;
    // The name of the challenge's picture, from the kind's row.
    virtual std::string GetSprite() const;

    // Loads the counter and claim level and stores the kind's goal and reward tables.
    void Init();
    // A game starts: remembers the reached level, to tell later whether the game raised it.
    void GameStarted();
    // A game reached its end: the counter is stored.
    void GameEnded();
    // Stores a counter (the field is left as it is).
    void SetProgress(int32_t newProgress);
    // The reached level: how many goals the counter has reached, 0 to maxLevel + 1.
    int ActualLevel() const;
    // This game raised the reached level.
    bool Changed() const;
    // A reached level's reward waits to be claimed.
    bool IsUnrewarded() const;
    // The reward of the claim level has been taken.
    bool IsClaimed() const;

protected:
    explicit ChallengeBase(const ChallengeKind& row) : kind(&row) {}
    PlayerPrefsManager* Prefs() const;

private:
    const ChallengeKind* kind;   // the kind's row of the challenge table
    int32_t startLevel = 0;      // the reached level when the game started
    std::vector<int32_t> goals;  // the kind's goals, taken by Init
};

}  // namespace game
