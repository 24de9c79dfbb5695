// The game-over screen, on "GameOverCanvas": first a card for every challenge this game
// completed, then the results panel and its buttons slide in, then the numbers count up one
// after another (score, ball bonus, design bonus, the final score, the diamonds gained), each
// with ticks. A tap fast-forwards: every move and count still to come finishes at once.
#pragma once
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class NewBestLine;

class CoinsGainedScript : public engine::Component {
public:
    // One completed challenge as its card shows it.
    struct ChallengeCard {
        std::string sprite;  // the challenge's picture, by SpriteManager name
        int maxGoal = 0;     // the highest goal reached
    };

    static constexpr float CARD_ZOOM_TIME = 0.5f;
    static constexpr float CARD_STAY = 1, LAST_CARD_STAY = 2;
    static constexpr float SLIDE_TIME = 1;
    // How far the panel and the buttons start off their places: 3 world units, in canvas units.
    static constexpr float SLIDE_DISTANCE = 3 * 1920.0f / 10;

    float duration = 1.0f;           // one count-up
    engine::AudioClipPtr audioClip;  // the tick
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> endScore, coins, gameOver, ballAdd, backgroundAdd;
    engine::Ref<engine::GameObject> burstAdd;  // the diamonds a diamond burst gave, a row of their own
    engine::Ref<engine::GameObject> backButton, replayButton, shareButton, scorePanel, safeArea;
    engine::Vec2 gameOverPos, backButtonPos, replayButtonPos, shareButtonPos, scorePanelPos;
    int endScoreInt = 0, ballAddInt = 0, backgroundAddInt = 0, coinsInt = 0, burstInt = 0;
    bool secondScore = false;
    bool skip = false;

    // Called once per game over with the game's numbers; `burst` of the diamonds `coins` came
    // from diamond bursts in play.
    void StartAll(int endScore, int ballAdd, int backgroundAdd, int coins, int burst = 0);
    // The same with the completed challenges given.
    void StartWith(int endScore, int ballAdd, int backgroundAdd, int coins, std::vector<ChallengeCard> cards,
                   int burst = 0);
    // A tap or a click fast-forwards.
    void Update() override;

    // The challenges this game completed, from the challenges (which learn here that it ended).
    std::vector<ChallengeCard> TakeDoneChallenges();

private:
    engine::Routine ChallengeCards(int index, float zoomTime);
    void SlideIn();
    engine::Routine MoveToPosition(engine::Ref<engine::GameObject> object, engine::Vec2 destination, float time);
    engine::Routine CountTo(engine::Ref<engine::GameObject> label, int target, int start);
    void NextCount(const engine::GameObject& label);
    void Tick();
    void StopAll();

    std::vector<ChallengeCard> cards;
    engine::Ref<NewBestLine> newBestLine;  // told what the score's count shows
    engine::Ref<engine::GameObject> challengeBackground, challengeImage, challengeText;
    std::vector<engine::RoutineHandle> running;
};

}  // namespace game
