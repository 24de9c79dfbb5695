/*
 * Takes the daily bonus from the menu button's countdown to the payout of the diamonds.
 * RefreshMenuButton restarts a coroutine whose ready callback sets currentStreak, which the screen
 * and the payout later read. Init gathers the tiles and starts a chain of StartAnimation
 * coroutines that fills in reward on reaching the streak day and ends in ShowEndDialog. Both
 * reward buttons lead to Reward, which saves the streak, the stamp and the coins and hides the
 * canvas. InitMainMenu has to come before Init, because CanOpen refuses while dailyBonusCanvas is
 * unset.
 */
#include "game/rewards/DailyBonusManager.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneManager.h"
#include "game/progress/PlayRecords.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/rewards/DailyBonusElement.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/TimedButton.h"
#include "game/services/AdManager.h"
#include "game/ui/Animations.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

engine::Button* DailyBonusManager::MenuButton() const {
    return lookup::ComponentOf<engine::Button>(dailyBonusButton.get());
}

// ---------------------------------------------------------------- the main menu's button

void DailyBonusManager::InitMainMenu() {
    if (!dailyBonusCanvas) dailyBonusCanvas = world().Find(names::DailyBonusCanvas, true);
    Ui::SetShown(dailyBonusCanvas.get(), false);
    RefreshMenuButton();
}

void DailyBonusManager::RefreshMenuButton() {
    engine::World& w = world();
    if (!dailyBonusButton) dailyBonusButton = w.Find(names::DailyBonusButton, true);
    if (!lockedImage) lockedImage = lookup::ChildObject(dailyBonusButton.get(), names::LockedImage);
    if (!timeLeft) timeLeft = lookup::ChildComponent<engine::Text>(lockedImage.get(), names::TimeLeft);
    if (!loadingImage) loadingImage = lookup::ChildObject(dailyBonusButton.get(), names::LoadingImage);
    // The button shows as loading and cannot be pressed until the countdown coroutine started
    // below takes over its state.
    Ui::SetShown(loadingImage.get(), true);
    if (engine::Button* button = MenuButton()) {
        // A rebuild reuses the same button, so without this a second listener would pile up and
        // one press would call ShowDailyBonus twice.
        button->RemoveAllListeners();
        button->AddListener([] { if (GameManager* gm = Controller()) gm->ShowDailyBonus(); });
        button->interactable = false;
    }
    Ui::SetShown(lockedImage.get(), false);
    Ui::SetShown(dailyBonusButton.get(), true);
    refresh.Stop();  // one refresh at a time: the rebuild starts over from loading
    refresh = StartCoroutine(RefreshDailyBonusTime());
}

engine::Routine DailyBonusManager::RefreshDailyBonusTime() {
    // Once the bonus can be taken, the streak it would grant: the next day while the last bonus
    // is less than two waits old, else day 1 again.
    const auto ready = [this](int64_t last, int64_t now) {
        PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
        const int32_t stored = prefs ? prefs->GetDailyBonusStreak() : 0;
        // A last time of 0 means no bonus was taken yet. Two waits are 47:59:58, so a bonus taken
        // on Monday at 10:00:00 keeps the streak until just before 09:59:58 on Wednesday.
        const bool streakHolds = last != 0 && now < last + 2 * WAIT_TIME;
        // The result stays within 1 to 6 for a stored streak of 0 or more: a stored 5 gives day 6,
        // a stored 6 starts again at day 1.
        currentStreak = streakHolds && stored <= 5 ? stored + 1 : 1;
    };
    return TimedButton::Countdown({dailyBonusButton, lockedImage, timeLeft, loadingImage},
                                  &PlayerPrefsManager::GetLastDailyBonusTime, WAIT_TIME, ready);
}

bool DailyBonusManager::DailyBonusAvailable() const {
    return TimedButton::WaitOverNow(&PlayerPrefsManager::GetLastDailyBonusTime, WAIT_TIME);
}

bool DailyBonusManager::ScreenOpen() const { return dailyBonusCanvas && dailyBonusCanvas->activeSelf(); }

bool DailyBonusManager::CanOpen() const {
    const GameManager* gm = Controller();
    if (!dailyBonusCanvas || !gm || !gm->TimeReady()) return false;
    // A missing scene manager counts as no switch under way, whereas a missing game manager
    // refuses above.
    const SceneManager* scenes = Manager<SceneManager>();
    return !(scenes && scenes->switching);
}

