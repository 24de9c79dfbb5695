// "GameScene": the main menu and the play. The central object, the camera and the backdrop, the
// arena, then the screens as canvases the controller switches on and off.
#include "art/UiArt.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownFirst.h"
#include "game/core/EndScreenBallScript.h"
#include "game/core/ObjectNames.h"
#include "game/rewards/TimedButton.h"
#include "game/shop/CoinsGainedScript.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "game/shop/PlusButton.h"
#include "game/ui/ArenaInsideFitter.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/EntireScreen.h"
#include "game/ui/Rotate.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/GameSceneBonuses.h"
#include "scenes/GameSceneTutorial.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

// A label's alignment, for the few that do not sit centred in their box.
void Align(GameObject& label, engine::TextAnchor anchor) { label.GetComponent<engine::Text>()->alignment = anchor; }

// A timed-reward button of the menu: its own icon and caption always show, so the two tell
// apart at a glance; under the caption "Ready!", or over it "LoadingImage" (a spinner) until the
// trusted clock is ready, or "LockedImage" with the countdown "TimeLeft" while it is not ready.
GameObject& TimedRewardButton(World& w, GameObject& parent, const std::string& name, const Place& place,
                              const std::string& icon, const std::string& caption) {
    GameObject& button = Button(w, parent, name, place, ButtonStyle::Secondary, icon);
    // Waiting (loading or locked) darkens the face but keeps it opaque: the menu ball still
    // passes behind it.
    button.GetComponent<engine::Button>()->disabledTint = engine::Color(0.75f, 0.75f, 0.75f, 1);
    // The breath of a reward that can be taken lights the pill's rim and round it, never its face:
    // the gold "Ready!" stays on the dark face it reads on.
    const float pad = art::UiArt::GLOW_PAD;
    GameObject& glow = Image(w, button, game::names::Glow, Fill(-pad, -pad, -pad, -pad), "button_pill_glow", look::GOLD_BRIGHT);
    glow.GetComponent<engine::Image>()->additive = true;
    glow.transform.SetAsFirstSibling();  // behind the icon and the caption
    if (engine::Transform* iconPlace = button.transform.Find("Icon")) {
        auto* rect = iconPlace->gameObject().GetComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        rect->anchoredPosition = {80, 0};
        rect->sizeDelta = {96, 96};
    }
    Label(w, button, "Caption", At(0, 1, 290, -40, 300, 50), caption, look::SMALL);
    Label(w, button, "ReadyText", At(0, 0, 290, 42, 300, 56), "Ready!", look::BODY, look::GOLD_BRIGHT);
    const Place status = At(0, 0, 290, 42, 280, 64);
    GameObject& locked = Panel(w, button, game::names::LockedImage, status, engine::Color::Hex(0x151A3A));
    Image(w, locked, "LockIcon", At(0, 0.5f, 34, 0, 40, 40), "icon_lock");
    Label(w, locked, game::names::TimeLeft, Fill(60, 0, 0, 0), "--:--:--", look::BODY);
    locked.SetActive(false);
    GameObject& loading = Panel(w, button, game::names::LoadingImage, status, engine::Color::Hex(0x151A3A));
    Image(w, loading, "Spinner", At(0.5f, 0.5f, 0, 0, 52, 52), "icon_loading");
    button.AddComponent<game::TimedButton>();
    return button;
}

// Where the menu's "+n" starts, in canvas units from the top of the safe area: the counter's foot
// is at -118, and the label (60 high) rises by the effect's full rise.
constexpr float GAINED_START_Y = -118 - 30 - 16 - game::MainMenuDiamondEffect::PLUS_RISE;

