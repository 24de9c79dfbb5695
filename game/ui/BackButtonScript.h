// The device's back key (Escape on a desktop) leaves the shop, the design shop and the
// challenges for the game scene. In the game scene it closes the settings panel or the records
// screen over the menu, and otherwise does nothing.
#pragma once
#include <string_view>

#include "engine/Component.h"

namespace game {

class BackButtonScript : public engine::Component {
public:
    // Whether the back key leaves this scene.
    static bool LeavesScene(std::string_view scene);

    void Update() override;

private:
    bool ClosePanel();  // false when neither is open
};

}  // namespace game
