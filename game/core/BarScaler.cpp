#include "game/core/BarScaler.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "game/core/GameBar.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"

namespace game {

engine::Camera* BarScaler::MainCamera(const engine::World& world) {
    engine::Camera* cam = camera ? cameraPointer : nullptr;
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
    const float w = std::max(0.0f, px.width - 2 * wall), h = std::max(0.0f, px.height - 2 * wall);
    return {px.x + (px.width - w) / 2, px.y + (px.height - h) / 2, w, h};
}

void BarScaler::Init(engine::World& world, const std::string& tag) {
    camera.reset();  // a scene load brings a new camera
    cameraPointer = nullptr;
    if (!MainCamera(world)) return;
    engine::GameObject* object = world.FindWithTag(tag);
    if (!object) return;

    const engine::Rect px = world.screen.safeArea();
    const engine::Rect area = SafeArea(world);
    const float L = area.x, R = area.xMax(), B = area.y, T = area.yMax();
    const float cx = ToWorldX(world, px.x + (px.xMax() - px.x) * 0.5f);
    const float cy = ToWorldY(world, px.y + (px.yMax() - px.y) * 0.5f);

    GameBar* bar = object->GetComponent<GameBar>();
    const engine::Vec3 scale0 = object->transform.lossyScale();
    const float w0 = bar ? bar->GetWidth() : scale0.x;
    const float h0 = bar ? bar->GetHeight() : scale0.y;

    const float V = T - B - 2 * WALL_THICKNESS;  // a vertical wall leaves one wall thickness free at each end
    const float H = R - L;
    engine::Vec3 centre, scale;
    if (tag == "barLeft" || tag == "barRight") {
        centre = {tag == "barLeft" ? L + w0 * 0.5f : R - w0 * 0.5f, cy, 0};
        scale = {WALL_THICKNESS, V, 1};
    } else if (tag == "barTop" || tag == "barBottom") {
        centre = {cx, tag == "barTop" ? T - h0 * 0.5f : B + h0 * 0.5f, 0};
        scale = {H, WALL_THICKNESS, 1};
    } else {
        return;
    }

    if (!bar) {
        object->transform.SetPosition(centre);
        object->transform.localScale = scale;
        return;
    }
    bar->Place(centre, scale);
    bar->originalScaleX = scale.x;
    bar->originalScaleY = scale.y;
    bar->originalPositionX = centre.x;
    bar->originalPositionY = centre.y;
    bar->scaleRate = bar->IsHorizontal() ? H * 0.25f : V / 5;
}

}  // namespace game
