#include "game/core/Managers.h"

#include "game/ui/SoundManager.h"

namespace game {

SoundManager& Sound() {
    // Never on an object and without a sound source, so every call on it plays nothing.
    static SoundManager silent;
    if (SoundManager* sound = Manager<SoundManager>()) return *sound;
    return silent;
}

}  // namespace game
