// The records screen: a scrolling list of the player's records, label left and number right,
// grouped as play (best score, best level, games, time played), hits and events (wall hits, then
// each event kind with its picture) and rewards (diamonds earned, challenges, longest daily
// streak). The numbers come from the store each time it opens. On names::RecordsCanvas.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/core/ObjectNames.h"

namespace game {

class RecordsScreen : public engine::Component {
public:
    static constexpr const char* CANVAS = names::RecordsCanvas;
    // The rows' numbers, by object name; an event kind's is EVENT_ROW + the kind's name.
    static constexpr const char* BEST_SCORE = names::RecordBestScore;
    static constexpr const char* BEST_LEVEL = names::RecordBestLevel;
    static constexpr const char* GAMES = names::RecordGames;
    static constexpr const char* PLAY_TIME = names::RecordPlayTime;
    static constexpr const char* WALL_HITS = names::RecordWallHits;
    static constexpr const char* DIAMONDS = names::RecordDiamonds;
    static constexpr const char* CHALLENGES = names::RecordChallenges;
    static constexpr const char* DAILY_STREAK = names::RecordDailyStreak;
    static constexpr const char* EVENT_ROW = names::RecordEvent_;

    // Every number from the store as it is now.
    void Refresh();
    // Time played as the game writes its countdowns: hours, minutes and seconds, each at least two
    // digits ("00:05:07"; "123:00:00" after long enough).
    static std::string PlayTime(int32_t seconds);

private:
    void SetNumber(const std::string& name, const std::string& text);
};

}  // namespace game
