/*
 * Runs the results screen as a chain of coroutines in which each stage starts the next: challenge
 * cards one by one, then the slide-in, then the counts. A game without completed challenges goes
 * straight to the slide-in. The arrival of the replay button starts the first count, and each
 * finished count chooses its successor. The stages share the skip flag, which a tap sets and which
 * is cleared between cards and before the slide-in. Started routines are kept in one list, so that
 * a new start can stop them together.
 */
#include "game/shop/CoinsGainedScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EndScreenBallScript.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/ScoreManager.h"
#include "game/shop/NewBestLine.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr const char* SCORE_LABEL_TAG = "endScore";
constexpr const char* DIAMONDS_LABEL = "CoinsGained";
constexpr const char* BALL_LABEL = "ScoreTextBall";
constexpr const char* DESIGN_LABEL = "ScoreTextBackground";
constexpr const char* BURST_LABEL = "ScoreTextBurst";

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// An object that is missing or has no RectTransform gives the zero vector; SetPlace ignores such
// an object, so the two can be paired without checks.
engine::Vec2 PlaceOf(engine::GameObject* object) {
    engine::RectTransform* rect = RectOf(object);
    return rect ? rect->anchoredPosition : engine::Vec2{};
}

void SetPlace(engine::GameObject* object, engine::Vec2 place) {
    if (engine::RectTransform* rect = RectOf(object)) rect->anchoredPosition = place;
}

SoundManager* Sounds() {
    return Manager<SoundManager>();
}

}  // namespace

void CoinsGainedScript::StartAll(int endScore, int ballAdd, int backgroundAdd, int coins, int burst) {
    StartWith(endScore, ballAdd, backgroundAdd, coins, TakeDoneChallenges(), burst);
}

void CoinsGainedScript::StartWith(int endScore, int ballAdd, int backgroundAdd, int coinsGained,
                                  std::vector<ChallengeCard> done, int burst) {
    // Comes first because routines of an earlier start read the fields set below and move the same
    // objects.
    StopAll();
    engine::World& w = world();
    audioSource = GetComponent<engine::AudioSource>();
    endScoreInt = endScore;
    ballAddInt = ballAdd;
    backgroundAddInt = backgroundAdd;
    coinsInt = coinsGained;
    burstInt = burst;
    secondScore = false;
    skip = false;
    safeArea = w.Find(names::GameOverCanvas_SafeArea, true);
    challengeBackground = w.Find(names::ChallengeBackgroundImage, true);
    challengeImage = w.Find(names::ChallengeImage, true);
    challengeText = w.Find(names::ChallengeGoal, true);
    cards = std::move(done);

    // With nothing to celebrate the results area shows at once.
    if (cards.empty()) {
        if (engine::GameObject* bg = challengeBackground.get()) bg->SetActive(false);
        if (engine::GameObject* area = safeArea.get()) area->SetActive(true);
        SlideIn();
        return;
    }
    // The results stay hidden until the last card hands over to SlideIn.
    if (engine::GameObject* area = safeArea.get()) area->SetActive(false);
    if (engine::GameObject* bg = challengeBackground.get()) bg->SetActive(true);
    if (SoundManager* s = Sounds()) s->PlayChallengeDoneSound();
    running.push_back(StartCoroutine(ChallengeCards(0, CARD_ZOOM_TIME)));
}

// The list only grows while the screen runs, so it also holds handles of routines that have ended;
// the test passes over empty ones.
void CoinsGainedScript::StopAll() {
    for (engine::RoutineHandle& r : running)
        if (r) r.Stop();
    running.clear();
}

// The flag latches: once set it stays until StartWith, the change to a further card or SlideIn
// clears it. A tap during the slide therefore carries on through the counts.
void CoinsGainedScript::Update() {
    if (skip) return;
    const engine::Input& input = world().input;
    if ((input.touchCount > 0 && input.firstTouch.phase == engine::TouchPhase::Began) || input.mouseDown) skip = true;
}

