/*
 * Lays the outline over its wall once a frame. Start caches the images and rectangle and asks
 * AssignBar for the wall; while none is bound, LateUpdate asks again and does nothing more that
 * frame. Once bound, LateUpdate hides the images of a wall that is not drawn; otherwise it lets
 * ChooseSprite pick the sprite of a vertical wall and FitToWall set the rectangle.
 */
#include "game/core/OutlineScaler.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/shop/SpriteManager.h"

namespace game {

void OutlineScaler::Start() {
    image = GetComponent<engine::Image>();
    rect = GetComponent<engine::RectTransform>();
    AssignBar();
    if (transform().childCount() > 0) {
        engine::GameObject& child = transform().GetChild(0)->gameObject();
        outline = &child;
        outlineImage = child.GetComponent<engine::Image>();
    }
    barManager = Manager<GameBarManager>();

    // The filled rectangle only shows under a gradient effect, which our designs draw themselves.
    if (image) image->SetEnabled(false);
}

// A name that matches none of the four leaves gameBar unchanged, so an unbound outline comes back
// here every frame.
void OutlineScaler::AssignBar() {
    GameBarManager* manager = Manager<GameBarManager>();
    if (!manager) return;
    const std::string& name = gameObject().name;
    if (name == "TopBarOutline") gameBar = manager->barTop;
    if (name == "BottomBarOutline") gameBar = manager->barBottom;
    if (name == "LeftBarOutline") gameBar = manager->barLeft;
    if (name == "RightBarOutline") gameBar = manager->barRight;
}

void OutlineScaler::LateUpdate() {
    GameBar* bar = gameBar.get();
    if (!bar) {
        AssignBar();
        return;
    }
    engine::Image* line = outlineImage.get();
    if (!bar->IsDrawn()) {
        if (image) image->SetEnabled(false);
        if (line) line->SetEnabled(false);
        return;
    }
    // A horizontal wall keeps the sprite it has. Names are compared so that a sprite already in
    // place is not set again, and a null choice leaves the old one.
    if (line && !bar->IsHorizontal()) {
        engine::SpritePtr target = ChooseSprite();
        if (target && (!line->sprite || line->sprite->name != target->name)) line->sprite = std::move(target);
    }
    if (line) line->SetEnabled(true);
    FitToWall();
}

// Needs a bound gameBar, which LateUpdate checks before the call. A gap counts as closed only at
// exactly 0, and the test for both ends comes first, or the top test would take that case.
engine::SpritePtr OutlineScaler::ChooseSprite() const {
    const SpriteManager* sprites = Manager<SpriteManager>();
    if (!sprites) return nullptr;
    const GameBar* bar = gameBar.get();
    const bool top = bar->ClosestDistanceTop() == 0;
    const bool bottom = bar->ClosestDistanceBottom() == 0;
    if (top && bottom) return sprites->outline_both;
    if (top) return sprites->outline_top;
    if (bottom) return sprites->outline_bottom;
    return sprites->outline;
}

// The outline lives on a UI canvas, whose world is screen pixels, while the wall lives in the main
// camera's world: place the rectangle over the wall where the wall is drawn this frame.
void OutlineScaler::FitToWall() {
    const engine::Camera* cam = BarScaler::MainCamera(world());
    const GameBar* bar = gameBar.get();
    if (!rect || !cam || !bar) return;
    const engine::Vec3 p = engine::DrawnPosition(bar->transform(), world().time.fixedAlpha);
    const engine::Vec2 half = bar->GetSize() * 0.5f;
    // Two opposite corners give both place and size in pixels: corners at x 300 and 400 make a
    // centre of 350 and a width of 100.
    const engine::Vec3 low = cam->WorldToDrawnScreenPoint({p.x - half.x, p.y - half.y, 0});
    const engine::Vec3 high = cam->WorldToDrawnScreenPoint({p.x + half.x, p.y + half.y, 0});
    const engine::Vec3 centre = (low + high) * 0.5f;
    const engine::Vec2 size{high.x - low.x, high.y - low.y};

    const engine::Transform* parent = transform().parent();
    if (parent != rectParent || !parentRect) {
        rectParent = parent;
        parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    }
    engine::Vec2 local = centre.xy(), parentScale{1, 1};
    engine::Rect parentArea;
    if (parent) {
        local = parent->InverseTransformPoint({centre.x, centre.y, 0}).xy();
        const engine::Vec3 s = parent->lossyScale();
        // A zero scale counts as 1 because the pixel size is divided by it below.
        parentScale = {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
        if (const engine::RectTransform* area = parentRect.get()) parentArea = area->rect;
    }
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    // The local point is measured from the parent's origin, the anchored position from its centre:
    // local x 350 in an area from 0 to 800 becomes -50.
    rect->anchoredPosition = local - parentArea.center();
    rect->sizeDelta = {size.x / parentScale.x, size.y / parentScale.y};
}

}  // namespace game
