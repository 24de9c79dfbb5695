// One challenge's panel on the challenge screen: shows the challenge's claim level from the
// player's store (goal, progress bar, reward) and pays the reward when its button is pressed,
// one level at a time.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerPrefsManager;

class ChallengeSceneObject : public engine::Component {
public:
    std::string challengeId;  // set by the scene: the id of one challenge
    int32_t level = 0, maxLevel = 0, progress = 0, goal = 0, reward = 0;
    bool claimed = false;
    // The reward's diamond and number: in the diamonds' aqua while the goal is still ahead (on the
    // panel), in white on the claim button once it can be claimed (aqua on magenta reads poorly).
    engine::Color waitingRewardColor = engine::Color::Hex(0x00F5FF);
    engine::Color claimRewardColor = engine::Color::White();

    // The panel's parts, found by tag among its own descendants first.
    engine::Ref<engine::Image> progressImage;                 // "challengeProgressImage", filled
    engine::Ref<engine::Text> progressText;                   // "challengeProgressText": "37 / 100"
    engine::Ref<engine::Text> goalText;                       // "challengeGoalText": "x 100"
    engine::Ref<engine::Text> challengeRewardText;            // "challengeRewardText"
    engine::Ref<engine::GameObject> challengeDoneBackground;  // "challengeDoneBackground"
    engine::Ref<engine::GameObject> challengeRewardButton;    // "challengeRewardButton"

    void Start() override { Init(); }

    // Shows the claim level as stored; again after a claim that moves to the next level.
    void Init();
    // The reward button: pays the claim level's reward once its goal is reached.
    void OnChallengeButtonClick();
    // The first object with the tag among this panel's descendants (inactive ones too), else
    // the first in the scene.
    engine::GameObject* FindObjectWithTag(const std::string& tag) const;

private:
    PlayerPrefsManager* Prefs() const;
    void BindParts();
    engine::Button* RewardButton() const;
    void ColourReward(engine::Color color);
};

}  // namespace game
