/*
 * Runs a game's single revive offer from its opening to its outcome. OnLoad makes it available
 * again, and OnSwitchEndMenu shows it and starts the timed pulse. Activate leads through PostAd
 * and a countdown to Respawn, while Skip, a failed request or the end of the pulse leads to
 * GameOver, which passes the end on to the ball. `used` keeps a game to one offer, and `offering`
 * lets the buttons act only while it is open.
 */
#include "game/bonuses/ExtraLifeBonus.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/core/BallScript.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/PulseManager.h"
#include "game/core/Task.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/services/AdManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

BallScript* MainBall(engine::World& world) {
    engine::GameObject* ball = world.FindWithTag(tags::ball, true);
    return ball ? ball->GetComponent<BallScript>() : nullptr;
}

}  // namespace

void ExtraLifeBonus::OnLoad() {
    used = false;
    offering = false;
    if (!extraLifeCanvas) {
        extraLifeCanvas = world().FindWithTag(tags::extraLifeCanvas, true);
        extraLifeButton = world().FindWithTag(tags::extraLifeButton, true);
        extraLifeButtonAd = world().FindWithTag(tags::extraLifeButtonAd, true);
    }
    Ui::SetShown(extraLifeCanvas, false);
}

void ExtraLifeBonus::OnSwitchEndMenu() {
    if (used) return;
    used = true;
    offering = true;
    const bool owned = amount > 0;
    Ui::SetShown(extraLifeCanvas, true);
    Ui::SetShown(extraLifeButton, owned);
    Ui::SetShown(extraLifeButtonAd, !owned);
    // The pulse needs the heart and ring of the button on screen: with 2 lives owned those of the
    // owned button, with 0 those of the request button.
    engine::GameObject* shown = owned ? extraLifeButton.get() : extraLifeButtonAd.get();
    engine::Transform* heart = shown ? shown->transform.Find(names::HeartImage) : nullptr;
    heartImage = heart ? heart->gameObject().GetComponent<engine::Image>() : nullptr;
    engine::Image* ring = shown ? shown->GetComponent<engine::Image>() : nullptr;

    // The pulse outlasts this call, so its callback holds a Ref and does nothing once the
    // component is gone.
    engine::Ref<ExtraLifeBonus> self(this);
    if (auto* pulse = Manager<PulseManager>())
        task = pulse->Pulse(heartImage, ring, OFFER_SECONDS, [self] {
            if (ExtraLifeBonus* bonus = self.get()) bonus->GameOver();
        });
}

void ExtraLifeBonus::Activate() {
    if (!offering) return;  // the offer has ended: a late press revives nothing
    offering = false;
    // The offer's clock stops before the revive begins, because its end would call GameOver in the
    // middle of it.
    if (task) task->Stop();
    StatisticsManager* statistics = Manager<StatisticsManager>();
    if (amount > 0) {
        if (statistics) statistics->Revived();
        SetAmount(amount - 1);
        PostAd();
        return;
    }
    if (statistics) statistics->RevivedAd();
    engine::Ref<ExtraLifeBonus> self(this);
    if (auto* ads = Manager<AdManager>()) {
        // The first callback grants the revive and the second ends the game. The offer's canvas
        // stays up until one of them runs, since both hide it.
        ads->ShowExtraLifeAd([self] { if (ExtraLifeBonus* b = self.get()) b->PostAd(); },
                             [self] { if (ExtraLifeBonus* b = self.get()) b->GameOver(); });
        return;
    }
    PostAd();
}

void ExtraLifeBonus::Skip() {
    if (!offering) return;
    if (task) task->Stop();
    GameOver();
}

void ExtraLifeBonus::PostAd() {
    Ui::SetShown(extraLifeCanvas, false);
    GameManager* gm = Controller();
    if (!gm) return;
    // The game stays paused through the countdown; Respawn puts the ball back first and only then
    // lifts the pause.
    gm->paused = true;
    if (auto* challenges = Manager<ChallengeManager>()) challenges->UsedHeart();
    PulseManager::CountdownThen(Manager<PulseManager>(), REVIVE_COUNTDOWN, *this, &ExtraLifeBonus::Respawn);
}

void ExtraLifeBonus::Respawn() {
    GameManager* gm = Controller();
    if (!gm) return;
    Ui::SetShown(gm->uiCanvas, false);
    Ui::SetShown(gm->gameCanvas, true);
    if (BallScript* ball = MainBall(world())) ball->InitRespawn();
    used = true;
    gm->paused = false;
}

void ExtraLifeBonus::GameOver() {
    offering = false;
    task.reset();
    Ui::SetShown(extraLifeCanvas, false);
    if (BallScript* ball = MainBall(world())) ball->GameOver();
}

void ExtraLifeBonus::OnGameEnd() {
    // A game left while the offer is up (the app's menu, a restart) takes the offer with it.
    offering = false;
    if (task) task->Stop();
    task.reset();
    Ui::SetShown(extraLifeCanvas, false);
}

}  // namespace game