void BuildMainMenu(World& w) {
    GameObject& canvas = Canvas(w, "MainMenuCanvas", 10);
    canvas.tag = game::tags::uiCanvas;
    GameObject& area = SafeArea(w, canvas);

    // Top bar: diamonds with the plus button on the left, the switches on the right.
    GameObject& coins = BuildCoinsCounter(w, area);
    GameObject& plus = Button(w, coins, "MainMenuPlusButton", At(1, 0.5f, 0, 0, 80, 80), ButtonStyle::RoundPrimary, "icon_plus");
    // A reward is ready: a gold badge with a dark "!" sits on the button's rim at its top right,
    // ringed in the night colour so it stands off the magenta.
    GameObject& plusBadge = Image(w, plus, game::names::MainMenuExclamation, At(1, 1, -12, -12, 50, 50), "button_round", look::NIGHT);
    GameObject& disc = Image(w, plusBadge, "BadgeDisc", Fill(4, 4, 4, 4), "button_round", look::GOLD_BRIGHT);
    Image(w, disc, "BadgeMark", Fill(6, 5, 6, 7), "icon_exclamation", look::NIGHT);
    plusBadge.AddComponent<game::PlusButton>();
    Button(w, area, "SoundButton", At(1, 1, -80, -70, 88, 88), ButtonStyle::Icon, "icon_sound_on");
    Button(w, area, "NotificationsButton", At(1, 1, -190, -70, 88, 88), ButtonStyle::Icon, "icon_notifications_on");
    Button(w, area, game::names::SettingsButton, At(1, 1, -300, -70, 88, 88), ButtonStyle::Icon, "icon_gear");

    // Title and best score.
    // The title is on a window's first frame with the backdrop; the rest of the menu follows a frame later.
    Label(w, area, "TitleText", At(0.5f, 1, 0, -300, 1000, 140), "QUORVANE", look::TITLE, look::CYAN)
        .AddComponent<engine::ShownFirst>();
    Label(w, area, "HighscoreCaption", At(0.5f, 1, 0, -420, 600, 50), "BEST", look::SMALL, look::WHITE, false);
    Label(w, area, "HighscoreText", At(0.5f, 1, 0, -480, 600, 80), "0", look::LEVEL + 16).tag = game::tags::highscore;

    // Play in the middle, the three scene buttons in a row under it.
    Button(w, area, "PlayButton", At(0.5f, 0.5f, 0, 60, 360, 360), ButtonStyle::RoundPrimary, "icon_play");
    Button(w, area, "ShopButton", At(0.5f, 0.5f, -260, -260, 180, 180), ButtonStyle::Round, "icon_shop");
    Button(w, area, "BackgroundButton", At(0.5f, 0.5f, 0, -260, 180, 180), ButtonStyle::Round, "icon_designs");
    GameObject& challenge = Button(w, area, "ChallengeButton", At(0.5f, 0.5f, 260, -260, 180, 180), ButtonStyle::Round, "icon_challenge");
    GameObject& badge = Image(w, challenge, game::names::ChallengeButtonCircle, At(1, 1, -20, -20, 64, 64), "button_round", look::RED);
    Label(w, badge, game::names::ChallengeButtonCircleText, Fill(), "0", look::SMALL);
    Label(w, area, "ShopCaption", At(0.5f, 0.5f, -260, -385, 240, 50), "Shop", look::SMALL, look::WHITE, false);
    Label(w, area, "DesignsCaption", At(0.5f, 0.5f, 0, -385, 240, 50), "Designs", look::SMALL, look::WHITE, false);
    Label(w, area, "ChallengeCaption", At(0.5f, 0.5f, 260, -385, 240, 50), "Challenges", look::SMALL, look::WHITE, false);

    // The timed rewards at the bottom.
    TimedRewardButton(w, area, "WheelButton", At(0.5f, 0, -240, 160, 440, 150), "icon_wheel", "Wheel");
    TimedRewardButton(w, area, "DailyBonusButton", At(0.5f, 0, 240, 160, 440, 150), "icon_gift", "Daily bonus");

    // The "+n" of newly won diamonds rises towards the counter and stops short of it: it starts
    // low enough that its whole rise ends under the counter, beside the title.
    Label(w, area, game::names::DiamondsGained, At(0, 1, 190, GAINED_START_Y, 240, 60), "", look::BODY + 8, look::AQUA).SetActive(false);
}

