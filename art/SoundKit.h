// Every sound of the game, synthesised by our own code on first request and cached: effects and
// music loops, 44100 Hz stereo 16-bit, looked up by asset name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/SoundRecipe.h"
#include "engine/AudioClip.h"

namespace art {

class SoundKit {
public:
    // The clip named `name`, synthesised once and shared afterwards. An unknown name logs one
    // warning and gets a short silent clip, so a typo is heard as nothing rather than a crash.
    static engine::AudioClipPtr Get(std::string_view name);
    // A freshly synthesised copy, bypassing the cache; nullptr for an unknown name.
    static engine::AudioClipPtr Make(std::string_view name);
    static bool Has(std::string_view name);
    // Every sound name, sorted.
    static std::vector<std::string> Names();
    // Tempo and bar count of a music loop; empty for effects and unknown names.
    static std::optional<LoopInfo> Loop(std::string_view name);
};

}  // namespace art
