// What the bot's games came to: games, scores, levels, diamonds, events by kind, revives.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace game {

struct AutoPlaySummary {
    int games = 0;
    int64_t scoreSum = 0;
    int bestScore = 0;
    int64_t levelSum = 0;
    int highestLevel = 0;
    int gamesToLevel5 = 0;  // games that reached level 5 or beyond
    int64_t diamondsEarned = 0;
    int revives = 0;
    int watchersUsed = 0;
    int rewardsClaimed = 0;
    int tutorialsPlayed = 0;            // played through to the first game
    int tutorialsSkipped = 0;           // given up on  // daily bonuses, wheel prizes, challenge rewards, free diamonds
    std::map<std::string, int> events;  // events seen, by kind

    void AddGame(int score, int level);
    // One line of JSON, keys in a fixed order: the same games give the same text.
    std::string Json() const;
};

}  // namespace game