void BuildGameCanvas(World& w) {
    GameObject& canvas = Canvas(w, "GameCanvas", 5);
    canvas.tag = game::tags::gameCanvas;
    // The play's labels and button sit inside the walls, not merely inside the safe area: the
    // walls line the safe area's edges, and how much of the canvas they take changes with the
    // window's shape. Offsets below are from the walls' inner edges, clear of their glow.
    GameObject& area = Node(w, canvas, "SafeArea", Fill());
    area.AddComponent<game::ArenaInsideFitter>();
    // Large and faint behind the play, so the ball stays the thing to watch. It starts below the
    // pause button: a tall phone's arena is narrow enough for the two to meet side by side. A
    // number never breaks onto a second line, however many digits it grows to.
    GameObject& score = Label(w, area, "ScoreText", At(0.5f, 1, 0, -240, 640, 180), "0", look::SCORE,
                              look::WHITE.WithAlpha(0.35f));
    score.tag = game::tags::score;
    score.GetComponent<engine::Text>()->wrap = false;
    Label(w, area, "LevelText", At(0.5f, 1, 0, -360, 600, 64), "LEVEL 1", look::LEVEL, look::CYAN.WithAlpha(0.6f)).tag = game::tags::level;
    Button(w, area, "PauseButton", At(1, 1, -90, -90, 110, 110), ButtonStyle::Round, "icon_pause");
}

void BuildPauseCanvas(World& w, game::ClickHandler& handler) {
    GameObject& canvas = Canvas(w, game::names::PauseCanvas, 30);
    Image(w, canvas, "Dim", Fill(), "", engine::Color(0, 0, 0, 0.55f)).GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& area = SafeArea(w, canvas);
    GameObject& panel = Panel(w, area, "PausePanel", At(0.5f, 0.5f, 0, 0, 760, 900));
    Label(w, panel, "PausedText", At(0.5f, 1, 0, -120, 700, 120), "PAUSED", look::TITLE);
    Button(w, panel, "ResumeButton", At(0.5f, 0.5f, 0, 90, 560, 150), ButtonStyle::Primary, "icon_play", "Resume");
    engine::Ref<game::ClickHandler> click(handler);
    Button(w, panel, "RestartButton", At(0.5f, 0.5f, 0, -100, 560, 130), ButtonStyle::Secondary, "icon_replay", "Restart",
           [click] { if (click) click->RestartGame(); });
    Button(w, panel, "MenuButton", At(0.5f, 0.5f, 0, -270, 560, 130), ButtonStyle::Secondary, "icon_home", "Menu",
           [click] { if (click) click->ReturnToMainMenu(); });
}

