/*
 * Folds each finished game into running totals and best values, then writes them as one JSON line;
 * means are worked out only at that point, from the sums and the game count.
 */
#include "game/autoplay/AutoPlaySummary.h"

#include <algorithm>
#include <cstdio>

#include "platform/Json.h"

namespace game {

// Call once per finished game: every call raises the count that both means divide by.
void AutoPlaySummary::AddGame(int score, int level) {
    ++games;
    scoreSum += score;
    bestScore = std::max(bestScore, score);
    levelSum += level;
    highestLevel = std::max(highestLevel, level);
    if (level >= 5) ++gamesToLevel5;
}

namespace {
// Means with two decimals, so that a summary reads the same on every machine.
std::string Mean(int64_t sum, int count) {
    // Room for the longest 64-bit mean: 20 characters with its sign, three for the decimals, and
    // the ending NUL.
    char text[32];
    // No games gives "0.00" instead of a division by zero; a sum of 7 over 2 games gives "3.50".
    std::snprintf(text, sizeof text, "%.2f", count > 0 ? static_cast<double>(sum) / count : 0.0);
    return text;
}
}  // namespace

std::string AutoPlaySummary::Json() const {
    std::string out = "{\"games\":" + std::to_string(games);
    out += ",\"meanScore\":" + Mean(scoreSum, games) + ",\"bestScore\":" + std::to_string(bestScore);
    out += ",\"meanLevel\":" + Mean(levelSum, games) + ",\"highestLevel\":" + std::to_string(highestLevel);
    out += ",\"gamesToLevel5\":" + std::to_string(gamesToLevel5);
    out += ",\"diamondsEarned\":" + std::to_string(diamondsEarned);
    out += ",\"revives\":" + std::to_string(revives) + ",\"watchersUsed\":" + std::to_string(watchersUsed);
    out += ",\"rewardsClaimed\":" + std::to_string(rewardsClaimed);
    out += ",\"tutorialsPlayed\":" + std::to_string(tutorialsPlayed) + ",\"tutorialsSkipped\":" + std::to_string(tutorialsSkipped);
    out += ",\"events\":{";
    bool first = true;
    // The map iterates in key order, which keeps the text repeatable.
    for (const auto& [kind, count] : events) {
        if (!first) out += ',';
        first = false;
        out += platform::JsonQuote(kind) + ":" + std::to_string(count);
    }
    return out + "}}";
}

}  // namespace game
