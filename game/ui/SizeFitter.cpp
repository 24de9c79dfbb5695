#include "game/ui/SizeFitter.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace game {

void SizeFitter::Start() {
    if (!rect) rect = GetComponent<engine::RectTransform>();
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* fitted = rect.get();
    auto* view = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr;
    if (!view || !fitted) return;
    // Measured on the layout of this frame: Start runs before the frame lays the UI out.
    world().ui().Layout(world());
    const engine::Vec2 size = view->rect.size();
    fitted->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    fitted->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
}

}  // namespace game
