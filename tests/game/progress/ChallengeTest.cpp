// The challenges' rules on their own: the reached level at and around goals, the waiting reward
// and the badge, the highest goal, disabled challenges; over the real store in a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ManagersWorld.h"
#include "game/progress/ChallengeHitAllBars.h"
#include "game/progress/ChallengeHitTopBar.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/ChallengeNewHighscore.h"
#include "game/progress/ChallengeUsedHeart.h"
#include "scenes/ChallengeCatalogue.h"

namespace {

using game::GameBarType;

// Sets up the challenge manager with two challenges, one for the top wall and one for all walls,
// without scenes or a ball. Tests call the manager as the game would.
class ChallengeTest : public ::testing::Test {
protected:
    ChallengeTest() {
        w.Init();
        top = &w.object->AddComponent<game::ChallengeHitTopBar>();
        top->challengeId = "top";
        all = &w.object->AddComponent<game::ChallengeHitAllBars>();
        all->challengeId = "all";
        manager = &w.object->AddComponent<game::ChallengeManager>();
    }
    // A game starts with the stored counter of `top` at `progress`.
    void StartWith(int progress) {
        // The counter must be in the store before Init, which is what loads it into the challenge.
        w.prefs->SetChallengeProgress("top", progress);
        manager->Init();
        manager->GameStarted();
    }

