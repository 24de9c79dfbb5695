// The outline drawn around one wall: follows the wall's place and size every drawn frame, at the
// pose the wall is drawn at (between its last two fixed steps, shake included), so the two never
// part however fast the wall slides; on a vertical wall it opens the outline's end where it meets
// a horizontal wall so the two merge.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GameBar;
class GameBarManager;

class OutlineScaler : public engine::Component {
public:
    engine::Ref<GameBar> gameBar;             // the wall it follows
    engine::Image* image = nullptr;           // its own filled rectangle of the wall's size (a sibling)
    engine::Ref<engine::GameObject> outline;  // first child, whose image is the outline sprite
    GameBarManager* barManager = nullptr;

    void Start() override;
    void LateUpdate() override;

    // Binds the wall this outline's name gives ("TopBarOutline" -> the top wall, ...).
    void AssignBar();

private:
    // The outline sprite for a vertical wall from the gaps at its two ends.
    engine::SpritePtr ChooseSprite() const;
    void FitToWall();

    engine::Ref<engine::Image> outlineImage;
    engine::RectTransform* rect = nullptr;  // a sibling
    // The parent's rectangle, looked up again only when the outline changes parent.
    const engine::Transform* rectParent = nullptr;
    engine::Ref<engine::RectTransform> parentRect;
};

}  // namespace game
