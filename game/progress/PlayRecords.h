// The player's records, kept in the store across runs: games played, time played, wall hits, the
// best level, events met by kind, diamonds earned in all and the longest daily-bonus streak. A
// game's counts are gathered while it runs and stored once, when it ends: at its game-over screen
// (after any revive) or when it is left from the pause screen, never twice. Best score and
// challenges completed are read from what the store already keeps, so a profile from before the
// records shows those at once and zero for the rest. A component of the central object.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace game {

class PlayerPrefsManager;

class PlayRecords : public engine::Component {
public:
    // The stored names, under "record_" + name.
    static constexpr const char* GAMES = "games";
    static constexpr const char* PLAY_SECONDS = "playSeconds";
    static constexpr const char* WALL_HITS = "wallHits";
    static constexpr const char* BEST_LEVEL = "bestLevel";
    static constexpr const char* DIAMONDS = "diamonds";
    static constexpr const char* DAILY_STREAK = "dailyStreak";
    // An event kind's count is under "record_event_" + the kind's name.
    static std::string EventName(std::string_view kind) { return "event_" + std::string(kind); }

    // What the records screen shows.
    struct Totals {
        int32_t bestScore = 0, bestLevel = 0, games = 0, playSeconds = 0;
        int32_t wallHits = 0, diamonds = 0, challenges = 0, longestStreak = 0;
        std::map<std::string, int32_t> events;  // by kind name, every kind the game has
    };

    // ---- counted by the game ----
    void OnGameStarted();  // a real game (not the tutorial) starts
    void OnWallHit();      // a counted wall hit of the running game
    // The running game ends, at `level`: its counts are stored in one go. Once per game: a
    // second call (a revive's loss after the first, a return through the pause screen after the
    // game-over screen) finds nothing to store.
    void OnGameEnded(int level);
    // Diamonds came in (a game's payout, a reward): `amount` > 0 adds to the diamonds earned.
    static void AddDiamondsEarned(PlayerPrefsManager& prefs, int64_t amount);
    // A daily-bonus day was taken: the longest streak is kept.
    static void OnDailyStreak(PlayerPrefsManager& prefs, int32_t streak);

    bool GameInProgress() const { return inProgress; }
    // The records as the store holds them, with the best score and the challenges reached.
    Totals Read();

    void Update() override;

private:
    PlayerPrefsManager* Prefs();
    static void Add(PlayerPrefsManager& prefs, std::string_view name, int64_t amount);

    bool inProgress = false;
    double seconds = 0;  // game time in play, revive and pause countdowns left out
    int32_t hits = 0;
    std::map<std::string, int> eventsAtStart;  // the event manager's counts when the game began
};

}  // namespace game