    ManagersWorld w;
    // These point to components of the object in w, which owns them; the fixture never deletes
    // them.
    game::ChallengeHitTopBar* top = nullptr;
    game::ChallengeHitAllBars* all = nullptr;
    game::ChallengeManager* manager = nullptr;
};

TEST_F(ChallengeTest, TheReachedLevelCountsTheGoalsReached) {
    const struct {
        // Pairs on either side of the goals 10, 100, 500, 1000 and 5000. Reaching a goal exactly
        // counts, and past the last goal the level stays at 5.
        int progress, level;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {11, 1}, {99, 1}, {100, 2}, {499, 2}, {500, 3}, {4999, 4}, {5000, 5}, {123456, 5}};
    for (const auto& c : cases) {
        StartWith(c.progress);
        EXPECT_EQ(top->ActualLevel(), c.level) << "progress " << c.progress;
    }
}

TEST_F(ChallengeTest, InitStoresTheKindsTablesAndTheLastLevel) {
    w.prefs->SetChallengeGoal("top", {1, 2, 3, 4, 5});  // an older table
    manager->Init();
    // The index of the last level, not the number of levels: five goals give 4.
    EXPECT_EQ(top->maxLevel, 4);
    EXPECT_EQ(w.prefs->GetChallengeMaxLevel("top"), 4);
    // Init replaces the stored table with the one from the code, so a changed goal also reaches
    // players who have old data.
    EXPECT_EQ(w.prefs->GetChallengeGoal("top"), (std::vector<int32_t>{10, 100, 500, 1000, 5000}));
    EXPECT_EQ(w.prefs->GetChallengeReward("top"), (std::vector<int32_t>{5, 10, 50, 250, 1000}));
}

TEST_F(ChallengeTest, AHitOnTheTopWallRaisesTheLevelAndShowsOnTheGameOverScreen) {
    StartWith(9);
    manager->HitGameBar(GameBarType::LEFT);
    EXPECT_EQ(top->progress, 9) << "another wall does not count";
    EXPECT_EQ(all->progress, 1) << "but counts for all walls";
    manager->HitGameBar(GameBarType::TOP);
    EXPECT_EQ(top->ActualLevel(), 1);
    EXPECT_EQ(w.prefs->GetChallengeProgress("top"), 9) << "nothing is stored during play";
    manager->GameEnded();
    // 9 from the store plus the one top hit. The hit on the left wall went only to the other
    // challenge.
    EXPECT_EQ(w.prefs->GetChallengeProgress("top"), 10);
    const std::vector<game::ChallengeBase*> done = manager->GetNowDoneChallenges();
    // The challenge for all walls has just two hits by now, short of its own first goal, so it is
    // not listed.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], top);
    EXPECT_EQ(manager->GetMaxGoal(*top), 10);
}

TEST_F(ChallengeTest, TwoLevelsInOneGameShowOnceWithTheHigherGoalAndCountOnceInTheBadge) {
    StartWith(5);
    // 5 + 95 = 100, which passes the goals 10 and 100 in one game. The challenge for all walls
    // gets 95 and passes only 10.
    for (int i = 0; i < 95; ++i) manager->HitGameBar(GameBarType::TOP);
    manager->GameEnded();
    ASSERT_EQ(manager->GetNowDoneChallenges().size(), 2u) << "top and all walls";
    EXPECT_EQ(manager->GetMaxGoal(*top), 100);
    // Loads the counters again from the store, as the next start would, so the badge is worked out
    // from what was saved.
    manager->Init();
    EXPECT_EQ(top->ActualLevel(), 2);
    EXPECT_TRUE(top->IsUnrewarded());
    EXPECT_EQ(manager->GetUnrewardedChallengeCount(), 2) << "each challenge once, however many levels wait";
    // Marks only the first level as claimed and does not move the claim on to the next. That is
    // why the challenge stops counting although its second level is reached as well.
    w.prefs->SetChallengeRewardClaimed("top", 0, true);
    EXPECT_FALSE(top->IsUnrewarded()) << "the claim level's reward is taken";
    EXPECT_EQ(manager->GetUnrewardedChallengeCount(), 1);
}

TEST_F(ChallengeTest, TheHighestGoalOfNoLevelIsAnError) {
    StartWith(3);
    // 3 is below the first goal, so there is no level to name. The call returns 0 and logs the
    // error once instead of failing.
    EXPECT_EQ(manager->GetMaxGoal(*top), 0);
    EXPECT_EQ(w.log.Count("Tried getting MaxGoal of Level 0, this is not allowed."), 1);
}

TEST_F(ChallengeTest, ADisabledChallengeTakesNoPart) {
    w.prefs->SetChallengeProgress("top", 50);
    // Disabled before Init, because that is where the manager gathers the challenges that take
    // part.
    top->SetEnabled(false);
    manager->Init();
    manager->GameStarted();
    for (int i = 0; i < 60; ++i) manager->HitGameBar(GameBarType::TOP);
    EXPECT_EQ(manager->challenges.size(), 1u);
    EXPECT_EQ(top->progress, 0) << "never even loaded";
    EXPECT_EQ(manager->GetUnrewardedChallengeCount(), 1) << "only all walls";
    manager->GameEnded();
    // The end of the game must not write the unloaded counter of 0 over the 50 already stored.
    EXPECT_EQ(w.prefs->GetChallengeProgress("top"), 50);
    for (const game::ChallengeBase* ch : manager->GetNowDoneChallenges()) EXPECT_NE(ch, top);
}

TEST_F(ChallengeTest, TheHighScoreCounterIsTheBestTotal) {
    auto& best = w.object->AddComponent<game::ChallengeNewHighscore>();
    best.challengeId = "best";
    manager->Init();
    manager->GameStarted();
    // The score is taken as the counter itself: 260 passes the second goal, 250, which makes the
    // level 2 and 250 the highest goal reached.
    manager->NewHighscore(260);
    EXPECT_EQ(best.progress, 260);
    EXPECT_EQ(best.ActualLevel(), 2);
    EXPECT_EQ(best.maxLevel, 7);
    EXPECT_EQ(manager->GetMaxGoal(best), 250);
}

// Every challenge of the game has a unique id.
TEST(ChallengeCatalogue, IdsAreUnique) {
    ManagersWorld w;
    scenes::AddChallenges(*w.object);
    const auto kinds = w.object->GetComponents<game::ChallengeBase>();
    const auto& entries = scenes::ChallengeCatalogue();
    ASSERT_EQ(kinds.size(), 9u);
    ASSERT_EQ(entries.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Compares by position, so the components must be added in the order of the catalogue.
        EXPECT_EQ(kinds[i]->challengeId, entries[i].id);
        // Goals and rewards belong together by index, so a goal without a reward would leave a
        // level with nothing to pay.
        EXPECT_EQ(kinds[i]->GetGoals().size(), kinds[i]->GetRewards().size()) << entries[i].id;
        // Looks only at the entries before this one, which covers each pair once and never
        // compares an id with itself.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(entries[i].id, entries[j].id);
    }
}

}  // namespace
