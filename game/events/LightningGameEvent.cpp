/*
 * Runs the storm: Execute sets the life, starts the rain, the music and the strike loop, and
 * Finish stops the loop and the rain and brings the standard music back. StrikeLightnings picks a
 * wall through GetBar, flashes at a spot on it and passes it to OnLightningStrike. The loop has no
 * end of its own, so it relies on Finish to stop it.
 */
#include "game/events/LightningGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/ui/SoundManager.h"

namespace game {

void LightningGameEvent::OnStart() {
    // OnStart runs at each Init of the manager; a reference already bound is kept.
    if (!lightning) lightning = lookup::FindComponent<engine::ParticleSystem>(world(), names::Lightning);
    if (!rain) rain = lookup::FindComponent<engine::ParticleSystem>(world(), names::Rain);
}

GameBar* LightningGameEvent::GetBar(int id) const {
    const GameBarManager* walls = Manager<GameBarManager>();
    if (!walls) return nullptr;
    switch (id) {
        case 1:
            return walls->barLeft;
        case 2:
            return walls->barTop;
        case 3:
            return walls->barRight;
        case 4:
            return walls->barBottom;
        default:
            return nullptr;
    }
}

void LightningGameEvent::OnLightningStrike(GameBar& bar) { bar.Collide(true); }

void LightningGameEvent::Execute() {
    // Must be set here: Run ends an event whose `time` is still NO_TIME after Execute.
    time = GetTime(8, 15);
    // Stops a loop left from before, so two never strike side by side.
    routine.Stop();
    routine = StartCoroutine(StrikeLightnings());
    if (engine::ParticleSystem* r = rain.get()) r->Play();
    Sound().PlayLightningMusic();
}

void LightningGameEvent::Finish() {
    routine.Stop();
    if (engine::ParticleSystem* r = rain.get()) r->Stop();
    Sound().PlayStandardMusic();
}

engine::Routine LightningGameEvent::StrikeLightnings() {
    for (;;) {
        engine::Random& random = world().random;
        // The draw covers the ids 1 to 4 that GetBar knows. A missing wall skips this strike, but
        // the wait below still follows.
        if (GameBar* bar = GetBar(random.Range(1, 4))) {
            const engine::Vec3 c = bar->GetPosition();
            // Half extents around the centre keep the spot on the wall: centre x 3 and width 4
            // give 1 to 5.
            const float halfWidth = bar->GetWidth() / 2, halfHeight = bar->GetHeight() / 2;
            const float x = random.Range(c.x - halfWidth, c.x + halfWidth);
            const float y = random.Range(c.y - halfHeight, c.y + halfHeight);
            if (engine::ParticleSystem* strike = lightning.get()) {
                strike->transform().SetPosition({x, y, 0});
                strike->Stop(true, true);  // a new strike replaces the last one's flash
                strike->Play();
            }
            Sound().PlayLightningStrike();
            OnLightningStrike(*bar);
        }
        // Whole numbers are drawn, so the pause is exactly one or two seconds, not something
        // between.
        co_await engine::WaitForSeconds(static_cast<float>(random.Range(1, 2)));
    }
}

}  // namespace game
