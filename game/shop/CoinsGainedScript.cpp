#include "game/shop/CoinsGainedScript.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/core/EndScreenBallScript.h"
#include "game/core/ScoreManager.h"

namespace game {

namespace {

void SetLabel(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void CoinsGainedScript::StartAll(int endScore, int ballAdd, int backgroundAdd, int coins) {
    endScoreInt = endScore;
    ballAddInt = ballAdd;
    backgroundAddInt = backgroundAdd;
    coinsInt = coins;
    engine::World& w = world();
    // The score ends showing the total with both bonuses, as the count-up leaves it.
    const int shownScore = ScoreManager::SaturatedSum(endScore, ballAdd, backgroundAdd);
    SetLabel(w.FindWithTag("endScore", true), std::to_string(shownScore));
    SetLabel(w.Find("ScoreTextBall", true), "+ " + std::to_string(ballAdd));
    SetLabel(w.Find("ScoreTextBackground", true), "+ " + std::to_string(backgroundAdd));
    SetLabel(w.Find("CoinsGained", true), "+ " + std::to_string(coins));
    engine::GameObject* picture = w.Find("ScoreImageBall", true);
    if (auto* ball = picture ? picture->GetComponent<EndScreenBallScript>() : nullptr) ball->SetImage();
}

}  // namespace game
