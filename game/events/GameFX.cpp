/*
 * Puffs particles from a random child emitter at a steady pace. Awake gathers the emitters once,
 * OnEnable starts the PlayFX loop, and each round PlayOne draws an emitter and reads from its name
 * how many particles to emit.
 */
#include "game/events/GameFX.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

// "Leaf_12_b" gives 12 and "Leaf_12" too; "Leaf", "Leaf_" and "Leaf_12b" give -1.
int GameFX::EffectNumber(const std::string& name) {
    const size_t first = name.find('_');
    if (first == std::string::npos) return -1;
    const size_t begin = first + 1;
    const size_t end = name.find('_', begin);
    const std::string_view piece(name.data() + begin, (end == std::string::npos ? name.size() : end) - begin);
    int value = -1;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be digits: a parse that stops early, overflows int or yields a negative
    // number is refused.
    if (ec != std::errc() || ptr != piece.data() + piece.size() || piece.empty() || value < 0) return -1;
    return value;
}

void GameFX::Awake() {
    effects.clear();
    for (engine::Transform* child : transform().children())
        if (auto* emitter = child->gameObject().GetComponent<engine::ParticleSystem>())
            effects.emplace_back(emitter);
}

// Routines stop when the scenery is switched off, so each switch-on starts the loop again.
void GameFX::OnEnable() { StartCoroutine(PlayFX()); }

void GameFX::PlayOne() {
    // A scenery without emitters, or an emitter whose name carries no effect number, plays nothing.
    if (effects.empty()) return;
    const int index = world().random.Range(0, static_cast<int>(effects.size()) - 1);
    engine::ParticleSystem* emitter = effects[static_cast<size_t>(index)].get();
    // The list is filled only in Awake, so an emitter may have gone since.
    if (!emitter) return;
    const int number = EffectNumber(emitter->gameObject().name);
    if (number <= 0) return;
    emitter->Emit(number);
}

engine::Routine GameFX::PlayFX() {
    for (;;) {
        const GameManager* gm = Controller();
        // While paused the loop looks again each frame, so a puff follows soon after resuming
        // instead of a full interval later.
        if (gm && gm->paused) {
            co_await engine::WaitForNextFrame{};
            continue;
        }
        PlayOne();
        co_await engine::WaitForSeconds(INTERVAL);
    }
}

}  // namespace game
