// The bot: plays the game as a player would. Before every frame it looks at the screen the way a
// player does — the ball's place and flight, the walls, the buttons shown — and answers with the
// same input a player gives: one finger dragged over the screen (never a shortcut around the
// drag control) and taps on the buttons. It predicts where each ball will strike next with the
// watcher's own prediction, and slides the walls there; it reads how far the walls follow the finger, so
// slowed and inverted walls do not fool it, and with two balls it serves the one that strikes
// first on each axis. It plays the tutorial through (the drag steps, then the practice ball).
// Off the play it takes the revive and watcher offers, claims what is ready (the daily bonus,
// the prize wheel, finished challenges, the free diamonds), and presses Replay — or, every few
// games, goes back to the menu first to look for rewards — until it has played the games asked for.
// With keys it plays as a player at a keyboard: the arrow keys slide the walls, Enter presses each
// screen's main button (Play, the offers, Replay), and nothing else is touched.
#pragma once
#include <map>
#include <string>

namespace engine {
class Button;
}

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
    // After a tap the bot waits this long for the screen it opened, as a player watches it come.
    static constexpr int SETTLE_FRAMES = 45;
    // How far the walls may slide in one frame at most, in world units.
    static constexpr float MAX_WALL_STEP = 0.6f;

    // `skill` from 0 to 1 scales how far the finger may slide the walls per frame: a slower finger
    // misses sooner and its games are shorter. Skill 0 slides the walls away from where the ball
    // will strike: the shortest games there are, for soak runs through every screen of a game.
    explicit AutoPlayer(engine::World& world, int gamesWanted = 0, float skill = 1,
                        bool keys = false);  // 0 games: for ever

    // Looks and answers: call once before each frame.
    void BeforeFrame();

    bool Done() const { return gamesWanted_ > 0 && summary_.games >= gamesWanted_; }
    const AutoPlaySummary& summary() const { return summary_; }
    // Frames since a game last started or ended or the score last changed: a long stretch means
    // the bot (or the game) is stuck.
    long long FramesSinceProgress() const { return frame_ - lastProgress_; }
    // What the bot waits for when it has been still for long (for the stuck message).
    const std::string& Waiting() const { return waiting_; }

    // Every so many games the bot goes back to the menu instead of pressing Replay.
    static constexpr int MENU_EVERY = 10;

private:
    struct Target {
        float dx = 0, dy = 0;  // how far the walls should slide, world units
    };
    void Watch(GameManager& gm);
    void Play(GameManager& gm);
    Target Aim(GameManager& gm);
    Target Practise(GameManager& gm);
    void Drag(Target target);
    void Tap();
    void TapInGame();
    // Taps `button` once it has been in sight long enough; `what` names it, `count` (if any) is
    // raised by the tap.
    void Consider(const std::string& what, engine::Button* button, int* count = nullptr);
    void HoldKeys(float dx, float dy, float gain);
    void PressWithKeys();
    void Finger(engine::Vec2 position, bool began);
    void Lift();

    engine::World& world_;
    int gamesWanted_;
    float maxWallStep_;
    bool losing_;
    bool keys_;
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
    float swing_ = 1;                           // the tutorial's drag steps: which way the finger is heading
    int sceneVisits_ = 0;                       // side screens opened since the last game
    std::string scene_;                         // the scene of the last glance
    int tapsHere_ = 0;                          // taps since that scene came
    long long lastTap_ = -1000;                 // the frame of the last tap
    std::map<std::string, int> tapsSinceGame_;  // taps of each button since the last game ended
    std::string waiting_;
};

}  // namespace game
