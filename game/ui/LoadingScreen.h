// The loading overlay shown while the game waits on the network. For now it only keeps the overlay
// hidden when a scene loads; the loading screen fills in when and how it shows.
#pragma once
#include "engine/Component.h"

namespace game {

class LoadingScreen : public engine::Component {
public:
    // Binds "LoadingScreenCanvas/LoadingScreen" and hides it.
    void Init();
};

}  // namespace game
