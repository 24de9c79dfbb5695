/*
 * Copies one reading of the stored totals into the records screen's text objects, looking each up
 * by name on every refresh, so no object is held between calls.
 */
#include "game/ui/RecordsScreen.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progress/PlayRecords.h"
#include "game/ui/Ui.h"

namespace game {

std::string RecordsScreen::PlayTime(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // Hours are not wrapped into days. 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 %
    // 60 = 5, so "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void RecordsScreen::SetNumber(const std::string& name, const std::string& text) {
    Ui::SetText(world().Find(name, true), text);
}

void RecordsScreen::Refresh() {
    const GameManager* gm = GameManager::Instance.get();
    auto* records = gm ? gm->GetComponent<PlayRecords>() : nullptr;
    // Without a game manager or its PlayRecords, the rows keep the text they had.
    if (!records) return;
    const PlayRecords::Totals t = records->Read();
    const auto number = [](int32_t n) { return std::to_string(n); };
    SetNumber(BEST_SCORE, number(t.bestScore));
    SetNumber(BEST_LEVEL, number(t.bestLevel));
    SetNumber(GAMES, number(t.games));
    SetNumber(PLAY_TIME, PlayTime(t.playSeconds));
    SetNumber(WALL_HITS, number(t.wallHits));
    for (const auto& [kind, count] : t.events) SetNumber(EVENT_ROW + kind, number(count));
    SetNumber(DIAMONDS, number(t.diamonds));
    SetNumber(CHALLENGES, number(t.challenges));
    SetNumber(DAILY_STREAK, number(t.longestStreak));
}

}  // namespace game
