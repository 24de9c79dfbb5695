// Fades and locks a whole branch of UI: alpha multiplies everything drawn under it; a group that
// is not interactable disables its buttons, one that does not block lets pointer hits through.
#pragma once
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
