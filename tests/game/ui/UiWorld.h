// A plain world with one screen-space canvas "Canvas" at the reference size (one canvas unit a
// pixel on the default 1080 x 1920 screen), a main camera, and a headless runner for frames and
// fingers. The UI tests build what they need under the canvas.
#pragma once
#include <string>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/headless/HeadlessRunner.h"
#include "tests/game/ServicesScope.h"

class UiWorld {
public:
    UiWorld() {
        engine::GameObject& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        camera = &cam.AddComponent<engine::Camera>();
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        world.ui().Layout(world);
    }

    // A rectangle under `parent` (the canvas when none) anchored at one point of it.
    engine::RectTransform& Rect(const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                                engine::Vec2 size, engine::GameObject* parent = nullptr,
                                engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = offset;
        rect.sizeDelta = size;
        rect.pivot = pivot;
        return rect;
    }
    // The same with an image that catches the finger.
    engine::RectTransform& Target(const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                                  engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::RectTransform& rect = Rect(name, anchor, offset, size, parent);
        rect.gameObject().AddComponent<engine::Image>().raycastTarget = true;
        return rect;
    }

    void Frames(int n) { runner.Frames(n); }
    void Seconds(double s) { runner.Seconds(s); }

    ServicesScope services;  // no outside services
    engine::World world;
    frontend::HeadlessRunner runner{world};
    engine::Camera* camera = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
