// The five music loops, one per mood: short pentatonic pieces (8 to 16 bars) that repeat
// seamlessly and sit quietly under the effects.
#pragma once
#include "art/SoundRecipe.h"

namespace art {

class MusicLoops {
public:
    // Loudest sample of the music, as a fraction of full scale: well under the effects.
    static constexpr float PEAK = 0.3f;

    static void AddRecipes(SoundRecipes& out);
};

}  // namespace art
