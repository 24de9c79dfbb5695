// What play looks like on top of what it does. A wall hit: the struck wall flashes white, a small
// burst of sparks in the ball's colour flies from the point of contact, and the ball squashes
// along the hit for a few frames. A level-up: a large "LEVEL n" grows in and fades over the
// level's fade, and the picture shakes a little. Nothing here touches a rule, a
// stored value, the ball's scale or the game's random draws: the sparks have their own generator,
// the squash and the shake change only how things are drawn. "Reduced motion" (the player's switch
// in the settings panel, or the setting reduced_motion, which wins over it) turns shake, squash and
// flashes off. A component of the central object.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BallScript;
class GameBar;

class PlayFeedback : public engine::Component {
public:
    static constexpr float FLASH_TIME = 0.08f;  // seconds the struck wall glows white
    static constexpr float SQUASH_TIME = 0.1f;  // seconds the ball takes to round out again
    static constexpr float SQUASH = 0.1f;       // the ball is this much flatter along the hit
    static constexpr float SHAKE_TIME = 0.15f;
    static constexpr float SHAKE_PIXELS = 6;  // the picture moves at most this far
    static constexpr int SPARKS_MIN = 6, SPARKS_MAX = 10;

    bool reducedMotion = false;     // from the settings or the player's switch at start-up; a test may set it
    engine::SpritePtr sparkSprite;  // set by the scene; none: a plain soft dot

    // The ball struck `wall`, and was put back at `ballAt` against its inner face.
    void OnBallHit(BallScript& ball, GameBar& wall, engine::Vec2 ballAt);
    // The level went up to `level`: the banner and a shake.
    void OnLevelUp(int level);
    // A small shake of the picture (a level-up; the nuke may call it too).
    void Shake();
    // Whether the running game asks for reduced motion (its PlayFeedback's switch).
    static bool ReducedMotion();
    // The settings file or the command line decide, whatever the player's switch says.
    static bool ReducedMotionFixed();
    // Reduced motion on or off at once: a shake, a flash or a squash under way ends now.
    void SetReducedMotion(bool on);

    // How the ball is drawn squashed (x along the hit); (1, 1) when round.
    static engine::Vec2 SquashAt(float secondsLeft);

    void Awake() override;
    void Update() override;

private:
    struct Flash {
        engine::Ref<engine::SpriteRenderer> sprite;
        float left = 0;
    };
    void FlashWall(GameBar& wall);
    void Sparks(const BallScript& ball, engine::Vec2 at, float inwardDegrees);
    void Squash(BallScript& ball, float hitDegrees);
    void UpdateFlashes(float dt);
    void UpdateSquash(float dt);
    void UpdateShake(float dt);

    engine::Random looks{0x51A4C5u};  // the sparks' and the shake's own draws
    std::vector<Flash> flashes;
    engine::Ref<engine::ParticleSystem> sparks;  // belongs to the scene it was made in
    engine::Ref<engine::SpriteRenderer> squashed;
    float squashLeft = 0;
    engine::Ref<engine::Camera> shaken;
    float shakeLeft = 0;
};

}  // namespace game
