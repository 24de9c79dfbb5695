// Assets made after the first frame instead of before it. A sound with no baked file to read (the
// browser bakes none) is handed out at once as a shell, and its synthesis waits here; the front end
// gives the backlog a little time after each frame it shows, so the first frame never waits for
// music. What is wanted now (music about to play) goes first; what is used before its turn is made
// there and then, and its turn here costs nothing.
//
//   art::AssetBacklog::Step(0.004);  // after a frame: at least one piece of work, then while time is left
#pragma once
#include <cstddef>
#include <functional>

namespace art {

class AssetBacklog {
public:
    // Queues `work`; `wantedNow` puts it before everything queued so far.
    static void Add(std::function<void()> work, bool wantedNow = false);
    // Runs queued work, the first first, until `seconds` have gone by (always one piece when there
    // is any); returns how many are left.
    static size_t Step(double seconds);
    static size_t Pending();
    // Runs everything queued (tools and tests that want every asset made).
    static void Finish();
};

}  // namespace art