// ---------------------------------------------------------------- the screen

void DailyBonusManager::Init() {
    // Cleared for each opening, or the tap that skipped the previous animation would skip this one
    // as well.
    skip = false;
    bonuses.clear();
    if (!CanOpen()) return;
    dailyBonusCanvas->SetActive(true);

    for (DailyBonusElement* tile : dailyBonusCanvas->GetComponentsInChildren<DailyBonusElement>()) {
        bonuses.emplace_back(tile);
        tile->Init();
        // Frames start at scale 0 because StartAnimation grows them from their current scale to 1.
        if (engine::GameObject* frame = DailyBonusElement::FindActive(tile->gameObject(), names::RoundFrame))
            SetScale(frame->transform, 0);
    }
    SetScale(dailyBonusCanvas->transform, "Arrow", 0);

    engine::World& w = world();
    auto find = [&](const char* name) { return w.Find(name, true); };
    auto label = [&](const char* name) {
        engine::GameObject* o = find(name);
        return engine::Ref<engine::Text>(o ? o->GetComponent<engine::Text>() : nullptr);
    };
    normalRewardButton = find(names::NormalReward);
    doubleRewardButton = find(names::DoubleReward);
    orText = find(names::OrText);
    normalRewardText = label(names::NormalRewardText);
    doubleRewardText = label(names::DoubleRewardText);
    // The listeners may outlive this component, so they hold a Ref and test it at the press
    // instead of keeping a raw pointer.
    engine::Ref<DailyBonusManager> self(this);
    if (auto* b = normalRewardButton ? normalRewardButton->GetComponent<engine::Button>() : nullptr) {
        b->RemoveAllListeners();
        b->AddListener([self] { if (self) self->NormalReward(); });
    }
    if (auto* b = doubleRewardButton ? doubleRewardButton->GetComponent<engine::Button>() : nullptr) {
        b->RemoveAllListeners();
        b->AddListener([self] { if (self) self->DoubleReward(); });
    }
    endDialog = find(names::DailyBonusEndDialog);
    Ui::SetShown(endDialog.get(), false);

    StartCoroutine(StartAnimation(1, 0.1f, false));
}

void DailyBonusManager::Update() {
    // Once set, skip holds for the rest of the animation, and taps made while the canvas is hidden
    // do not count.
    if (skip || !dailyBonusCanvas || !dailyBonusCanvas->activeInHierarchy()) return;
    const engine::Input& input = world().input;
    if ((input.touchCount > 0 && input.firstTouch.phase == engine::TouchPhase::Began) || input.mouseDown) skip = true;
}

// Pops in one day's frame, or its arrow when arrow is true. A frame run then starts the day's
// arrow beside it and hands over to day + 1; an arrow run ends after scaling.
engine::Routine DailyBonusManager::StartAnimation(int day, float time, bool arrow) {
    engine::Ref<engine::GameObject> target;
    const engine::Ref<DailyBonusElement> element(GetElement(day));  // checked again after each wait
    if (arrow)
        target = world().Find(names::Arrow_ + std::to_string(day), true);
    else if (element)
        target = DailyBonusElement::FindActive(element->gameObject(), names::RoundFrame);
    // The chain stops here without a target, so each day up to the tile count needs an active
    // round frame for the end dialog to be reached.
    if (!target) co_return;

    const float s0 = target->transform.localScale.x;
    for (float t = 0;;) {
        if (skip) t = 1;
        // With time 0.1 and steps of 0.04, t runs 0.4, 0.8, 1.2, and a frame starting at 0 is
        // scaled to 0.4, 0.8 and 1. A skip lifts t to 1 first, so the next positive step finishes
        // it.
        t += world().time.deltaTime / time;
        // The object may have been destroyed during the wait at the end of the previous pass.
        if (!target) co_return;
        SetScale(target->transform, s0 + (1 - s0) * std::min(t, 1.0f));
        co_await engine::WaitForFixedUpdate();
        if (t > 1) break;
    }
    if (arrow) co_return;

    Sound().PlayTutorialDoneSound();
    if (world().Find(names::Arrow_ + std::to_string(day), true)) {
        StartCoroutine(StartAnimation(day, 0.1f, true));
        if (!skip) co_await engine::WaitForSecondsRealtime(0.25f);
    }
    // The amount is picked up as the animation passes the streak day: 50 diamonds label the
    // buttons 50 and 100, while reward itself stays 50 until an ad doubles it.
    if (day == currentStreak && element) {
        reward = element->amount;
        Ui::SetText(normalRewardText, std::to_string(reward));
        Ui::SetText(doubleRewardText, std::to_string(2 * reward));
    }
    // Days count from 1, so with six tiles day 6 is the last. The two-second pause before the
    // dialog is kept even after a skip.
    if (day >= static_cast<int>(bonuses.size())) {
        co_await engine::WaitForSeconds(2);
        ShowEndDialog();
        co_return;
    }
    if (!skip) co_await engine::WaitForSecondsRealtime(0.25f);
    StartCoroutine(StartAnimation(day + 1, 0.1f, false));
}

