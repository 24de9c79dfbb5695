// What hits, level-ups and a new best look like, in the real game: a flash on the struck wall,
// sparks at the contact, a squash of the drawn ball, the "LEVEL n" banner and a small shake, the
// results panel's new-best line; none of it with reduced motion, and none of it changing play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/BallScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/PlayFeedback.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Vec2;
using game::PlayFeedback;

// A fixture that boots one real game for each test. The accessors look their objects up afresh on
// each call through game::Controller() and hand out references without a check, so they rely on
// the harness having built the game scene.
class Feedback : public ::testing::Test {
protected:
    game::GameManager& gm() const { return *game::Controller(); }
    PlayFeedback& feedback() const { return *gm().GetComponent<PlayFeedback>(); }
    game::BallScript& ball() const { return *gm().ballObject->GetComponent<game::BallScript>(); }
    engine::SpriteRenderer& ballSprite() const { return *gm().ballObject->GetComponent<engine::SpriteRenderer>(); }
    const engine::Camera& camera() const { return *game.world().MainCamera(); }

    // Into play, as a player who has played before.
    void Play(bool reducedMotion = false) {
        // Set before the press, so the first hit of the game already falls under the chosen
        // setting.
        feedback().reducedMotion = reducedMotion;
        game.store().SetInt("playedBefore", 1);
        ASSERT_TRUE(game.Press("PlayButton"));
        for (int i = 0; i < 600 && !gm().gameStarted; ++i) game.Frames(1);
        ASSERT_TRUE(gm().gameStarted);
    }
    // Runs frames until the ball strikes a wall; returns the wall.
    game::GameBar* NextHit() {
        // The score is the signal for a hit: NextHit stops in the very frame it changes, while
        // flash, squash and sparks are still fresh. It then returns the first bar in the list with
        // hits above zero. That names the struck wall as long as no earlier bar still holds hits
        // from before, so the tests call it once, for the first hit.
        const int before = gm().scoreManager->scoreInt;
        for (int i = 0; i < 2000; ++i) {
            game.Frames(1);
            if (gm().scoreManager->scoreInt == before) continue;
            for (game::GameBar* bar : gm().gameBarManager->bars)
                if (bar && bar->hits > 0) return bar;
        }
        // No hit within 2000 frames; the callers assert on this null.
        return nullptr;
    }
    // Returns null alike for a wall with no HitFlash child, a child without a renderer and a
    // renderer switched off, so null reads as "no flash to be seen now".
    static engine::SpriteRenderer* FlashOf(const game::GameBar& bar) {
        engine::Transform* t = bar.gameObject().transform.Find("HitFlash");
        auto* flash = t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        return flash && flash->IsEnabled() ? flash : nullptr;
    }
    const engine::ParticleSystem* Sparks() const {
        engine::GameObject* o = game.Find("WallHitSparks");
        return o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
    }

    GameHarness game;
};

