// Every object, tag and button the game flow looks up exists in the scene where it should, with
// the part it is looked up for. The names are this test's own copy of the scenes' contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/ServicesScope.h"
#include "game/core/BallScript.h"
#include "game/core/GameBar.h"
#include "game/bonuses/GameBonus.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeSceneObject.h"
#include "game/shop/BackgroundSwitcher.h"
#include "game/shop/CoinsGainedScript.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "game/shop/PlusButton.h"
#include "game/shop/ShopAd.h"
#include "game/ui/BackButtonScript.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/ImageFade.h"
#include "game/ui/Scroller.h"
#include "scenes/Boot.h"

namespace {

// Checks four scenes against a table of object names and tags, each name with the component it
// must carry. The parameterised fixture boots a world and brings up the scene of its case, then
// one test walks the table through HasPart and another looks for the click and back key handlers.
// The plain tests after them boot worlds of their own and check finer wiring: which child holds a
// component, how many there are, and whether two ways of looking something up reach the same
// object. A name, tag or count changed in a scene has to be changed here too.
enum class Part { Any,
                  Button,
                  Text,
                  Image,
                  Particles };

// One lookup by bare name or by slash-separated path. Without a part, the object only has to
// exist.
struct Name {
    const char* path;
    Part part = Part::Any;
};

// What one scene must hold. Names are checked for existence and part, tags for existence alone.
struct SceneCase {
    const char* scene;
    std::vector<Name> names;
    std::vector<const char*> tags;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid while the suite is being registered.
const std::vector<SceneCase>& Cases() {
    // A name may stand twice with different parts when one object needs both: SoundButton is
    // listed as a Button and again as an Image. Paths tell apart children that share a name, such
    // as the LockedImage under WheelButton and the one under DailyBonusButton. Some numbered runs
    // are only sampled: Day_1 and Day_6 are listed, the days between them are not.
    static const std::vector<SceneCase> cases = {
        {"GameScene",
         {{"PauseCanvas"}, {"WheelCanvas"}, {"FadeCanvas"}, {"CountdownCanvas"}, {"Countdown", Part::Text}, {"GameOverCanvas"}, {"MainMenuCanvas/SafeArea"}, {"EventCanvas"}, {"PlayButton", Part::Button}, {"ShopButton", Part::Button}, {"BackgroundButton", Part::Button}, {"ChallengeButton", Part::Button}, {"BackButton", Part::Button}, {"ReplayButton", Part::Button}, {"PauseButton", Part::Button}, {"ResumeButton", Part::Button}, {"ShareButton", Part::Button}, {"SoundButton", Part::Button}, {"NotificationsButton", Part::Button}, {"RestartButton", Part::Button}, {"MenuButton", Part::Button}, {"MainMenuPlusButton", Part::Button}, {"WheelButton", Part::Button}, {"DailyBonusButton", Part::Button}, {"SoundButton", Part::Image}, {"NotificationsButton", Part::Image}, {"ClickHandler"}, {"ChallengeButtonCircle"}, {"ChallengeButtonCircleText", Part::Text}, {"MainMenuExclamation", Part::Image}, {"CoinsAmount", Part::Text}, {"MainMenuDiamondEffect/Particle System", Part::Particles}, {"DiamondsGained", Part::Text}, {"MainMenuCanvas/SafeArea/WheelButton/LockedImage"}, {"MainMenuCanvas/SafeArea/WheelButton/LockedImage/TimeLeft", Part::Text}, {"MainMenuCanvas/SafeArea/WheelButton/LoadingImage"}, {"DailyBonusButton/LockedImage"}, {"DailyBonusButton/LockedImage/TimeLeft", Part::Text}, {"DailyBonusButton/LoadingImage"}, {"GameOverCanvas/SafeArea"}, {"ScorePanel"}, {"ScoreTextBall", Part::Text}, {"ScoreTextBackground", Part::Text}, {"CoinsGained", Part::Text}, {"ScoreImageBall", Part::Image}, {"LoadingScreenCanvas/LoadingScreen"}, {"LoadingScreenCanvas/LoadingScreen/Image", Part::Image}, {"LoadingScreenCanvas/LoadingScreen/BadConnectionImage", Part::Image}, {"BackgroundCanvas"}, {"Ball"}, {"OutlineCanvas"}, {"ForceField"}, {"ChallengeBackgroundImage", Part::Image}, {"ChallengeImage", Part::Image}, {"ChallengeGoal", Part::Text}, {"DailyBonusCanvas"}, {"DailyBonusEndDialog"}, {"NormalReward", Part::Button}, {"DoubleReward", Part::Button}, {"OrText"}, {"NormalRewardText", Part::Text}, {"DoubleRewardText", Part::Text}, {"Day_1/RoundFrame"}, {"Day_1/RoundFrame/Day", Part::Text}, {"Day_1/RoundFrame/Amount", Part::Text}, {"Day_1/RoundFrame/Checkmark"}, {"Day_6/RoundFrame"}, {"Arrow_1"}, {"Arrow_5"}, {"WheelCanvas/SafeArea/Wheel"}, {"SpinButton", Part::Button}, {"EndButton", Part::Button}, {"EndDialogBackground"}, {"EndDialog"}, {"EndDialogDiamond", Part::Text}, {"GameEventObject"}, {"VisibleEventBox", Part::Particles}, {"StarBurst2D", Part::Particles}, {"EventImage", Part::Image}, {"EventText", Part::Text}, {"FakeBackground"}, {"BackgroundLight"}, {"Lightning", Part::Particles}, {"Rain", Part::Particles}, {"Nuke", Part::Particles}, {"PoisonSkull", Part::Particles}, {"DiamondBurst", Part::Particles}, {"Ball/Point Light"}, {"barTop/FakeBar"}, {"barBottom/FakeBar"}, {"barLeft/FakeBar"}, {"barRight/FakeBar"}, {"WatcherCanvas"}, {"WatcherImage", Part::Image}, {"ExtraLifeButton/HeartImage", Part::Image}, {"ExtraLifeButtonAd/HeartImage", Part::Image}, {"SkipExtraLifeButton", Part::Button}, {"TutorialCanvas"}, {"FingerImage", Part::Image}, {"DoneImage", Part::Image}, {"FailedImage", Part::Image}, {"SkipTutorialButton", Part::Button}, {"TutorialImage"}, {"VerticalImage"}, {"HorizontalImage"}, {"Spot1"}, {"Spot2"}, {"Spot3"}, {"Spot4"}, {"LevelUpCanvas/LevelUpText", Part::Text}, {"ScorePanel/NewBestText", Part::Text}, {"SettingsButton", Part::Button}, {"SettingsCanvas"}, {"SoundEffectsSwitch", Part::Button}, {"MusicSwitch", Part::Button}, {"NotificationsSwitch", Part::Button}, {"ReducedMotionSwitch", Part::Button}, {"FullScreenSwitch", Part::Button}, {"SoundEffectsSwitch/Track", Part::Image}, {"SoundEffectsSwitch/Track/Knob", Part::Image}, {"FullScreenRow"}, {"ReducedMotionNote", Part::Text}, {"RecordsButton", Part::Button}, {"SettingsBackButton", Part::Button}, {"RecordsCanvas"}, {"RecordsBackButton", Part::Button}, {"RecordBestScore", Part::Text}, {"RecordBestLevel", Part::Text}, {"RecordGames", Part::Text}, {"RecordPlayTime", Part::Text}, {"RecordWallHits", Part::Text}, {"RecordDiamonds", Part::Text}, {"RecordChallenges", Part::Text}, {"RecordDailyStreak", Part::Text}, {"RecordEvent_FastBall", Part::Text}, {"RecordEvent_BallShrink", Part::Text}, {"RecordEvent_event_barslowdown", Part::Text}, {"RecordEvent_BarsInverted", Part::Text}, {"RecordEvent_SecondBall", Part::Text}, {"RecordEvent_Darkness", Part::Text}, {"RecordEvent_Lightning", Part::Text}, {"RecordEvent_Nuke", Part::Text}, {"RecordEvent_DiamondBurst", Part::Text}, {"RecordEvent_DoublePoints", Part::Text}},
         {"gameManager", "gameCanvas", "uiCanvas", "endCanvas", "score", "level", "highscore", "coinsGained",
          "endScore", "gameOverText", "backButton", "replayButton", "coinsAmount", "ball", "MainCamera", "barTop",
          "barBottom", "barLeft", "barRight", "extraLifeCanvas", "extraLifeButton", "extraLifeButtonAd",
          "watcherButton"}},
        {"ShopScene",
         {{"ExitButton", Part::Button}, {"Scroll View"}, {"ShopText"}, {"Content"}, {"ShopItemWatchAd"}, {"ShopItemWatchAd/Background", Part::Image}, {"ShopItemWatchAd/WatchAdButton", Part::Button}, {"ShopItemWatchAd/LockedImage"}, {"ShopItemWatchAd/LockedImage/TimeLeft", Part::Text}, {"ShopItemWatchAd/LoadingImage"}, {"ParticleConfetti", Part::Particles}, {"Canvas"}, {"CoinsAmount", Part::Text}, {"FadeCanvas"}, {"Content/BALL_1/BuyButton", Part::Button}, {"Content/BALL_8/BuyButton", Part::Button}, {"Content/BALL_1/OwnState", Part::Button}, {"Content/ShopItemExtraLife/BuyButton", Part::Button}, {"Content/ShopItemWatcher/BuyButton", Part::Button}, {"ClickHandler"}},
         {"coinsAmount", "MainCamera", "shopItem", "shopImage", "shopPrice", "shopDescription", "shopAmount", "buyButton",
          "scoreMultiplier", "ownState", "lockedImage"}},
        {"ShopSceneBackground",
         {{"BackgroundCanvas"}, {"BackgroundCanvas/Background_1", Part::Image}, {"OutlineCanvas"}, {"ArrowLeft", Part::Button}, {"ArrowRight", Part::Button}, {"FXCanvas"}, {"FadeCanvas"}, {"Canvas/SafeArea"}, {"ParticleConfetti", Part::Particles}, {"ExitButton", Part::Button}, {"ClickHandler"}},
         {"buyButton", "shopPrice", "scoreMultiplier", "ownState", "lockedImage", "coinsAmount", "MainCamera"}},
        {"ChallengeScene", {{"ParticleConfetti", Part::Particles}, {"ExitButton", Part::Button}, {"CoinsAmount", Part::Text}, {"ClickHandler"}}, {"coinsAmount", "MainCamera", "challengeProgressImage", "challengeProgressText", "challengeGoalText", "challengeDoneBackground", "challengeRewardButton", "challengeRewardText"}},
    };
    return cases;
}

bool HasPart(const engine::GameObject& o, Part part) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when Part grows.
    switch (part) {
        case Part::Any: return true;
        case Part::Button: return o.GetComponent<engine::Button>() != nullptr;
        case Part::Text: return o.GetComponent<engine::Text>() != nullptr;
        case Part::Image: return o.GetComponent<engine::Image>() != nullptr;
        case Part::Particles: return o.GetComponent<engine::ParticleSystem>() != nullptr;
    }
    // Reached only by a value with no case above. A new Part without its own case therefore fails
    // each name that uses it, rather than passing unnoticed.
    return false;
}

// The game booted on a plain world, then switched to the scene of the case.
class SceneContractTest : public ::testing::TestWithParam<SceneCase> {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no lookups run against
    // the wrong scene.
    void SetUp() override {
        scenes::Boot(world);
        world.Tick(1.0 / 60);
        // Boot is relied on to have brought up GameScene already, so that case needs no load. The
        // std::string makes this a comparison of text; two const char pointers would be compared
        // by address.
        if (std::string(GetParam().scene) == "GameScene") return;
        world.LoadScene(GetParam().scene);
        world.Tick(1.0 / 60);
        // Asked after the tick that follows the load. Without this check a scene that did not come
        // up would show only as a string of missing names.
        ASSERT_EQ(world.activeScene(), GetParam().scene);
    }