// The index must lie within the cards. StartWith begins at 0 only when there is a card, and the
// routine goes on only while another follows.
engine::Routine CoinsGainedScript::ChallengeCards(int index, float zoomTime) {
    const ChallengeCard& card = cards[static_cast<size_t>(index)];
    if (auto* image = challengeImage ? challengeImage->GetComponent<engine::Image>() : nullptr)
        if (const SpriteManager* sprites = Manager<SpriteManager>()) image->sprite = sprites->GetChallengeSprite(card.sprite);

    Ui::SetText(challengeText.get(), "x " + std::to_string(card.maxGoal));
    if (SoundManager* s = Sounds()) s->PlayChallengeWhoosh();

    // The card zooms in from twice its size, a step each fixed step.
    if (engine::GameObject* image = challengeImage.get()) image->transform.localScale = {2, 2, 2};
    for (float t = 0; t < 1 && !skip;) {
        co_await engine::WaitForFixedUpdate();
        // A tap may have come during the wait, so the flag is read again before another step is
        // drawn.
        if (skip) break;
        t += world().time.fixedDeltaTime / zoomTime;
        // The scale is 2 minus t, held at 1: at t = 0.25 it is 1.75, at t = 1 it is 1.
        const float s = 2 + (1 - 2) * std::min(t, 1.0f);
        if (engine::GameObject* image = challengeImage.get()) image->transform.localScale = {s, s, s};
    }
    // A skipped zoom stops at some scale in between, so the final size is set outright.
    if (engine::GameObject* done = challengeImage.get()) done->transform.localScale = {1, 1, 1};

    const bool last = index + 1 >= static_cast<int>(cards.size());
    const float stay = last ? LAST_CARD_STAY : CARD_STAY;
    // A tap during the zoom leaves the flag set, so this wait is passed over too.
    for (float waited = 0; waited < stay && !skip;) {
        co_await engine::WaitForNextFrame();
        waited += world().time.deltaTime;
    }
    if (!last) {
        // One tap ends one card. Without this reset the following cards would flash past as well.
        skip = false;
        running.push_back(StartCoroutine(ChallengeCards(index + 1, zoomTime)));
        co_return;
    }
    if (engine::GameObject* bg = challengeBackground.get()) bg->SetActive(false);
    if (engine::GameObject* area = safeArea.get()) area->SetActive(true);
    SlideIn();
}

void CoinsGainedScript::SlideIn() {
    // The tap that closed the last card must not also skip the slide and the counts.
    skip = false;
    engine::World& w = world();
    endScore = w.FindWithTag(SCORE_LABEL_TAG, true);
    coins = w.FindWithTag(tags::coinsGained, true);
    gameOver = w.FindWithTag(tags::gameOverText, true);
    ballAdd = w.Find(BALL_LABEL, true);
    backgroundAdd = w.Find(DESIGN_LABEL, true);
    burstAdd = w.Find(BURST_LABEL, true);
    backButton = w.FindWithTag(tags::backButton, true);
    replayButton = w.FindWithTag(tags::replayButton, true);
    shareButton = w.Find(names::ShareButton, true);
    scorePanel = w.Find(names::ScorePanel, true);
    newBestLine = w.FindObjectOfType<NewBestLine>(true);
    // Counts with a target of 0 never write to their label, so these zeros are what such rows go
    // on showing.
    Ui::SetText(endScore.get(), "0");
    Ui::SetText(ballAdd.get(), "+ 0");
    Ui::SetText(backgroundAdd.get(), "+ 0");
    Ui::SetText(burstAdd.get(), "+ 0");
    Ui::SetText(coins.get(), "+ 0");
    engine::GameObject* picture = w.Find(names::ScoreImageBall, true);
    if (auto* ball = picture ? picture->GetComponent<EndScreenBallScript>() : nullptr) ball->SetImage();

    // The places are read before anything is shifted, because the moves below end on these values.
    gameOverPos = PlaceOf(gameOver.get());
    backButtonPos = PlaceOf(backButton.get());
    replayButtonPos = PlaceOf(replayButton.get());
    shareButtonPos = PlaceOf(shareButton.get());
    scorePanelPos = PlaceOf(scorePanel.get());

    // The distance is 3 * 1920 / 10 = 576 canvas units: the panel and title start that far above
    // their places, the three buttons that far below.
    const engine::Vec2 up{0, SLIDE_DISTANCE};
    SetPlace(scorePanel.get(), scorePanelPos + up);
    SetPlace(gameOver.get(), gameOverPos + up);
    SetPlace(backButton.get(), backButtonPos - up);
    SetPlace(shareButton.get(), shareButtonPos - up);
    SetPlace(replayButton.get(), replayButtonPos - up);

    running.push_back(StartCoroutine(MoveToPosition(scorePanel, scorePanelPos, SLIDE_TIME)));
    running.push_back(StartCoroutine(MoveToPosition(gameOver, gameOverPos, SLIDE_TIME)));
    running.push_back(StartCoroutine(MoveToPosition(backButton, backButtonPos, SLIDE_TIME)));
    running.push_back(StartCoroutine(MoveToPosition(shareButton, shareButtonPos, SLIDE_TIME)));
    running.push_back(StartCoroutine(MoveToPosition(replayButton, replayButtonPos, SLIDE_TIME)));
}

// Moves in a straight line from wherever the object stands when the routine starts. A tap or the
// end of the time breaks the loop, and the exact destination is set after it.
engine::Routine CoinsGainedScript::MoveToPosition(engine::Ref<engine::GameObject> object, engine::Vec2 destination,
                                                  float time) {
    if (!object) co_return;
    const engine::Vec2 from = PlaceOf(object.get());
    for (float t = 0; !skip;) {
        co_await engine::WaitForFixedUpdate();
        // The object may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (!object) co_return;
        if (skip) break;
        t += world().time.fixedDeltaTime / time;
        if (t >= 1) break;
        SetPlace(object.get(), engine::Vec2::Lerp(from, destination, t));
    }
    SetPlace(object.get(), destination);
    // The counts hang on this object name, although the button itself was found by tag: renaming
    // the object would leave the numbers at zero.
    if (object->name == "ReplayButton") running.push_back(StartCoroutine(CountTo(endScore, endScoreInt, 0)));
}

