/*
 * Builds one table, on first use, that ties each stored id and caption to a component type. The
 * type is known only inside Entry, which hides it behind a function returning the base class, so
 * AddChallenges can loop over unlike kinds.
 */
#include "scenes/ChallengeCatalogue.h"

#include <utility>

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

// A challenge of the kind `Kind`, pictured as that kind's row says.
template <class Kind>
ChallengeEntry Entry(std::string id, std::string caption) {
    // The lambda's return type is spelled out because a deduced one would drop the reference.
    return {std::move(id), std::move(caption), Kind::KIND.sprite,
            [](engine::GameObject& o) -> game::ChallengeBase& { return o.AddComponent<Kind>(); }};
}

}  // namespace

const std::vector<ChallengeEntry>& ChallengeCatalogue() {
    // Row order is panel order on the challenge screen: row 0 is the top panel.
    static const std::vector<ChallengeEntry> entries = {
        Entry<game::ChallengeHitAllBars>("hit_bars_all", "Hit the walls"),
        Entry<game::ChallengeHitTopBar>("hit_bars_top", "Hit the top wall"),
        Entry<game::ChallengeHitBottomBar>("hit_bars_bottom", "Hit the bottom wall"),
        Entry<game::ChallengeHitLeftBar>("hit_bars_left", "Hit the left wall"),
        Entry<game::ChallengeHitRightBar>("hit_bars_right", "Hit the right wall"),
        Entry<game::ChallengeHitEventBox>("event_box", "Catch event boxes"),
        Entry<game::ChallengeNewHighscore>("highscore", "Set a high score"),
        Entry<game::ChallengeUsedHeart>("heart", "Use extra lives"),
        Entry<game::ChallengeUsedWatcher>("eye", "Use the watcher"),
    };
    return entries;
}

void AddChallenges(engine::GameObject& central) {
    // The id is assigned after add returns, so code running during AddComponent cannot see it yet.
    // A second call on the same object would run every add again.
    for (const ChallengeEntry& entry : ChallengeCatalogue()) entry.add(central).challengeId = entry.id;
}

}  // namespace scenes
