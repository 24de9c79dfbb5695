// The game's nine challenges: each one's stored id, the kind that counts it, and how its panel on
// the challenge screen names it. The central object and the challenge screen both read this one
// table, so a panel always shows a challenge that runs; its picture is the kind's own, from the
// game's challenge table.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace game {
class ChallengeBase;
}

namespace scenes {

struct ChallengeEntry {
    std::string id;                                                // the challenge's id in the player's store
    std::string caption;                                           // the panel's title
    std::string sprite;                                            // the panel's picture: the kind's, taken from its row
    std::function<game::ChallengeBase&(engine::GameObject&)> add;  // adds the kind to an object
};

const std::vector<ChallengeEntry>& ChallengeCatalogue();

// Adds every challenge of the table to the central object, its id set.
void AddChallenges(engine::GameObject& central);

}  // namespace scenes
