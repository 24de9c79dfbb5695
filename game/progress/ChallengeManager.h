// Keeps the levelled challenges: gathers the enabled ones before every game, forwards what the
// player does in play to them, stores their counters when a game reaches its end, and answers
// the main menu's badge and the game-over screen.
//
// For the game-over screen, after the game's end has been stored (GameEnded, which the game
// calls as the result is shown; calling it again is harmless):
//   for (ChallengeBase* ch : challengeManager->GetNowDoneChallenges())   // raised in this game
//       picture  SpriteManager's challenge sprite named ch->GetSprite()  -> challengeImage
//       text     "x " + std::to_string(challengeManager->GetMaxGoal(*ch)) -> challengeText
//   on the backdrop challengeBackground ("ChallengeBackgroundImage"), hidden by InitObjects.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/core/GameBarType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChallengeBase;

class ChallengeManager : public engine::Component {
public:
    // The enabled challenges in component order; they are components of this same object.
    std::vector<ChallengeBase*> challenges;
    // The game-over screen's challenge card, found at every game-scene load.
    engine::Ref<engine::GameObject> challengeBackground;  // "ChallengeBackgroundImage"
    engine::Ref<engine::Image> challengeImage;            // image of "ChallengeImage"
    engine::Ref<engine::Text> challengeText;              // label of "ChallengeGoal"

    // Binds the game-over screen's challenge card and hides its backdrop.
    void InitObjects();
    // Gathers the enabled challenges and loads their stored state; before every game. Progress
    // counted in a game that never reached its end is dropped here.
    void Init();
    // Challenges whose reached reward has not been claimed, each counted once: the menu's badge.
    int GetUnrewardedChallengeCount() const;
    // A game is about to start: each challenge remembers its reached level.
    void GameStarted();
    // What happened in play, passed to every challenge in order.
    void HitGameBar(GameBarType type);
    void NewHighscore(int score);
    void HitEventBox();
    void UsedHeart();
    void UsedWatcher();
    // The game reached its end: every counter is stored.
    void GameEnded();
    // The challenges that reached at least one new level in this game, in order.
    std::vector<ChallengeBase*> GetNowDoneChallenges() const;
    // The goal of the highest level the challenge has reached; 0 (and an error line) when it
    // has reached none.
    int GetMaxGoal(const ChallengeBase& ch) const;

private:
    template <class F>
    void ForEach(F&& f) {
        for (ChallengeBase* ch : challenges) f(*ch);
    }
};

}  // namespace game
