// The ball. It moves itself every fixed step, decides on its own whether it struck a wall or got
// past one, and bounces off at a random angle around the wall's inward direction. The same
// component is the menu ball, a game ball, the tutorial's practice ball and the design shop's ball.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class CircleCollider2D;
}  // namespace engine

namespace game {

class GameBar;
class GameBonusManager;
class GameManager;
class ScoreManager;
class WatcherBonus;

class BallScript : public engine::Component {
public:
    // No preset angle for the next bounce.
    static constexpr float NO_ANGLE = -999;
    // Start speeds in world units per fixed step, and the spread of a bounce around a wall's normal.
    static constexpr float MENU_SPEED = 0.09f;
    static constexpr float BEGINNER_SPEED = 0.06f;
    static constexpr float GAME_SPEED = 0.09f;
    static constexpr float TUTORIAL_SPEED = 0.03f;
    static constexpr float BOUNCE_SPREAD = 80;
    // A level change speeds a ball up to this at most.
    static constexpr float LEVEL_SPEED_CAP = 0.29f;

    engine::Rigidbody2D* rigidbody = nullptr;  // a sibling: lives exactly as long as this component
    float radius = 0;                          // collider radius times the ball's scale x
    engine::Vec2 velocity;                     // displacement per fixed step; its length is `speed`
    float speed = 0;
    float nextAngle = NO_ANGLE;                            // the next bounce's angle instead of a random one (watcher, tutorial)
    engine::Ref<engine::ParticleSystem> currentParticles;  // the chosen ball's trail, if it has one
    engine::Ref<WatcherBonus> watcherBonus;
    bool extraBall = false;  // a ball the second-ball event added to the play

    void InitMainMenu();
    void InitGame(bool watcherDone, bool respawn);
    void InitRespawn();
    void InitTutorial();
    void EndTutorial();
    void InitShop();
    // The ball got past a wall.
    void GameOver();
    // The wall the ball at (newX, newY) strikes, tested right, left, top, bottom; nullptr for none.
    GameBar* CheckCollision(float newX, float newY) const;
    // An angle pointing away from the corner a hit lies in, for that wall and corner.
    float GetCornerAngle(const GameBar* collided, const std::string& corner);
    void LoadParticles(int activeID);
    void RotateBall();

    bool IsStarted() const { return started; }
    // Puts the ball at the arena's centre at once, replacing a move of this step.
    void PlaceAtCentre();
    // The arena or the screen changed shape: takes the new faces to bounce at and, only when it
    // now lies beyond one, moves the ball just inside, so a resize neither jumps it nor loses it.
    void FollowArena();

    void Awake() override;
    void FixedUpdate() override;

private:
    // The menu ball (bouncing at the screen's edges) or the design shop's (within the walls).
    void InitFreeBall(bool withinWalls);
    void TakeManagers();
    void JoinBalls();
    void SetLimitsFromWalls();
    void SetLimitsFromScreen();
    void SetPicture(int ballId);
    void ShowPicture(bool shown);
    void TakeRadius();
    void RandomDirection();
    engine::Vec2 Position() const;
    // Moves the ball's body there at this physics step.
    void MoveTo(engine::Vec2 to);
    void GameStep(GameManager& gm);
    void PracticeStep();
    // Whether the point, at the ball's radius, lies beyond a wall's outer face.
    bool Escaped(engine::Vec2 n) const;

    ScoreManager* scoreManager = nullptr;  // managers live on the central object, for the whole run
    GameBonusManager* bonusManager = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // siblings
    engine::CircleCollider2D* circle = nullptr;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the inner faces the ball bounces at
    bool limitsFromScreen = false;                 // those faces are the screen's edges (the menu)
    bool started = false;
    engine::SpritePtr ballSprite;
};

}  // namespace game
