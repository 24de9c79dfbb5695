// Lays out every canvas each frame and turns the pointer (first touch, else the mouse) into
// presses, clicks and scroll drags on the topmost element under it.
#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class World;
class GameObject;
class Button;
class Canvas;
class ScrollRect;

class UiSystem {
public:
    // Runs before the listeners of every button click, however the click came (the pointer or a
    // script): where a game gives all its buttons one press sound.
    std::function<void(Button&)> onAnyClick;

    void Layout(World& world);
    void ProcessInput(World& world);
    // The root canvases in drawing order (lowest sort order first; equal ones in hierarchy order).
    std::vector<Canvas*> CanvasesInOrder(World& world) const;
    // Canvases enabled on active objects, kept by their OnEnable and OnDisable (so never one that
    // is disabled, inactive or destroyed), in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The topmost object under a screen point that catches hits, or nullptr.
    GameObject* HitTest(World& world, Vec2 screenPoint) const;
    // The button a hit at this point would press, or nullptr.
    Button* ButtonAt(World& world, Vec2 screenPoint) const;
    bool pointerOverUi(World& world, Vec2 screenPoint) const {
        return HitTest(world, screenPoint) != nullptr;
    }

private:
    const std::vector<Canvas*>& OrderCanvases(World& world) const;

    std::vector<Canvas*> canvases_;
    // Kept between hit tests, so that one allocates nothing once they have grown.
    mutable std::vector<Canvas*> ordered_;
    mutable std::vector<GameObject*> targets_;
    mutable std::vector<size_t> pathA_, pathB_;
    Ref<Button> pressed_;
    Ref<ScrollRect> scrolling_;
    Vec2 pressStart_;
    Vec2 lastPointer_;
    bool pointerDown_ = false;
    bool dragged_ = false;
};

}  // namespace engine