TEST_F(Feedback, AHitFlashesTheWallSparksAtTheContactAndSquashesOnlyTheDrawnBall) {
    Play();
    // The odd size makes both mistakes visible at the end: a squash written into localScale, and a
    // scale put back to 1 instead of left as it was.
    gm().ballObject->transform.localScale = {0.29f, 0.29f, 1};  // as an event might have left it
    game::GameBar* wall = NextHit();
    ASSERT_NE(wall, nullptr);

    const engine::SpriteRenderer* flash = FlashOf(*wall);
    ASSERT_NE(flash, nullptr) << "the struck wall flashes";
    EXPECT_GT(flash->color.a, 0.5f);
    EXPECT_EQ(flash->color.r, 1);

    const engine::ParticleSystem* sparks = Sparks();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GE(sparks->particleCount(), PlayFeedback::SPARKS_MIN);
    EXPECT_LE(sparks->particleCount(), PlayFeedback::SPARKS_MAX);
    // At the wall's inner face, where the ball touched it.
    const float face = wall->IsHorizontal() ? (wall->GetAngle() == 90 ? wall->GetYMax() : wall->GetYMin())
                                            : (wall->GetAngle() == 0 ? wall->GetXMax() : wall->GetXMin());
    // A wall at angle 90 lies below the field and one at angle 0 to its left, so their inner faces
    // are their maximum edges; the opposite walls use their minimum edges.
    const Vec2 origin = sparks->transform().position().xy();
    // Only the coordinate across the wall is compared. Where along the wall the ball lands depends
    // on its flight.
    EXPECT_NEAR(wall->IsHorizontal() ? origin.y : origin.x, face, 1e-3f);
    for (const engine::Particle& p : sparks->particles())
        EXPECT_LT((p.position - origin).Length(), 0.5f) << "sparks fly from the contact";

    const Vec2 squash = ballSprite().drawStretch;
    EXPECT_LT(squash.x, 1) << "flatter along the hit";
    EXPECT_GT(squash.y, 1);
    // The tolerance leaves room for the ball having begun to round out within the hit's own frame.
    EXPECT_NEAR(squash.x, 1 - PlayFeedback::SQUASH, 0.05f);
    // The angle turns the axes of the stretch, so x runs across the wall. At a horizontal wall
    // with angle 90, an x below 1 flattens the ball vertically.
    EXPECT_EQ(ballSprite().drawStretchAngle, wall->GetAngle());

    game.Seconds(0.2);
    EXPECT_EQ(FlashOf(*wall), nullptr) << "the flash lasts about 80 ms";
    EXPECT_EQ(ballSprite().drawStretch.x, 1) << "the ball rounds out again";
    EXPECT_EQ(ballSprite().drawStretch.y, 1);
    EXPECT_EQ(gm().ballObject->transform.localScale.x, 0.29f) << "the ball's own scale is never touched";
    EXPECT_EQ(gm().ballObject->transform.localScale.y, 0.29f);
}

TEST_F(Feedback, ReducedMotionKeepsTheSparksAndDropsFlashSquashAndShake) {
    Play(true);
    game::GameBar* wall = NextHit();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(FlashOf(*wall), nullptr);
    EXPECT_EQ(ballSprite().drawStretch.x, 1);
    ASSERT_NE(Sparks(), nullptr);
    EXPECT_GE(Sparks()->particleCount(), PlayFeedback::SPARKS_MIN);

    // Called directly, so no level has to be played through. Each of the next twelve frames is
    // checked, about 0.2 s at 60 frames a second, because a single look could miss a short shake.
    gm().LevelChanged();
    for (int i = 0; i < 12; ++i) {
        game.Frames(1);
        EXPECT_EQ(camera().drawOffset.Length(), 0) << "frame " << i;
    }
}

TEST_F(Feedback, ALevelUpShowsTheBannerGrowingInAndFadingAndShakesAtMostSixPixels) {
    Play();
    gm().LevelChanged();
    engine::GameObject* banner = game.Find("LevelUpText");
    ASSERT_NE(banner, nullptr);
    auto* text = banner->GetComponent<engine::Text>();
    // Checked before any frame runs: LevelChanged itself must enable the text and write the level
    // into it.
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_EQ(text->text, "LEVEL 2");

    std::vector<float> scales, alphas;
    float shake = 0;
    // Sample i is taken after i + 1 frames, so scales[20] is the banner's size about 0.35 s in.
    for (int i = 0; i < 50; ++i) {
        game.Frames(1);
        scales.push_back(banner->transform.localScale.x);
        alphas.push_back(text->color.a);
        // drawOffset is in world units. Dividing by the units per pixel makes it comparable with
        // SHAKE_PIXELS, and the largest value of the run is kept.
        shake = std::max(shake, camera().drawOffset.Length() / camera().UnitsPerPixel());
        if (i == 12) {
            EXPECT_EQ(camera().drawOffset.Length(), 0) << "the shake is over after 0.15 s";
        }
    }
    EXPECT_LT(scales.front(), 0.8f) << "it grows in";
    EXPECT_EQ(scales[20], 1);
    EXPECT_EQ(alphas[10], 1);
    EXPECT_LT(alphas.back(), alphas[30]) << "and fades";
    // The lower bound proves there was a shake at all; without it, a camera that never moved would
    // pass the limit below.
    EXPECT_GT(shake, 1);
    EXPECT_LE(shake, PlayFeedback::SHAKE_PIXELS + 1e-3f);
    game.Seconds(0.5);
    EXPECT_FALSE(text->IsEnabled()) << "gone when the fade is over";

    // The next level says so; without motion it shows at full size at once.
    feedback().reducedMotion = true;
    // The banner and text pointers from the first level-up are used again, so the banner must be
    // the same object, shown anew. With motion its first frame was below 0.8 in scale; here it
    // must be 1 at once.
    gm().LevelChanged();
    game.Frames(1);
    EXPECT_EQ(text->text, "LEVEL 3");
    EXPECT_EQ(banner->transform.localScale.x, 1);
}

