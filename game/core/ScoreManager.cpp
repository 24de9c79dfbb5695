/*
 * Keeps the score, level and multiplier of a round and settles it at the end. InitGame binds the
 * labels and resets the counters, AddScore and IncreaseLevel move them during play, and
 * UpdateHighscore turns the final score into coins and a possible new best, then passes the
 * figures to the result screen. ComputePayout and PointsOffset work from their arguments alone, so
 * the sums and the placing stay apart from the scene.
 */
#include "game/core/ScoreManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/BackgroundManager.h"
#include "game/shop/CoinsGainedScript.h"
#include "game/shop/NewBestLine.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

engine::Text* Label(engine::World& world, const char* tag) {
    engine::GameObject* object = world.FindWithTag(tag, true);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// Sums stop at the int limits instead of wrapping: INT_MAX plus 10 stays INT_MAX, so a huge
// balance cannot turn negative.
int ScoreManager::SaturatedSum(int64_t a, int64_t b, int64_t c) {
    // Three int-sized terms cannot overflow 64 bits.
    return static_cast<int>(std::clamp<int64_t>(a + b + c, INT_MIN, INT_MAX));
}

// Both bonuses are taken from the bare score, so the multipliers add up and do not compound. Score
// 100 with design 1.2 and ball 1.5 gives 20 and 50, a total of 170 and 17 diamonds; the lucky ball
// makes that 18.7, rounded to 19.
ScoreManager::Payout ScoreManager::ComputePayout(int score, double design, double ball, bool luckyBall) {
    Payout p;
    const double s = score;
    p.backgroundAdd = engine::mathf::RoundToInt(design * s - s);
    p.ballAdd = engine::mathf::RoundToInt(ball * s - s);
    p.total = SaturatedSum(score, p.backgroundAdd, p.ballAdd);
    // The division drops the remainder, and a total below 10 still pays one diamond.
    p.diamonds = std::max(1, p.total / 10);
    // The product in single precision, as the game has always paid it: 15 diamonds become 16.
    if (luckyBall) p.diamonds = engine::mathf::RoundToInt(static_cast<float>(static_cast<float>(p.diamonds) * 1.1f));
    return p;
}

void ScoreManager::InitMainMenu() {
    highScore = Label(world(), tags::highscore);
    const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    Ui::SetText(highScore, std::to_string(prefs ? prefs->highScore : 0));
}

// UpdateHighscore pays extraCoins without clearing them, so this reset is what starts the next
// round from zero.
void ScoreManager::InitGame() {
    score = Label(world(), tags::score);
    Ui::SetText(score, "0");
    scoreInt = 0;
    level = Label(world(), tags::level);
    Ui::SetText(level, "LEVEL 1");
    levelInt = 1;
    multiplier = 1;
    extraCoins = 0;
}

void ScoreManager::AddScore(int i) {
    GameManager* gm = Controller();
    // The menu ball and the tutorial's ball score nothing.
    if (!gm || !gm->gameStarted) return;
    // Level 1 adds nothing to a hit. At level 3 with multiplier 2, a hit of 1 gives 2 * (1 + 3 -
    // 1) = 6.
    const int points = multiplier * (i + levelInt - 1);
    scoreInt += points;
    engine::Text* label = score.get();
    if (label) label->text = std::to_string(scoreInt);
    AnimatedTextPlayer* atp = Manager<AnimatedTextPlayer>();
    if (atp && label) PlayPoints(*atp, *label, points);
}

// Lengths are in canvas units from the score's centre, with room reaching to the right edge of the
// parent. If the drawn size is 40, three characters are 45 to each side of their middle; beside a
// three-digit score at size 100 that middle lies at 105 + 30 + 45 = 180, and the place is taken if
// room is at least 225.
engine::Vec2 ScoreManager::PointsOffset(int scoreDigits, int pointsChars, float scoreFontSize, float room,
                                        float levelBottom) {
    // The numbers' font has tabular digits 0.70 em wide; its "+" is a little wider.
    constexpr float DIGIT_EM = 0.70f, CHAR_EM = 0.75f, GAP = 30;
    const float size = AnimatedTextPlayer::DrawnSize(POINTS_FONT_SIZE);
    const float halfWidth = static_cast<float>(pointsChars) * CHAR_EM * size * 0.5f;
    const float digitsHalf = static_cast<float>(scoreDigits) * DIGIT_EM * scoreFontSize * 0.5f;
    const float beside = digitsHalf + GAP + halfWidth;
    // Starting half a rise below the centre makes the text pass the score's middle halfway through
    // its rise.
    if (beside + halfWidth <= room) return {beside, -AnimatedTextPlayer::RISE * 0.5f};
    // Under the level, low enough that the whole rise stays below it.
    return {0, -levelBottom - GAP - size * 0.5f - AnimatedTextPlayer::RISE};
}

// Screen rectangles are in pixels but font sizes in canvas units, so distances are divided by the
// canvas scale before PointsOffset and its answer is multiplied back. Without a rectangle on the
// label or its parent there is nothing to measure, and the text plays at the label itself.
void ScoreManager::PlayPoints(AnimatedTextPlayer& atp, engine::Text& label, int points) {
    const std::string text = "+" + std::to_string(points);
    const engine::Color color = multiplier > 1 ? GOLD : engine::Color::White();
    auto* rect = label.GetComponent<engine::RectTransform>();
    engine::Transform* parent = label.transform().parent();
    auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = label.gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    if (!rect || !area) {
        atp.Play(text, &label.gameObject(), POINTS_FONT_SIZE, color);
        return;
    }
    const engine::Vec2 centre = rect->screenRect.center();
    const engine::Text* levelLabel = level.get();
    const auto* levelRect = levelLabel ? levelLabel->GetComponent<engine::RectTransform>() : nullptr;
    const float levelBottom = levelRect ? (centre.y - levelRect->screenRect.y) / scale : 0;
    const float room = (area->screenRect.xMax() - centre.x) / scale;
    const engine::Vec2 offset = PointsOffset(static_cast<int>(std::to_string(scoreInt).size()),
                                             static_cast<int>(text.size()), label.fontSize, room, levelBottom);
    const engine::Vec2 at = centre + offset * scale;
    atp.Play(text, engine::Vec3{at.x, at.y, 0}, &label.gameObject(), POINTS_FONT_SIZE, color);
}

// Joins the screen rectangles of the active score and level labels. The first one is taken as it
// is, since merging it with the default rectangle would stretch the band; with no active label
// that default is returned.
engine::Rect ScoreManager::ScoreBand() const {
    engine::Rect band;
    bool any = false;
    for (const engine::Text* label : {score.get(), level.get()}) {
        if (!label || !label->gameObject().activeInHierarchy()) continue;
        const auto* rect = label->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->screenRect;
        if (!any) {
            band = r;
            any = true;
            continue;
        }
        const float x0 = std::min(band.x, r.x), y0 = std::min(band.y, r.y);
        const float x1 = std::max(band.xMax(), r.xMax()), y1 = std::max(band.yMax(), r.yMax());
        band = {x0, y0, x1 - x0, y1 - y0};
    }
    return band;
}

// Each later hit is also worth one point more before the multiplier, because AddScore reads
// levelInt.
void ScoreManager::IncreaseLevel() {
    ++levelInt;
    Ui::SetText(level, "LEVEL " + std::to_string(levelInt));
}

// Each call adds the coins again, so call it once per finished round. Without stored preferences
// the payout is still computed and shown, but nothing is saved and no new best is reported.
void ScoreManager::UpdateHighscore(int finalScore) {
    GameManager* gm = Controller();
    if (!gm || !gm->gameOver) return;
    coinsGained = world().FindWithTag(tags::coinsGained, true);
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    const int activeBall = prefs ? prefs->activeBall : 0;

    const BackgroundManager* backgrounds = Manager<BackgroundManager>();
    const double design = backgrounds ? backgrounds->GetCurrentMultiplier() : 1.0;

    double ball = 1;
    // A ball id the multiplier list does not cover counts as the standard ball.
    if (activeBall > 0 && static_cast<size_t>(activeBall) < gm->ballMultipliers.size())
        ball = gm->ballMultipliers[activeBall];
    // Written as a negation so that NaN also becomes 1; a ball can never lower the payout.
    if (!(ball >= 1)) ball = 1;
    const Payout payout = ComputePayout(finalScore, design, ball, activeBall == LUCKY_BALL_ID);

    // The old best is read before SetHighScore replaces it, because the report at the end needs
    // both values. The best is compared with the total including bonuses, not with the bare score.
    const int oldBest = prefs ? prefs->highScore : 0;
    const bool newBest = prefs && oldBest < payout.total;
    if (prefs) {
        prefs->SetCoins(SaturatedSum(payout.diamonds, extraCoins, prefs->coins));
        if (prefs->highScore < payout.total) {
            prefs->SetHighScore(payout.total);
            if (auto* challenges = Manager<ChallengeManager>()) challenges->NewHighscore(payout.total);
        }
    }
    engine::GameObject* screen = world().Find(names::GameOverCanvas, true);
    if (auto* result = screen ? screen->GetComponent<CoinsGainedScript>() : nullptr)
        result->StartAll(finalScore, payout.ballAdd, payout.backgroundAdd, SaturatedSum(payout.diamonds, extraCoins),
                         extraCoins);
    NewBestLine::Report(world(), newBest, payout.total, std::max(0, oldBest));
}

}  // namespace game
