// The main menu's settings panel and the records screen: canvases over the menu, each dimming
// what is under it and catching its touches, the panel drawn like the pause panel.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/ui/RecordsScreen.h"
#include "game/ui/SettingsPanel.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

struct SwitchRow {
    const char* row;
    const char* button;  // one of SettingsPanel::SWITCHES
    const char* icon;
    const char* label;
};
constexpr SwitchRow SWITCHES[] = {
    {"SoundEffectsRow", game::names::SoundEffectsSwitch, "icon_sound_on", "Sound effects"},
    {"MusicRow", game::names::MusicSwitch, "icon_music", "Music"},
    {"NotificationsRow", game::names::NotificationsSwitch, "icon_notifications_on", "Notifications"},
    {"ReducedMotionRow", game::names::ReducedMotionSwitch, "icon_motion", "Reduced motion"},
    {game::names::FullScreenRow, game::names::FullScreenSwitch, "icon_fullscreen", "Full screen"},
};

// Each event kind's row: its name in the game, its picture and what the player calls it.
struct EventRow {
    const char* kind;
    const char* icon;
    const char* label;
};
constexpr EventRow EVENTS[] = {
    {"FastBall", "icon_fast", "Faster ball"},
    {"BallShrink", "icon_shrink", "Smaller ball"},
    {"event_barslowdown", "icon_snail", "Slowed walls"},
    {"BarsInverted", "icon_swap", "Inverted walls"},
    {"SecondBall", "icon_two_balls", "Second ball"},
    {"Darkness", "icon_moon", "Darkness"},
    {"Lightning", "icon_lightning", "Lightning"},
    {"Nuke", "icon_skull", "Nuke blast"},
    {"DiamondBurst", "icon_diamond", "Diamond burst"},
    {"DoublePoints", "icon_x2", "Multiplied points"},
};

void Align(GameObject& label, engine::TextAnchor anchor) { label.GetComponent<engine::Text>()->alignment = anchor; }

// A button's caption on one line, a size smaller than the big buttons', beside its icon.
void OneLine(GameObject& button) {
    engine::Transform* caption = button.transform.Find("Text");
    auto* text = caption ? caption->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->wrap = false;
    text->fontSize = look::BODY + 8;
}

// A screen over the menu: dimmed play behind, touches stopped, hidden until opened.
GameObject& Overlay(World& w, const char* name, int order) {
    GameObject& canvas = Canvas(w, name, order);
    Image(w, canvas, "Dim", Fill(), "", engine::Color(0, 0, 0, 0.6f)).GetComponent<engine::Image>()->raycastTarget = true;
    return canvas;
}

// A row with a switch: the whole row is the button, the pill at its right end shows the state.
void BuildSwitchRow(World& w, GameObject& panel, const SwitchRow& row, float y) {
    GameObject& node = Node(w, panel, row.row, At(0.5f, 1, 0, y, 780, 110));
    Image(w, node, "Icon", At(0, 0.5f, 50, 0, 72, 72), row.icon);
    Align(Label(w, node, "Label", At(0, 0.5f, 320, 0, 460, 60), row.label, look::BODY), engine::TextAnchor::MiddleLeft);
    GameObject& button = Node(w, node, row.button, Fill());
    button.AddComponent<engine::Image>().color = look::WHITE.WithAlpha(0);  // the whole row takes the press
    button.AddComponent<engine::Button>();
    GameObject& track = Image(w, button, "Track", At(1, 0.5f, -100, 0, 180, 90), "button_pill", look::SECONDARY);
    Image(w, track, "Knob", At(0.5f, 0.5f, -game::SettingsPanel::KNOB_TRAVEL, 0, 70, 70), "button_round");
}

void BuildSettingsPanel(World& w) {
    GameObject& canvas = Overlay(w, game::SettingsPanel::CANVAS, 35);
    canvas.AddComponent<game::SettingsPanel>();
    GameObject& area = SafeArea(w, canvas);
    GameObject& panel = Panel(w, area, "SettingsPanel", At(0.5f, 0.5f, 0, 0, 880, 1000));
    Label(w, panel, "SettingsTitle", At(0.5f, 1, 0, -100, 800, 120), "SETTINGS", look::TITLE);
    float y = -230;
    for (const SwitchRow& row : SWITCHES) {
        BuildSwitchRow(w, panel, row, y);
        y -= 122;
    }
    // While settings.conf or --set decide, the switch is locked and says why.
    if (GameObject* motion = w.Find("ReducedMotionRow", true)) {
        GameObject& note = Label(w, *motion, game::names::ReducedMotionNote, At(0, 0, 320, 4, 460, 40), "set by settings.conf or --set",
                                 look::SMALL - 6, look::GOLD, false);
        Align(note, engine::TextAnchor::MiddleLeft);
        note.SetActive(false);
    }
    for (GameObject* button : {&Button(w, panel, game::names::RecordsButton, At(0.5f, 0, -205, 100, 380, 120), ButtonStyle::Secondary,
                                       "icon_records", "Records"),
                               &Button(w, panel, game::names::SettingsBackButton, At(0.5f, 0, 205, 100, 380, 120),
                                       ButtonStyle::Secondary, "icon_back", "Back")})
        OneLine(*button);
    canvas.SetActive(false);
}

