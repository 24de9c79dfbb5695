// One short line at the top of every screen while the player's progress cannot reach the disk
// (a full disk, a read-only or vanished data folder): what the player does then lasts only until
// the game closes, unless the disk takes it again first, and the player should know. It shows
// nothing while saving works.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SaveWarning : public engine::Component {
public:
    static constexpr const char* PREFIX = "Progress cannot be saved: ";

    engine::Ref<engine::GameObject> line;  // the line's backdrop, shown only while saving fails
    engine::Ref<engine::Text> text;        // the line itself, on the backdrop

    void Update() override;

private:
    std::string shown;  // the problem the line says now; empty: hidden
};

}  // namespace game
