// Every sound of the game, synthesised by our own code: effects and music loops, 44100 Hz stereo
// 16-bit, looked up by asset name. The build bakes them into the asset store; the game streams
// them from there, so a run that plays no sound reads no samples at all.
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
    // The clip named `name`, shared. Baked: its format and length now, its samples streamed from
    // the file when played (`samples` stays empty, `LoadSamples` reads them). Not baked, stale or
    // damaged: synthesised now and baked again. An unknown name logs one warning and gets a short
    // silent clip, so a typo is heard as nothing rather than a crash.
    static engine::AudioClipPtr Get(std::string_view name);
    // A freshly synthesised copy with its samples, bypassing store and cache; nullptr if unknown.
    static engine::AudioClipPtr Make(std::string_view name);
    // Synthesises `name` into the asset store unless a whole file of this build is there.
    static bool Bake(std::string_view name);
    // Lets go of the shared clips, so the next Get looks at the store again (tests, tools).
    static void Forget();
    static bool Has(std::string_view name);
    // Every sound name, sorted.
    static std::vector<std::string> Names();
    // Tempo and bar count of a music loop; empty for effects and unknown names.
    static std::optional<LoopInfo> Loop(std::string_view name);
};

}  // namespace art