// ---------------------------------------------------------------- the records

constexpr float HEADER = 76, ROW = 92;

void Header(World& w, GameObject& content, const char* name, const char* text, float& y) {
    GameObject& label = Label(w, content, name, At(0, 1, 410, y - HEADER / 2 - 6, 780, 60), text, look::SMALL, look::CYAN);
    Align(label, engine::TextAnchor::MiddleLeft);
    y -= HEADER;
}

void Row(World& w, GameObject& content, const std::string& number, const char* icon, const char* text, float& y) {
    const float mid = y - ROW / 2;
    GameObject& row = Node(w, content, number + "Row", At(0.5f, 1, 0, mid, 800, ROW - 8));
    Image(w, row, "Backdrop", Fill(), "button_pill", look::WHITE.WithAlpha(0.05f));
    Image(w, row, "Icon", At(0, 0.5f, 56, 0, 60, 60), icon);
    Align(Label(w, row, "Label", At(0, 0.5f, 340, 0, 480, 60), text, look::BODY, look::WHITE, false),
          engine::TextAnchor::MiddleLeft);
    // Right-aligned in one box: DejaVu's digits are all one width, so numbers line up and never jitter.
    GameObject& value = Label(w, row, number, At(1, 0.5f, -150, 0, 260, 64), "0", look::BODY + 4);
    Align(value, engine::TextAnchor::MiddleRight);
    value.GetComponent<engine::Text>()->wrap = false;
    y -= ROW;
}

void BuildRecordsScreen(World& w) {
    using game::RecordsScreen;
    GameObject& canvas = Overlay(w, RecordsScreen::CANVAS, 36);
    canvas.AddComponent<RecordsScreen>();
    GameObject& area = SafeArea(w, canvas);
    // As tall as the screen leaves, as wide as a portrait phone's panel at any window shape.
    GameObject& panel = Panel(w, area, "RecordsPanel", At(0.5f, 0.5f, 0, 0, 880, 100));
    auto* rect = panel.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {880, -80};
    Label(w, panel, "RecordsTitle", At(0.5f, 1, 0, -90, 800, 120), "RECORDS", look::TITLE);

    const int rows = 4 + 1 + static_cast<int>(std::size(EVENTS)) + 3;
    const float height = 3 * HEADER + rows * ROW + 20;
    GameObject& content = BuildScrollList(w, panel, height, {game::names::RecordsList, game::names::RecordsContent, Fill(20, 190, 20, 170), 820});
    float y = 0;
    Header(w, content, "PlayHeader", "PLAY", y);
    Row(w, content, RecordsScreen::BEST_SCORE, "highscore", "Best score", y);
    Row(w, content, RecordsScreen::BEST_LEVEL, "icon_star", "Best level", y);
    Row(w, content, RecordsScreen::GAMES, "icon_play", "Games played", y);
    Row(w, content, RecordsScreen::PLAY_TIME, "icon_clock", "Time played", y);
    Header(w, content, "HitsHeader", "HITS AND EVENTS", y);
    Row(w, content, RecordsScreen::WALL_HITS, "hit_bars_all", "Wall hits", y);
    for (const EventRow& event : EVENTS)
        Row(w, content, std::string(RecordsScreen::EVENT_ROW) + event.kind, event.icon, event.label, y);
    Header(w, content, "RewardsHeader", "REWARDS", y);
    Row(w, content, RecordsScreen::DIAMONDS, "icon_diamond", "Diamonds earned", y);
    Row(w, content, RecordsScreen::CHALLENGES, "icon_challenge", "Challenge goals", y);
    Row(w, content, RecordsScreen::DAILY_STREAK, "icon_gift", "Longest daily streak", y);

    OneLine(Button(w, panel, game::names::RecordsBackButton, At(0.5f, 0, 0, 95, 420, 120), ButtonStyle::Secondary, "icon_back", "Back"));
    canvas.SetActive(false);
}

}  // namespace

void BuildSettingsScreens(World& w) {
    BuildSettingsPanel(w);
    BuildRecordsScreen(w);
}

}  // namespace scenes