TEST_F(Feedback, TheResultsPanelAnnouncesANewBestOnlyOnceItsCountPassesTheOldBest) {
    struct Case {
        int stored, score;
        bool announced;
    };
    // Equalling the old best, 25 against 25, is no new best, while a first point over a stored 0
    // is. In the 900 to 1000 case the count passes the old best only near its end, which catches a
    // line shown too early.
    for (const Case& c : {Case{10, 25, true}, Case{25, 25, false}, Case{40, 25, false}, Case{0, 1, true},
                          Case{900, 1000, true}}) {
        SCOPED_TRACE(c.score);
        gm().playerPrefsManager->SetHighScore(c.stored);
        // All cases run in one game, so the flag is cleared before SetGameOver is called again.
        gm().gameOver = false;
        gm().scoreManager->scoreInt = c.score;
        gm().SetGameOver();
        engine::GameObject* line = game.Find("NewBestText");
        ASSERT_NE(line, nullptr);
        const auto* counted = game.Find("EndScoreText")->GetComponent<engine::Text>();
        // Frame by frame through the slide and the count: never ahead of the number shown.
        bool seen = false;
        // 480 frames, eight seconds at 60 a second, to outlast the slide and the longest count.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            game.Frames(1);
            const int shown = std::stoi(counted->text);
            if (line->activeSelf()) {
                ASSERT_GT(shown, c.stored) << "a new best claimed at " << shown << ", frame " << frame;
                seen = true;
            } else if (c.announced && shown > c.stored) {
                // The line may come a little after the number passes the old best, but once seen
                // it must stay. A line that never comes is caught by the check after the loop.
                ASSERT_FALSE(seen) << "shown, then gone";
            }
        }
        EXPECT_EQ(line->activeSelf(), c.announced) << "at the end of the count";
        if (c.announced) {
            EXPECT_EQ(line->GetComponent<engine::Text>()->text, "NEW BEST: " + std::to_string(c.score));
        }
    }
}

// Feedback draws its sparks and shake from a generator of its own: with the same seed the ball
// flies exactly the same path with the feedback on or off.
TEST(FeedbackPlay, ChangesNothingOfPlay) {
    // Each call builds its own game, and the first is gone before the second starts, so the runs
    // share nothing but the seed.
    auto path = [](bool feedbackOn) {
        GameHarness game;
        game::GameManager& gm = *game::Controller();
        gm.GetComponent<PlayFeedback>()->SetEnabled(feedbackOn);
        game.store().SetInt("playedBefore", 1);
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // this lambda returns one.
        EXPECT_TRUE(game.Press("PlayButton"));
        std::vector<float> xs;
        for (int i = 0; i < 900; ++i) {
            game.Frames(1);
            xs.push_back(gm.ballObject->transform.position().x);
        }
        // Without hits the feedback would have had nothing to do, and equal paths would prove
        // nothing.
        EXPECT_GE(gm.scoreManager->scoreInt, 2) << "the ball hit walls";
        return xs;
    };
    // The floats are compared exactly: one random number taken from play's generator could send
    // the ball another way.
    EXPECT_EQ(path(true), path(false));
}

}  // namespace
