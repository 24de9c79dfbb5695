// The watcher: offered for 3 seconds before a game to a player who owns one. Switched on, it
// shows for every ball an arrow where the ball will strike the next wall, pointing the way it
// will bounce off, and makes that bounce come true.
#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/bonuses/GameBonus.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Task;

class WatcherBonus : public GameBonus {
public:
    // One ball's arrow and what it shows.
    struct Arrow {
        engine::Ref<BallScript> ball;
        engine::Ref<engine::GameObject> arrow;  // an instance of "WatcherArrow" under the canvas
        engine::Vec2 point;                     // world point of the predicted strike, on the wall
        float angle = 0;                        // the bounce angle the ball has been given
    };

    engine::Ref<engine::GameObject> watcherButton;  // tag "watcherButton": takes the offer
    engine::Ref<engine::Image> watcherImage;        // image of "WatcherImage": pulses during the offer
    std::shared_ptr<Task> task;                     // the running 3-second offer
    engine::Ref<engine::GameObject> watcherCanvas;  // "WatcherCanvas": the offer and the arrows
    std::vector<Arrow> watcherArrows;               // one per ball in play
    bool enabled = false;                           // switched on for this game

    static constexpr int OFFER_SECONDS = 3;

    void Awake() override { type = BonusType::WATCHER; }

    void OnLoad() override;
    void OnBarCollide(BallScript& ball) override { SetArrow(ball); }
    void OnLevelChange() override {}
    void OnSwitchMainMenu() override {}
    // The offer before the game's only ball starts.
    void OnSwitchGame() override;
    void OnUpdate() override;
    void OnGameEnd() override;

    // The offer's button: one watcher is spent and the game starts with it.
    void SetWatcherEnabled();
    // The offer is over, taken or not: the first ball starts.
    void InitGame();
    // Binds the offer's button and picture if needed, and hides them.
    void SetupWatcherButton();
    // A ball starts while the watcher is on: its first arrow.
    void SetWatcherArrow(BallScript& ball) { SetArrow(ball); }
    // Takes away the arrows of balls no longer in play (all of them outside a running game).
    void RemoveArrows();
    // The arrow recorded for the ball, if any.
    const Arrow* ArrowOf(const BallScript& ball) const;

private:
    // Predicts the ball's next strike, presets its bounce angle and places its arrow there.
    void SetArrow(BallScript& ball);
    Arrow& GetWatcherArrow(BallScript& ball);
    void PlaceOnCanvas(engine::GameObject& arrow, engine::Vec2 worldPoint, float angle);
    BallScript* FirstBall() const;
};

}  // namespace game