    // Declared before the world, so it is constructed first and destroyed last: the services
    // outlast everything the world holds. The plain tests below keep the same order in their
    // locals.
    ServicesScope services;
    engine::World world;
};

TEST_P(SceneContractTest, HoldsEveryNameAndTagTheGameLooksUp) {
    for (const Name& name : GetParam().names) {
        engine::GameObject* o = world.Find(name.path, true);
        // Fatal, because HasPart takes a reference to the object. The first missing name ends the
        // case, so names and tags after it are not reported until it is found. A wrong part, by
        // contrast, is noted and the loop goes on.
        ASSERT_NE(o, nullptr) << name.path;
        EXPECT_TRUE(HasPart(*o, name.part)) << name.path;
    }
    // Nothing is dereferenced here, so one run can list all the missing tags together.
    for (const char* tag : GetParam().tags) EXPECT_NE(world.FindWithTag(tag, true), nullptr) << tag;
}

// Applies to the whole fixture, including the TEST_P that follows: 2 tests over 4 scenes make 8
// runs. The scene name becomes the end of the test name, so it has to be unique in the table and
// keep to characters the framework allows there.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneContractTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.scene); });

// Every scene's buttons have their handlers and the back key its watcher; the shop's free
// diamonds have their offer.
TEST_P(SceneContractTest, CarriesTheButtonHandlersAndTheBackKey) {
    // One object carries both components, so splitting them over two objects would fail here even
    // with both present in the scene.
    engine::GameObject* handlers = world.Find("ClickHandler", true);
    ASSERT_NE(handlers, nullptr);
    EXPECT_NE(handlers->GetComponent<game::ClickHandler>(), nullptr);
    EXPECT_NE(handlers->GetComponent<game::BackButtonScript>(), nullptr);
    // The offer is expected in ShopScene alone; the other three cases are finished at this point.
    if (std::string(GetParam().scene) != "ShopScene") return;
    EXPECT_NE(world.Find("ShopItemWatchAd", true)->GetComponent<game::ShopAd>(), nullptr);
}

// The parts the controller binds by type: each sits where the controller looks for it.
TEST(GameSceneParts, TheControllerFindsItsComponentsWhereItLooks) {
    ServicesScope services;
    engine::World world;
    // No scene is loaded after this, so the test looks at the state Boot itself leaves behind,
    // after one tick.
    scenes::Boot(world);
    world.Tick(1.0 / 60);
    engine::GameObject* fade = world.Find("FadeCanvas", true);
    ASSERT_NE(fade, nullptr);
    // Guards the GetChild(0) below, which needs at least one child.
    ASSERT_GT(fade->transform.childCount(), 0);
    // The position matters: a child put in front of this one would take index 0 and fail the
    // check, though ImageFade would still be in the scene.
    EXPECT_NE(fade->transform.GetChild(0)->gameObject().GetComponent<game::ImageFade>(), nullptr);
    EXPECT_NE(world.Find("MainMenuExclamation", true)->GetComponent<game::PlusButton>(), nullptr);
    EXPECT_NE(world.Find("MainMenuDiamondEffect/Particle System", true)->GetComponent<game::MainMenuDiamondEffect>(), nullptr);
    EXPECT_NE(world.Find("GameOverCanvas", true)->GetComponent<game::CoinsGainedScript>(), nullptr);
    // The shown design, standard while none is chosen, is the backdrop's first child.
    engine::GameObject* backdrop = world.Find("BackgroundCanvas", true);
    ASSERT_GT(backdrop->transform.childCount(), 0);
    // rfind with start 0 can match only at the beginning, so this asks whether the name starts
    // with the prefix: "Background_1" gives 0, "FakeBackground" gives npos.
    EXPECT_EQ(backdrop->transform.GetChild(0)->gameObject().name.rfind("Background_", 0), 0u);
    // The object is reached by tag as well as by name, and both must lead to the same one. A
    // second object with the tag could otherwise be found in its place, and the two routes would
    // work on different objects.
    EXPECT_EQ(world.FindWithTag("endCanvas", true), world.Find("GameOverCanvas", true));
    EXPECT_EQ(world.FindWithTag("coinsAmount", true), world.Find("CoinsAmount", true));
    EXPECT_NE(world.Find("Ball", true)->GetComponent<game::BallScript>(), nullptr);
    for (const char* tag : {"barTop", "barBottom", "barLeft", "barRight"})
        EXPECT_NE(world.FindWithTag(tag, true)->GetComponent<game::GameBar>(), nullptr) << tag;
    EXPECT_NE(world.MainCamera(), nullptr);
    // The instance Controller() hands out has to be the component on the tagged object, not
    // another GameManager elsewhere.
    EXPECT_EQ(world.FindWithTag("gameManager", true)->GetComponent<game::GameManager>(), game::Controller());
    // A prefab is asked for by name from the world's prefabs, not looked up among the scene's
    // objects like the rest.
    EXPECT_TRUE(world.HasPrefab("WatcherArrow"));
    engine::GameObject* central = world.FindWithTag("gameManager", true);
    EXPECT_EQ(central->GetComponents<game::GameBonus>().size(), 2u);
    // Exact counts, so a component added twice fails just as a missing one does. The 9 here equals
    // the number of panels the next test expects; adding a challenge together with its panel means
    // changing both.
    EXPECT_EQ(central->GetComponents<game::ChallengeBase>().size(), 9u);
}

// Every challenge panel carries each part it is looked up for, under itself.
TEST(ChallengeSceneParts, EveryPanelHoldsItsOwnParts) {
    ServicesScope services;
    engine::World world;
    scenes::Boot(world);
    world.LoadScene("ChallengeScene");
    world.Tick(1.0 / 60);
    const auto panels = world.FindObjectsOfType<game::ChallengeSceneObject>(true);
    // Fatal, since with an empty list the loop below would run no checks and the test would pass.
    ASSERT_EQ(panels.size(), 9u);
    for (game::ChallengeSceneObject* panel : panels) {
        for (const char* tag : {"challengeProgressImage", "challengeProgressText", "challengeGoalText",
                                "challengeDoneBackground", "challengeRewardButton", "challengeRewardText"}) {
            // The panels share these six tags, so the search has to start from the panel: 9 panels
            // with 6 tags each make 54 lookups.
            engine::GameObject* part = panel->FindObjectWithTag(tag);
            ASSERT_NE(part, nullptr) << tag;
            // Finding something is not enough. A search that strayed outside the panel could
            // return another panel's part, and one challenge's progress would then be shown on a
            // different panel.
            EXPECT_TRUE(part->transform.IsChildOf(panel->transform())) << panel->challengeId << " " << tag;
        }
    }
}

// One world visits both shop scenes in turn, so the second load also runs with a scene other than
// the booted one in place. Each load is followed by a tick before anything is looked up.
TEST(ShopSceneParts, TheScrollAndTheSwitcherAreWhereTheControllerLooks) {
    ServicesScope services;
    engine::World world;
    scenes::Boot(world);
    world.LoadScene("ShopScene");
    world.Tick(1.0 / 60);
    EXPECT_NE(world.Find("Scroll View", true)->GetComponent<game::Scroller>(), nullptr);
    world.LoadScene("ShopSceneBackground");
    world.Tick(1.0 / 60);
    EXPECT_NE(world.Find("BackgroundCanvas", true)->GetComponent<game::BackgroundSwitcher>(), nullptr);
}

}  // namespace
