// Keeps the beginner-game counter (a new player's first games after the tutorial are easier) and is
// the one place the game's analytics events are sent from.
#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace game {

class PlayerPrefsManager;

class StatisticsManager : public engine::Component {
public:
    // Beginner games a new player gets once the tutorial is done.
    static constexpr int32_t BEGINNER_GAMES = 5;

    int32_t skipGameCount = 0;   // beginner games still to play; above 0 while in them
    bool isDevelopment = false;  // events are suppressed: a development build or a test device

    // Loads the counter (set back to the full count while the tutorial is unfinished) and decides
    // whether events may leave the app. Needs the player data store of the same object.
    void Init();

    // A game has ended (the score is not used): one beginner game fewer.
    void TrackLevel(int score);

    void StartedGameEvent();
    void StartedTutorialEvent();
    void TutorialDoneEvent();
    void EndedGameEvent(int score);
    void DiamondsGainedEvent(int64_t amount, int64_t total);
    void SpinnedWheel();
    void UsedDailyBonus(int streak);
    void Shared();
    void WatchedShopAd();
    void Revived();
    void RevivedAd();

private:
    PlayerPrefsManager* Prefs() const;

    bool playedBefore = false;  // the tutorial had been finished when the app started
};

}  // namespace game
