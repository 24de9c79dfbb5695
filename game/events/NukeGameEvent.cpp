/*
 * Shrinks the walls for a limited number of hits. Execute sets the life, plays the blast and calls
 * ShrinkBars, which starts the shrinking and makes the walls ignore hits; Finish reverses both
 * settings on the same set of walls.
 */
#include "game/events/NukeGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

// Calls f on each wall in the manager's list, passing over empty entries; without a manager it
// does nothing.
template <class F>
void ForEachBar(F&& f) {
    const GameBarManager* bars = Manager<GameBarManager>();
    if (!bars) return;
    for (GameBar* bar : bars->bars)

        if (bar) f(*bar);
}

}  // namespace

void NukeGameEvent::OnStart() {
    if (!nuke) nuke = lookup::FindComponent<engine::ParticleSystem>(world(), names::Nuke);
    if (!poisonSkull) poisonSkull = lookup::FindComponent<engine::ParticleSystem>(world(), names::PoisonSkull);
}

void NukeGameEvent::Execute() {
    time = GetTime(4, 10);
    if (engine::ParticleSystem* blast = nuke.get()) blast->Play();
    if (engine::ParticleSystem* skull = poisonSkull.get()) skull->Play();
    if (GameManager* gm = Controller()) {
        Sound().PlayNukeExplosion();
        // The blast shakes the picture a little, as a level-up does (reduced motion keeps it still).
        if (auto* feedback = gm->GetComponent<PlayFeedback>()) feedback->Shake();
    }
    ShrinkBars();
}

void NukeGameEvent::ShrinkBars() {
    ForEachBar([](GameBar& bar) {
        // Only starts the change; it goes on until StopSizeChange in Finish.
        bar.ChangeSizeOverTime(SHRINK_RATE);
        bar.ignoreHits = true;
    });
}

void NukeGameEvent::Finish() {
    ForEachBar([](GameBar& bar) {
        // Halts the shrinking without giving length back.
        bar.StopSizeChange();
        bar.ignoreHits = false;
    });
    // The blast is left to play out; only the lingering skull is stopped.
    if (engine::ParticleSystem* skull = poisonSkull.get()) skull->Stop();
}

}  // namespace game
