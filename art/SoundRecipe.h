// One entry of the sound catalogue: an asset name, the code that synthesises it and, for music,
// the loop's musical layout.
#pragma once
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace art {

// Tempo and length of a music loop; the clip is exactly `bars` whole bars long.
struct LoopInfo {
    double bpm = 120;
    int bars = 8;
    int beatsPerBar = 4;

    double Seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
    // The clip's length in frames at `sampleRate`, known before it is made.
    size_t Frames(int sampleRate) const { return static_cast<size_t>(std::lround(Seconds() * sampleRate)); }
};

struct SoundRecipe {
    std::string name;
    std::function<engine::AudioClipPtr()> make;
    std::optional<LoopInfo> loop;
};
using SoundRecipes = std::vector<SoundRecipe>;

}  // namespace art