void DailyBonusManager::ShowEndDialog() {
    if (!Controller()) return;
    // Without a long ad ready, the dialog offers the normal reward alone.
    if (const AdManager* ads = Manager<AdManager>(); !ads || !ads->longAdReady) {
        Ui::SetShown(orText.get(), false);
        Ui::SetShown(doubleRewardButton.get(), false);
    }
    Sound().PlayWheelWon();
    if (!endDialog) return;
    endDialog->SetActive(true);
    endDialog->transform.localScale = {0, 0, 0};
    StartCoroutine(Animations::ButtonAnimation(endDialog, 1));
}

void DailyBonusManager::NormalReward() { Reward(); }

void DailyBonusManager::DoubleReward() {
    engine::Ref<DailyBonusManager> self(this);
    AdManager* ads = Manager<AdManager>();
    if (!ads) {
        NormalReward();
        return;
    }
    // The first callback pays double, the second falls back to the single amount.
    ads->ShowExtraLifeAd([self] { if (self) self->DoubleRewardCallback(); },
                         [self] { if (self) self->NormalReward(); });
}

void DailyBonusManager::DoubleRewardCallback() {
    // Doubles the field in place, so it may run once per payout: 50 becomes 100, and a second call
    // would make it 200.
    reward *= 2;
    Reward();
}

void DailyBonusManager::Reward() {
    GameManager* gm = Controller();
    if (!gm) return;
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (prefs) {
        // The bonus is taken when its diamonds are: the streak, the stamp and the diamonds reach
        // the disk together, so a crash in between neither loses the day nor pays it twice.
        const auto bonus = prefs->OneCommit();
        prefs->SetDailyBonusStreak(currentStreak);
        // The stamp has to precede the notification, whose time is read back from it plus one
        // wait.
        prefs->SetLastDailyBonusTime();
        if (auto* notifications = Manager<NotificationManager>())
            notifications->ScheduleNotification(NotificationType::DAILY_BONUS, prefs->GetLastDailyBonusTime() + WAIT_TIME);
        if (auto* stats = Manager<StatisticsManager>()) stats->UsedDailyBonus(currentStreak);
        PlayRecords::OnDailyStreak(*prefs, currentStreak);
        prefs->SetCoins(prefs->coins + reward);
    }
    Ui::SetShown(dailyBonusCanvas.get(), false);
    gm->EndDailyBonus();
}

DailyBonusElement* DailyBonusManager::GetElement(int day) const {
    for (const auto& tile : bonuses)
        if (tile && tile->day == day) return tile.get();
    return nullptr;
}

void DailyBonusManager::SetScale(engine::Transform& tf, float scale) {
    // The scale is written to the active descendants too, replacing whatever scale they had. An
    // inactive child is passed over with its whole subtree.
    tf.localScale = {scale, scale, scale};
    for (engine::Transform* child : tf.children())
        if (child->gameObject().activeSelf()) SetScale(*child, scale);
}

void DailyBonusManager::SetScale(engine::Transform& tf, const std::string& nameStart, float scale) {
    // A match at position 0 means the name starts with nameStart, so "Arrow" catches "Arrow_3".
    // The search goes on below a match.
    if (tf.gameObject().name.rfind(nameStart, 0) == 0) tf.localScale = {scale, scale, scale};
    for (engine::Transform* child : tf.children())
        if (child->gameObject().activeSelf()) SetScale(*child, nameStart, scale);
}

}  // namespace game