void BuildGameOverCanvas(World& w) {
    GameObject& canvas = Canvas(w, game::names::GameOverCanvas, 20);
    canvas.tag = game::tags::endCanvas;
    canvas.AddComponent<game::CoinsGainedScript>().audioClip = Sound("tick");
    canvas.AddComponent<engine::AudioSource>();
    GameObject& area = SafeArea(w, canvas);
    Label(w, area, "GameOverText", At(0.5f, 1, 0, -260, 1000, 140), "GAME OVER", look::TITLE, look::MAGENTA).tag = game::tags::gameOverText;

    GameObject& panel = Panel(w, area, game::names::ScorePanel, At(0.5f, 0.5f, 0, 120, 820, 760));
    Label(w, panel, "EndScoreCaption", At(0.5f, 1, 0, -70, 700, 50), "SCORE", look::SMALL, look::WHITE, false);
    Label(w, panel, "EndScoreText", At(0.5f, 1, 0, -160, 700, 130), "0", look::SCORE - 20).tag = "endScore";
    // One result a row: its picture and what it is on the left, its number on the right. The rows
    // start below the score and its "NEW BEST" line and share the panel down to its foot.
    auto row = [&](const std::string& picture, const std::string& sprite, const std::string& caption,
                   const std::string& name, float y, engine::Color color) -> GameObject& {
        Image(w, panel, picture, At(0, 1, 100, y, 72, 72), sprite, color);
        GameObject& what = Label(w, panel, name + "Caption", At(0, 1, 330, y, 340, 60), caption, look::SMALL, color, false);
        Align(what, engine::TextAnchor::MiddleLeft);
        GameObject& label = Label(w, panel, name, At(1, 1, -190, y, 300, 72), "+ 0", look::BODY + 8, color);
        Align(label, engine::TextAnchor::MiddleRight);
        return label;
    };
    row(game::names::ScoreImageBall, "ball", "Ball bonus", "ScoreTextBall", -370, look::WHITE);
    // The ball bonus row shows the ball the player plays with.
    if (GameObject* ball = w.Find(game::names::ScoreImageBall, true)) ball->AddComponent<game::EndScreenBallScript>();
    row("ScoreImageBackground", "icon_designs", "Design bonus", "ScoreTextBackground", -465, look::WHITE);
    // The diamonds a diamond burst gave in play, part of the diamonds below: "+21" for 8 points
    // reads as one for the game and twenty from the burst.
    row("ScoreImageBurst", "icon_diamond", "Diamond burst", "ScoreTextBurst", -560, look::AQUA);
    row("CoinsGainedIcon", "icon_diamond", "Diamonds", "CoinsGained", -670, look::AQUA).tag = "coinsGained";

    Button(w, area, "BackButton", At(0.5f, 0, -330, 260, 200, 200), ButtonStyle::Round, "icon_home").tag = "backButton";
    Button(w, area, "ReplayButton", At(0.5f, 0, 0, 280, 260, 260), ButtonStyle::RoundPrimary, "icon_replay").tag = "replayButton";
    Button(w, area, "ShareButton", At(0.5f, 0, 330, 260, 200, 200), ButtonStyle::Round, "icon_share");
}

void BuildOverlays(World& w) {
    GameObject& wheel = Canvas(w, game::names::WheelCanvas, 30);
    Image(w, wheel, "WheelDim", Fill(), "", engine::Color(0, 0, 0, 0.6f)).GetComponent<engine::Image>()->raycastTarget = true;

    GameObject& countdown = Canvas(w, game::names::CountdownCanvas, 40);
    Label(w, countdown, game::names::Countdown, At(0.5f, 0.5f, 0, 0, 600, 500), "3", 360, look::WHITE);

    GameObject& loadingCanvas = Canvas(w, "LoadingScreenCanvas", 50);
    GameObject& loading = Image(w, loadingCanvas, "LoadingScreen", Fill(), "", engine::Color(0, 0, 0, 0.7f));
    loading.GetComponent<engine::Image>()->raycastTarget = true;
    loading.AddComponent<game::EntireScreen>();  // over the notches too, at any screen shape
    Image(w, loading, "Image", At(0.5f, 0.5f, 0, 0, 160, 160), "icon_loading").AddComponent<game::Rotate>().z = -4;
    GameObject& bad = Image(w, loading, "BadConnectionImage", At(0.5f, 0.5f, 0, 0, 160, 160), "icon_exclamation", look::RED);
    Label(w, bad, "BadConnectionText", At(0.5f, 0, 0, -70, 900, 80), "No connection. Try again later.", look::BODY);
    bad.SetActive(false);
}

}  // namespace

void BuildGameScene(World& w) {
    BuildCentralObject(w);
    BuildCamera(w);
    BuildBackdrop(w, 1);
    BuildArena(w);
    game::ClickHandler& handler = *BuildClickHandler(w).GetComponent<game::ClickHandler>();
    BuildMainMenu(w);
    BuildGameCanvas(w);
    BuildPauseCanvas(w, handler);
    BuildGameOverCanvas(w);
    BuildOverlays(w);
    BuildEventObjects(w);
    BuildBonusCanvases(w);
    BuildTutorial(w);
    BuildDailyBonusScreen(w);
    BuildWheelScreen(w);
    BuildRewardEffects(w);
    BuildFadeCanvas(w);
    BuildSaveWarning(w);
    BuildPlayFeedback(w);
    BuildSettingsScreens(w);
    BindMainMenuButtons(w);
}

}  // namespace scenes
