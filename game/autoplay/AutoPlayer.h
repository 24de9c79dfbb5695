// The bot: plays the game as a player would. Before every frame it looks at the screen the way a
// player does — the ball's place and flight, the walls, the buttons shown — and answers with the
// same input a player gives: one finger dragged over the screen (never a shortcut around the
// drag control) and taps on the buttons. It predicts where each ball will strike next, as the
// watcher does, and slides the walls there; it reads how far the walls follow the finger, so
// slowed and inverted walls do not fool it. Off the play it presses Play, takes the revive and
// watcher offers, and presses Replay until it has played the games asked for.
#pragma once
#include <string>

#include "engine/Math.h"
#include "game/autoplay/AutoPlaySummary.h"

namespace engine {
class World;
}

namespace game {

class GameManager;

class AutoPlayer {
public:
    // A button must stay in sight this many frames before the bot taps it, as a player would
    // react: it also lets each screen's entrance play out.
    static constexpr int REACTION_FRAMES = 18;
    // How far the walls may slide in one frame at most, in world units.
    static constexpr float MAX_WALL_STEP = 0.6f;

    // `skill` from 0 to 1 scales how far the finger may slide the walls per frame: a slower finger
    // misses sooner and its games are shorter.
    explicit AutoPlayer(engine::World& world, int gamesWanted = 0, float skill = 1);  // 0 games: for ever

    // Looks and answers: call once before each frame.
    void BeforeFrame();

    bool Done() const { return gamesWanted_ > 0 && summary_.games >= gamesWanted_; }
    const AutoPlaySummary& summary() const { return summary_; }
    // Frames since a game last started or ended or the score last changed: a long stretch means
    // the bot (or the game) is stuck.
    long long FramesSinceProgress() const { return frame_ - lastProgress_; }
    // What the bot waits for when it has been still for long (for the stuck message).
    const std::string& Waiting() const { return waiting_; }

private:
    void Watch(GameManager& gm);
    void Steer(GameManager& gm);
    void Tap(GameManager& gm);
    void Finger(engine::Vec2 position, bool began);
    void Lift();

    engine::World& world_;
    int gamesWanted_;
    float maxWallStep_;
    AutoPlaySummary summary_;
    long long frame_ = 0;
    long long lastProgress_ = 0;
    bool fingerDown_ = false;
    engine::Vec2 finger_;
    bool wasGameOver_ = false;
    bool wasPlaying_ = false;
    bool eventWasRunning_ = false;
    int lastCoins_ = -1;
    int lastScore_ = -1;
    std::string candidate_;  // the button the bot is about to tap
    int candidateFrames_ = 0;
    int tutorialFrames_ = 0;
    std::string waiting_;
};

}  // namespace game
