// The game's short sound effects: button blips, wall hits, rewards, errors, event sounds. Each is
// a fraction of a second to two seconds, enveloped so it starts and ends in silence.
#pragma once
#include "art/SoundRecipe.h"

namespace art {

class SoundEffects {
public:
    // Loudest sample of an effect, as a fraction of full scale; music sits well below it.
    static constexpr float PEAK = 0.7f;

    static void AddRecipes(SoundRecipes& out);
};

}  // namespace art
