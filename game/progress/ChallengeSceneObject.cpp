/*
 * Shows one challenge's claim level and pays its reward. Init binds the tagged parts, reads the
 * level's state from the player's store and draws it either as still open or as done. A press on
 * the reward button pays, records the claim and moves the level on in the store, then runs Init
 * again to show the next level. The fields hold what the last Init read, and the click handler
 * decides by them.
 */
#include "game/progress/ChallengeSceneObject.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

// Searches depth first, a child before its own descendants and those before the next sibling. The
// starting object itself is not tested.
engine::GameObject* FindTagBelow(const engine::GameObject& object, const std::string& tag) {
    for (const engine::Transform* child : object.transform.children()) {
        engine::GameObject& o = child->gameObject();
        if (o.CompareTag(tag)) return &o;
        if (engine::GameObject* deeper = FindTagBelow(o, tag)) return deeper;
    }
    return nullptr;
}

// The stored list's entry, 0 past its end (a panel whose challenge never ran shows nothing owed).
int32_t At(const std::vector<int32_t>& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[i] : 0;
}

}  // namespace

PlayerPrefsManager* ChallengeSceneObject::Prefs() const {
    return Manager<PlayerPrefsManager>();
}

engine::GameObject* ChallengeSceneObject::FindObjectWithTag(const std::string& tag) const {
    // The panel's own parts come first, because several panels can carry the same tags and a
    // scene-wide search could return another panel's part.
    if (engine::GameObject* own = FindTagBelow(gameObject(), tag)) return own;
    return world().FindWithTag(tag, true);
}

engine::Button* ChallengeSceneObject::RewardButton() const { return lookup::ComponentOf<engine::Button>(challengeRewardButton.get()); }

void ChallengeSceneObject::BindParts() {
    progressImage = lookup::ComponentOf<engine::Image>(FindObjectWithTag(tags::challengeProgressImage));
    progressText = lookup::ComponentOf<engine::Text>(FindObjectWithTag(tags::challengeProgressText));
    goalText = lookup::ComponentOf<engine::Text>(FindObjectWithTag(tags::challengeGoalText));
    challengeDoneBackground = FindObjectWithTag(tags::challengeDoneBackground);
    challengeRewardButton = FindObjectWithTag(tags::challengeRewardButton);
    challengeRewardText = lookup::ComponentOf<engine::Text>(FindObjectWithTag(tags::challengeRewardText));
    if (engine::Button* button = RewardButton()) {
        // Init runs again after a claim, so the old listener has to go; otherwise they would pile
        // up and one press would call the handler several times.
        button->RemoveAllListeners();
        engine::Ref<ChallengeSceneObject> self(this);
        button->AddListener([self] {
            if (ChallengeSceneObject* panel = self.get()) panel->OnChallengeButtonClick();
        });
    }
}

void ChallengeSceneObject::Init() {
    BindParts();
    // Hidden first because the level shown before may have left it visible; the done branch below
    // turns it on again.
    if (engine::GameObject* done = challengeDoneBackground.get()) done->SetActive(false);

    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) return;
    level = prefs->GetChallengeLevel(challengeId);
    maxLevel = prefs->GetChallengeMaxLevel(challengeId);
    // The claim flag, reward and goal are all looked up for the level just read, so that read must
    // stay ahead of them.
    claimed = prefs->IsChallengeRewardClaimed(challengeId, level);
    reward = At(prefs->GetChallengeReward(challengeId), level);
    progress = prefs->GetChallengeProgress(challengeId);
    goal = At(prefs->GetChallengeGoal(challengeId), level);

    if (engine::Text* label = challengeRewardText.get()) label->text = std::to_string(reward);
    if (engine::GameObject* button = challengeRewardButton.get()) button->SetActive(!claimed);
    if (engine::Text* label = goalText.get()) label->text = "x " + std::to_string(goal);

    const bool open = progress < goal;
    if (engine::Button* button = RewardButton()) button->interactable = !open;
    // Only the button's picture is switched off while the goal is ahead. The object stays active,
    // so its icon child can still show the reward.
    if (auto* image = lookup::ComponentOf<engine::Image>(challengeRewardButton.get())) image->SetEnabled(!open);
    ColourReward(open ? waitingRewardColor : claimRewardColor);
    if (!open) {
        if (engine::GameObject* done = challengeDoneBackground.get()) done->SetActive(true);
        if (engine::Image* bar = progressImage.get()) bar->fillAmount = 1;
        // A reached goal reads as complete, however far the counter went past it.
        if (engine::Text* label = progressText.get()) label->text = std::to_string(goal) + " / " + std::to_string(goal);
        return;
    }
    // Here the counter is below the goal, so with a counter of 0 or more the goal is at least 1
    // and the division is sound. 37 of 100 fills 0.37 of the bar.
    if (engine::Image* bar = progressImage.get())
        bar->fillAmount = std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
    if (engine::Text* label = progressText.get()) label->text = std::to_string(progress) + " / " + std::to_string(goal);
}

// Colours the reward number and the button's icon together. The icon is looked up by name under
// the button, and a missing part is skipped.
void ChallengeSceneObject::ColourReward(engine::Color color) {
    if (engine::Text* label = challengeRewardText.get()) label->color = color;
    engine::GameObject* button = challengeRewardButton.get();
    engine::Transform* icon = button ? button->transform.Find(names::Icon) : nullptr;
    if (auto* picture = lookup::ComponentOf<engine::Image>(icon ? &icon->gameObject() : nullptr)) picture->color = color;
}

void ChallengeSceneObject::OnChallengeButtonClick() {
    // Refuses a level that is unreached or already paid, whatever state the button is in.
    if (progress < goal || claimed) return;
    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) return;
    GameManager* gm = Controller();
    if (auto* particles = Manager<ParticleManager>()) particles->PlayParticle(names::ParticleConfetti);
    Sound().PlayConfettiSound();

    {
        // The diamonds, the claim and the next level: one commit, so no claim is paid twice.
        const auto claim = prefs->OneCommit();
        prefs->SetCoins(prefs->coins + reward);
        prefs->SetChallengeRewardClaimed(challengeId, level, true);
        // The claim is recorded under the old level before the level moves on. At maxLevel the
        // number stays, and the stored flag alone keeps that level from paying again.
        if (level < maxLevel) prefs->SetChallengeLevel(challengeId, level + 1);
    }
    if (gm) gm->UpdateCoins();
    // Init is not run after the last level, so the field has to be set here for a further press to
    // be refused.
    claimed = true;
    if (engine::GameObject* button = challengeRewardButton.get()) button->SetActive(false);
    if (level >= maxLevel) return;  // the last level stays shown, done and claimed
    // The counter is not reset by a claim, so the next level may be claimable at once: with goals
    // 10 and 100 and a counter of 120, claiming level 0 brings up level 1 already done.
    Init();
}

}  // namespace game
