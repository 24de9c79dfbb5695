// A UI button: clicked when the pointer goes down and up on it while it is interactable and it
// is the topmost element under the pointer. Press feedback tells the game when it is held.
#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    // Drawn over the button's own image while not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // Called with true when the pointer goes down on it and false when it lets go.
    std::function<void(Button&, bool pressed)> onPress;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the click listeners (a copy: a listener may change them).
    void Click();
    // Interactable here and in every canvas group above it.
    bool IsInteractable() const;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
