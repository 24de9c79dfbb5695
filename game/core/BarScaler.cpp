#include "game/core/BarScaler.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "game/core/GameBar.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"

namespace game {

engine::Camera* BarScaler::MainCamera(const engine::World& world) {
    engine::Camera* cam = camera ? cameraPointer : nullptr;
    // The reference is tested first, so the pointer is not followed once the camera is gone. A
    // camera of another world or a switched-off one is looked up anew.
    if (cam && &cam->world() == &world && cam->IsActiveAndEnabled()) return cam;
    cam = world.MainCamera();
    camera = cam;
    cameraPointer = cam;
    return cam;
}

float BarScaler::ToWorldX(const engine::World& world, float x) {
    const engine::Camera* cam = MainCamera(world);
    return cam ? cam->ScreenToWorldPoint({x, 0, 0}).x : x;
}

float BarScaler::ToWorldY(const engine::World& world, float y) {
    const engine::Camera* cam = MainCamera(world);
    return cam ? cam->ScreenToWorldPoint({0, y, 0}).y : y;
}

engine::Rect BarScaler::SafeArea(const engine::World& world) {
    const engine::Rect px = world.screen.safeArea();
    const engine::Camera* cam = MainCamera(world);
    if (!cam) return px;
    // The same as converting each edge on its own: the camera maps x and y independently.
    const engine::Vec3 low = cam->ScreenToWorldPoint({px.x, px.y, 0});
    const engine::Vec3 high = cam->ScreenToWorldPoint({px.xMax(), px.yMax(), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Rect BarScaler::ArenaInside(const engine::World& world) {
    const engine::Rect px = world.screen.safeArea();
    const engine::Camera* cam = MainCamera(world);
    const float unitsPerPixel = cam ? cam->UnitsPerPixel() : 0;
    if (unitsPerPixel <= 0) return px;
    const float wall = WALL_THICKNESS / unitsPerPixel;
    // At 0.01 units per pixel a wall is 30 pixels, so a safe area 1080 wide leaves 1020, starting
    // 30 further in. On an area narrower than two walls the size stops at 0 and the result sits at
    // the middle.
    const float w = std::max(0.0f, px.width - 2 * wall), h = std::max(0.0f, px.height - 2 * wall);
    return {px.x + (px.width - w) / 2, px.y + (px.height - h) / 2, w, h};
}

namespace {

// A wall at full size at its edge of the safe area: its centre, its scale and the length one
// counted hit takes off.
struct WallFit {
    engine::Vec3 centre, scale;
    float rate = 0;
};

// The fit of the wall with this tag, `across` being its drawn thickness (which sets how far its
// centre sits in from the edge); false for a tag that is no wall's.
bool FitWall(const engine::World& world, const std::string& tag, float across, WallFit& fit) {
    const engine::Rect px = world.screen.safeArea();
    const engine::Rect area = BarScaler::SafeArea(world);
    const float L = area.x, R = area.xMax(), B = area.y, T = area.yMax();
    const float cx = BarScaler::ToWorldX(world, px.x + (px.xMax() - px.x) * 0.5f);
    const float cy = BarScaler::ToWorldY(world, px.y + (px.yMax() - px.y) * 0.5f);
    const float V = T - B - 2 * BarScaler::WALL_THICKNESS;  // a vertical wall leaves one wall thickness free at each end
    const float H = R - L;
    if (tag == tags::barLeft || tag == tags::barRight) {
        fit.centre = {tag == tags::barLeft ? L + across * 0.5f : R - across * 0.5f, cy, 0};
        fit.scale = {BarScaler::WALL_THICKNESS, V, 1};
        fit.rate = V / 5;
        return true;
    }
    if (tag == tags::barTop || tag == tags::barBottom) {
        fit.centre = {cx, tag == tags::barTop ? T - across * 0.5f : B + across * 0.5f, 0};
        fit.scale = {H, BarScaler::WALL_THICKNESS, 1};
        fit.rate = H * 0.25f;
        return true;
    }
    return false;
}

void Remember(GameBar& bar, const WallFit& fit, const engine::World& world) {
    bar.originalScaleX = fit.scale.x;
    bar.originalScaleY = fit.scale.y;
    bar.originalPositionX = fit.centre.x;
    bar.originalPositionY = fit.centre.y;
    bar.scaleRate = fit.rate;
    bar.fittedScreen = world.screen;
}

}  // namespace

void BarScaler::Init(engine::World& world, const std::string& tag) {
    camera.reset();  // a scene load brings a new camera
    cameraPointer = nullptr;
    if (!MainCamera(world)) return;
    engine::GameObject* object = world.FindWithTag(tag);
    if (!object) return;

    GameBar* bar = object->GetComponent<GameBar>();
    const engine::Vec3 scale0 = object->transform.lossyScale();
    const bool vertical = tag == tags::barLeft || tag == tags::barRight;
    const float across = bar ? (vertical ? bar->GetWidth() : bar->GetHeight()) : (vertical ? scale0.x : scale0.y);
    WallFit fit;
    if (!FitWall(world, tag, across, fit)) return;

    if (!bar) {
        object->transform.SetPosition(fit.centre);
        object->transform.localScale = fit.scale;
        return;
    }
    bar->Place(fit.centre, fit.scale);
    Remember(*bar, fit, world);
}

bool BarScaler::Refit(engine::World& world, GameBar& bar) {
    if (bar.originalScaleX == -1 || bar.originalScaleY == -1) return false;  // never fitted: nothing to follow
    if (bar.fittedScreen == world.screen) return false;
    if (!MainCamera(world)) return false;
    const bool horizontal = bar.IsHorizontal();
    WallFit fit;
    if (!FitWall(world, bar.gameObject().tag, horizontal ? bar.GetHeight() : bar.GetWidth(), fit)) return false;

    // The wall keeps its state on the new edge: the steps its hits (or the nuke) took off its
    // length, and where it was slid to as a share of its full length, kept inside the safe area.
    const engine::Vec3 scale = bar.transform().localScale;
    const engine::Vec3 position = bar.GetPosition();
    const float oldFull = horizontal ? bar.originalScaleX : bar.originalScaleY;
    const float oldLength = horizontal ? scale.x : scale.y;
    const float oldCentre = horizontal ? bar.originalPositionX : bar.originalPositionY;
    const float stepsOff = bar.scaleRate > 0 ? std::max(0.0f, oldFull - oldLength) / bar.scaleRate : 0;
    const float slide = oldFull > 0 ? ((horizontal ? position.x : position.y) - oldCentre) / oldFull : 0;

    const float newFull = horizontal ? fit.scale.x : fit.scale.y;
    const float length = stepsOff > 0 ? std::max(newFull - stepsOff * fit.rate, 0.0f) : newFull;
    const engine::Rect area = SafeArea(world);
    const float low = (horizontal ? area.x : area.y) + length * 0.5f;
    const float high = (horizontal ? area.xMax() : area.yMax()) - length * 0.5f;
    const float along = (horizontal ? fit.centre.x : fit.centre.y) + slide * newFull;
    const float placed = low <= high ? std::clamp(along, low, high) : (low + high) * 0.5f;

    engine::Vec3 centre = fit.centre, newScale = fit.scale;
    (horizontal ? centre.x : centre.y) = placed;
    (horizontal ? newScale.x : newScale.y) = length;
    bar.Place(centre, newScale);
    Remember(bar, fit, world);
    return true;
}

}  // namespace game
