/*
 * Keeps the challenges as rows of data and turns those rows into components. Each row carries a
 * function made by Adds, so AddChallenges can walk the table without naming a single challenge
 * class.
 */
#include "scenes/ChallengeCatalogue.h"

#include "engine/GameObject.h"
#include "game/progress/ChallengeHitAllBars.h"
#include "game/progress/ChallengeHitBottomBar.h"
#include "game/progress/ChallengeHitEventBox.h"
#include "game/progress/ChallengeHitLeftBar.h"
#include "game/progress/ChallengeHitRightBar.h"
#include "game/progress/ChallengeHitTopBar.h"
#include "game/progress/ChallengeNewHighscore.h"
#include "game/progress/ChallengeUsedHeart.h"
#include "game/progress/ChallengeUsedWatcher.h"

namespace scenes {

namespace {

// AddComponent needs its type at compile time; wrapping it here gives every kind the same
// signature, so it can be stored in a row. Kind must derive from ChallengeBase, and the reference
// returned is to the component on the object, not to a copy.
template <class Kind>
std::function<game::ChallengeBase&(engine::GameObject&)> Adds() {
    return [](engine::GameObject& o) -> game::ChallengeBase& { return o.AddComponent<Kind>(); };
}

}  // namespace

const std::vector<ChallengeEntry>& ChallengeCatalogue() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // returned reference.
    static const std::vector<ChallengeEntry> entries = {
        {"hit_bars_all", "Hit the walls", "hit_bars_all", Adds<game::ChallengeHitAllBars>()},
        {"hit_bars_top", "Hit the top wall", "hit_bars_top", Adds<game::ChallengeHitTopBar>()},
        {"hit_bars_bottom", "Hit the bottom wall", "hit_bars_bottom", Adds<game::ChallengeHitBottomBar>()},
        {"hit_bars_left", "Hit the left wall", "hit_bars_left", Adds<game::ChallengeHitLeftBar>()},
        {"hit_bars_right", "Hit the right wall", "hit_bars_right", Adds<game::ChallengeHitRightBar>()},
        {"event_box", "Catch event boxes", "event_box", Adds<game::ChallengeHitEventBox>()},
        {"highscore", "Set a high score", "highscore", Adds<game::ChallengeNewHighscore>()},
        {"heart", "Use extra lives", "heart", Adds<game::ChallengeUsedHeart>()},
        {"eye", "Use the watcher", "eye", Adds<game::ChallengeUsedWatcher>()},
    };
    return entries;
}

void AddChallenges(engine::GameObject& central) {
    // The id is written straight to the component just added: the first row leaves a
    // ChallengeHitAllBars with the id "hit_bars_all". Earlier calls are not checked for, so call
    // this once for each central object.
    for (const ChallengeEntry& entry : ChallengeCatalogue()) entry.add(central).challengeId = entry.id;
}

}  // namespace scenes