void CoinsGainedScript::Tick() {
    if (!SoundManager::EffectsWanted()) return;
    if (engine::AudioSource* source = audioSource.get(); source && audioClip) source->PlayOneShot(audioClip);
}

// Counts linearly from start to target over `duration`, then passes control to NextCount. A target
// of 0 skips the loop and moves on at once. From 0 to 50 in 1 second, the label shows 25 at half
// time.
engine::Routine CoinsGainedScript::CountTo(engine::Ref<engine::GameObject> label, int target, int start) {
    if (!label) co_return;
    const bool diamonds = label->name == DIAMONDS_LABEL;
    const bool bare = label.get() == endScore.get();  // the score shows the bare number
    // A skipped count makes no ticks in the loop, so the diamonds get this single one to mark the
    // end.
    if (diamonds && skip) Tick();
    const auto show = [&](int n) {
        Ui::SetText(label.get(), bare ? std::to_string(n) : "+ " + std::to_string(n));
        if (NewBestLine* line = newBestLine.get(); line && bare) line->ScoreShown(n);
    };
    float timer = 0;
    int counter = 0, lastTick = 0;
    // Larger targets tick about every tenth: for 250 the step is 25. Targets up to 10 tick on
    // every advance, since the division would give a step of 0 or 1.
    const int tickStep = target / 10;
    while (timer < duration && target != 0) {
        // The product is taken in double, which holds every int exactly; float would round large
        // scores.
        counter = start + static_cast<int>(static_cast<double>(target - start) * (timer / duration));
        show(counter);
        const int advanced = counter - lastTick;
        if ((target <= 10 && advanced > 0) || (target > 10 && advanced >= tickStep)) {
            if (!skip) Tick();
            lastTick = counter;
        }
        // A tap finishes the count here and now: the target shows below, without waiting.
        if (skip) break;
        co_await engine::WaitForNextFrame();
        if (!label) co_return;
        timer += world().time.deltaTime;
    }
    // The cast rounds down and the loop ends by time, so the last number is usually short: at 0.98
    // of the way to 50 it shows 49. The exact target is written here.
    if (counter != target && target != 0) {
        show(target);
        if (!skip) Tick();
    }
    NextCount(*label);
}

// Labels are told apart by address. The score is counted twice, and secondScore tells the passes
// apart. With score 100, ball bonus 20 and design bonus 0 the order is 100, + 20, + 0, then 100 up
// to 120, then the burst and the diamonds. With both bonuses 0 the second score pass is left out.
void CoinsGainedScript::NextCount(const engine::GameObject& label) {
    // The burst's diamonds come last before the diamonds they are part of.
    const engine::Ref<engine::GameObject> beforeDiamonds = burstAdd ? burstAdd : coins;
    const engine::Ref<engine::GameObject> next = [&]() -> engine::Ref<engine::GameObject> {
        if (&label == endScore.get() && !secondScore) return ballAdd;
        if (&label == ballAdd.get()) return backgroundAdd;
        if (&label == backgroundAdd.get()) return (ballAddInt != 0 || backgroundAddInt != 0) ? endScore : beforeDiamonds;
        if (&label == endScore.get()) return beforeDiamonds;
        if (&label == burstAdd.get()) return coins;
        return nullptr;  // the diamonds end the chain
    }();
    // An empty reference to the next label also ends the chain here.
    if (!next) {
        if (NewBestLine* line = newBestLine.get()) line->CountEnded();
        return;
    }
    if (next.get() == ballAdd.get()) {
        running.push_back(StartCoroutine(CountTo(ballAdd, ballAddInt, 0)));
    } else if (next.get() == backgroundAdd.get()) {
        running.push_back(StartCoroutine(CountTo(backgroundAdd, backgroundAddInt, 0)));
    } else if (next.get() == burstAdd.get()) {
        running.push_back(StartCoroutine(CountTo(burstAdd, burstInt, 0)));
    } else if (next.get() == endScore.get()) {
        // Set before the routine starts, because a skipped count can reach NextCount without
        // waiting; with the flag still false the chain would go back to the ball bonus.
        secondScore = true;
        running.push_back(StartCoroutine(CountTo(endScore, ScoreManager::SaturatedSum(endScoreInt, ballAddInt, backgroundAddInt), endScoreInt)));
    } else {
        running.push_back(StartCoroutine(CountTo(coins, coinsInt, 0)));
    }
}

}  // namespace game
