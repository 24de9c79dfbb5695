// One of the four arena walls: its size and place, how a ball hit shortens it, how far a drag may
// slide it, and where a ball that strikes it is put back. GameBarManager moves the four together.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "game/core/GameBarType.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameBarManager;
class GameManager;

class GameBar : public engine::Component {
public:
    int hits = 0;               // counted hits since the last reset: shortening and the level-up rule
    float originalScaleX = -1;  // full-size scale as fitted to the screen; -1 until fitted
    float originalScaleY = -1;
    float originalPositionX = 0;  // fitted centre
    float originalPositionY = 0;
    float scaleRate = 0;          // length lost per counted hit
    bool ignoreHits = false;      // hits do not shorten the wall (the nuke)
    engine::Screen fittedScreen;  // the screen the full-size values above were fitted to

    GameBarType GetBarType() const;
    bool IsHorizontal() const;

    engine::Vec3 GetPosition() const;
    void SetPosition(engine::Vec3 position);
    // Drawn size in world units: the sprite's size times the wall's scale.
    engine::Vec2 GetSize() const;
    float GetWidth() const { return GetSize().x; }
    float GetHeight() const { return GetSize().y; }
    float GetXMin() const { return GetPosition().x - GetWidth() * 0.5f; }
    float GetXMax() const { return GetPosition().x + GetWidth() * 0.5f; }
    float GetYMin() const { return GetPosition().y - GetHeight() * 0.5f; }
    float GetYMax() const { return GetPosition().y + GetHeight() * 0.5f; }
    // The direction in degrees that points from the wall into the arena.
    float GetAngle() const;

    // The wall slid as far as the safe area allows towards its low or high end.
    engine::Vec3 GetMinimumPosition() const;
    engine::Vec3 GetMaximumPosition() const;

    // One drag step along the wall's own axis; a wall at full length stays (except in the tutorial).
    void Move(engine::Vec2 delta);
    // A hit: shortens the wall and counts it; isEvent for a lightning strike (no sound, no challenge).
    void Collide(bool isEvent);
    // Back to full size at the fitted place, hit count 0.
    void ResetPosition();
    // Shrinks the wall by one world unit per `rate` seconds down to its minimum, until stopped.
    void ChangeSizeOverTime(float rate);
    void StopSizeChange();

    // The centre this wall may reach at most with a drag step of `delta`.
    engine::Vec3 CheckCollision(engine::Vec2 delta) const;
    // The same within the safe area already measured in world units (one drag step measures it
    // once for all four walls).
    engine::Vec3 CheckCollision(engine::Vec2 delta, const engine::Rect& safeArea) const;
    // Whether the wall's high (right or top) or low end lies in the corner square at that end.
    bool UsingSharedSpaceMax() const;
    bool UsingSharedSpaceMin() const;
    // Gap between a vertical wall's top or bottom end and the horizontal wall there, to one
    // decimal place (10 for a horizontal wall); 0 means the outlines meet.
    double ClosestDistanceTop() const;
    double ClosestDistanceBottom() const;
    // Where a ball at (x, y) with this radius is put back after striking this wall.
    engine::Vec2 GetBallResetPosition(float x, float y, float radius) const;

    // Puts the wall at a centre and scale at once, drawn there without smoothing from its old place.
    void Place(engine::Vec3 centre, engine::Vec3 scale);
    bool IsDrawn() const;
    void SetDrawn(bool drawn);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The manager that holds this wall, set when it binds the walls; it and the wall clear the
    // link when either goes, so it never points at a removed component.
    GameBarManager* manager = nullptr;

private:
    bool UsingSharedSpaceMax(const engine::Rect& area) const;
    bool UsingSharedSpaceMin(const engine::Rect& area) const;
    engine::Routine SizeOverTime(float rate);
    // Clamps the shrinking length to the wall's minimum: a quarter of a horizontal wall's full
    // length, a fifth of a vertical wall's.
    void ClampLength(engine::Vec3& scale) const;
    double CornerGap(const GameBar* horizontal, bool top) const;

    engine::RoutineHandle sizeChangeRoutine;
    // The wall sprite's own size in world units, kept with the sprite it belongs to: the drawn
    // size is still its scale times this, every time it is asked.
    mutable uint64_t sizedSprite = 0;  // the sprite's unique id
    mutable uint32_t sizedVersion = 0;
    mutable engine::Vec2 spriteSize{1, 1};
    GameBarType type = GameBarType::UNKNOWN;  // from the tag, taken when the wall wakes
    // Siblings on the same object, so they live exactly as long as this component.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

}  // namespace game
