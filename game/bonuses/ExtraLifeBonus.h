// The extra life: when the last ball escapes, a revive is offered for 5 seconds, once per game.
// Taken, the ball comes back after a 3-second countdown with the score kept. A player who owns
// no extra life is offered it all the same: the rewarded request pays for it at once.
#pragma once
#include <memory>

#include "engine/Ref.h"
#include "game/bonuses/GameBonus.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Task;

class ExtraLifeBonus : public GameBonus {
public:
    static constexpr int OFFER_SECONDS = 5;
    static constexpr int REVIVE_COUNTDOWN = 3;

    engine::Ref<engine::GameObject> extraLifeCanvas;    // tag "extraLifeCanvas": the offer
    engine::Ref<engine::GameObject> extraLifeButton;    // tag "extraLifeButton": revive with one owned
    engine::Ref<engine::GameObject> extraLifeButtonAd;  // tag "extraLifeButtonAd": revive through the request
    engine::Ref<engine::Image> heartImage;              // "HeartImage" of the button shown; pulses
    std::shared_ptr<Task> task;                         // the running 5-second offer
    bool used = false;                                  // the offer of this game has been made

    void OnLoad() override;
    void OnBarCollide(BallScript& /*collided*/) override {}
    void OnLevelChange() override {}
    void OnSwitchMainMenu() override {}
    void OnSwitchGame() override {}
    // The last ball escaped: the offer, unless this game had it already.
    void OnSwitchEndMenu() override;
    void OnUpdate() override {}
    void OnGameEnd() override;

    // The offer's button: spends one extra life, or asks the rewarded request when none is owned.
    void Activate();
    // The offer's skip button.
    void Skip();
    // The revive is granted: the countdown to the ball's return.
    void PostAd();
    // The countdown is over: the ball is back in play.
    void Respawn();
    // The revive is declined or ran out: the game ends.
    void GameOver();

private:
    bool offering = false;  // the offer is on screen and its buttons may still act
};

}  // namespace game
