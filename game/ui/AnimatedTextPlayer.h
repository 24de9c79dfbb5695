// The floating message: one short text that rises from where it is shown and then goes. Only one
// message is on screen at a time; a new one takes the text over and starts its rise again.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimatedTextPlayer : public engine::Component {
public:
    // The resource the message text is made from.
    static constexpr const char* MESSAGE_TEXT = "UI/MessageText";
    // How far a message rises in all, in canvas units.
    static constexpr float RISE = 80;
    // The height on screen, in canvas units, of a message shown at `fontSize` message units.
    static float DrawnSize(float fontSize);

    engine::Ref<engine::GameObject> atpObject;  // the one reusable message text
    engine::RoutineHandle current;              // its running rise

    // The message text, shown again, or made from the resource when it is gone.
    engine::GameObject* Fetch();
    // Shows `text` at the centre of `parent`, a UI element; the font size is in message units.
    void Play(const std::string& text, engine::GameObject* parent, float fontSize, engine::Color fontColor);
    // The same, placed at a point of the screen (pixels) while parented to `parent`. With
    // `diamond` the message counts diamonds: the diamond picture stands before the text in its
    // colour, the pair centred on the point, so it never reads as points.
    void Play(const std::string& text, engine::Vec3 position, engine::GameObject* parent, float fontSize,
              engine::Color fontColor, bool diamond = false);
    engine::Routine MoveText(engine::Ref<engine::GameObject> textObject);

private:
    engine::GameObject* Show(const std::string& text, engine::GameObject* parent, float fontSize, engine::Color fontColor,
                             bool diamond);
    // Shows or hides the message's diamond before its text; how far the pair's centre lies right of
    // the text's, in the message's own units.
    static float PlaceDiamond(engine::GameObject& message, const std::string& text, float fontSize,
                              engine::Color color, bool shown);
};

}  // namespace game
