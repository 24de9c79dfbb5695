// "ChallengeScene": the nine challenges as panels in a scrolling list under the diamond counter.
// Each panel shows its challenge's picture and title, the goal of the level to claim, a progress
// bar with "progress / goal", and the reward on its claim button; a gold backdrop once reached.
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/progress/ChallengeSceneObject.h"
#include "scenes/ChallengeCatalogue.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr float PANEL_HEIGHT = 270;
constexpr float PANEL_GAP = 30;
constexpr float LIST_TOP = 20;

GameObject& Tagged(GameObject& object, const char* tag) {
    object.tag = tag;
    return object;
}

void BuildPanel(engine::World& w, GameObject& content, const ChallengeEntry& entry, int index) {
    const float y = -(LIST_TOP + PANEL_HEIGHT / 2 + index * (PANEL_HEIGHT + PANEL_GAP));
    GameObject& panel = Panel(w, content, "Challenge_" + entry.id, At(0.5f, 1, 0, y, 960, PANEL_HEIGHT));
    panel.AddComponent<game::ChallengeSceneObject>().challengeId = entry.id;

    // The reached level's glow, drawn first so everything else sits on it.
    GameObject& done = Tagged(Panel(w, panel, "DoneBackground", Fill(), look::GOLD.WithAlpha(0.35f)),
                              game::tags::challengeDoneBackground);
    done.GetComponent<engine::Image>()->raycastTarget = false;
    done.SetActive(false);

    Image(w, panel, "ChallengePicture", At(0, 0.5f, 130, 0, 180, 180), entry.sprite);
    // The title ends where the reward column begins; captions are kept short enough to fit.
    auto& title = *Label(w, panel, "ChallengeTitle", At(0, 1, 470, -50, 460, 56), entry.caption, look::BODY)
                       .GetComponent<engine::Text>();
    title.alignment = engine::TextAnchor::MiddleLeft;
    title.wrap = false;
    auto& goal = *Tagged(Label(w, panel, "ChallengeGoalText", At(0, 1, 520, -115, 560, 64), "x 0", look::LEVEL,
                               look::CYAN),
                         game::tags::challengeGoalText)
                      .GetComponent<engine::Text>();
    goal.alignment = engine::TextAnchor::MiddleLeft;

    // The progress bar: a dark track with the filled part over it and the count on top.
    GameObject& track = Image(w, panel, "ProgressTrack", At(0, 0, 430, 60, 380, 52), "button_pill",
                              engine::Color(0, 0, 0, 0.45f));
    track.GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    GameObject& fill = Tagged(Image(w, track, "ProgressFill", Fill(), "white", look::CYAN.WithAlpha(0.55f)),
                              game::tags::challengeProgressImage);
    auto& bar = *fill.GetComponent<engine::Image>();
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.preserveAspect = false;
    bar.fillAmount = 0;
    Tagged(Label(w, track, "ProgressText", Fill(), "0 / 0", look::SMALL), game::tags::challengeProgressText);

    // The reward, on the button that claims it.
    GameObject& claim = Tagged(Button(w, panel, "ClaimButton", At(1, 0.5f, -130, -20, 220, 110), ButtonStyle::Primary,
                                      "icon_diamond", "0"),
                               game::tags::challengeRewardButton);
    if (engine::Transform* label = claim.transform.Find("Text")) {
        Tagged(label->gameObject(), game::tags::challengeRewardText);
        auto& text = *label->gameObject().GetComponent<engine::Text>();
        text.color = look::WHITE;
        // Rewards run to three digits: on one line, a little smaller than a button's caption, so
        // "500" stays beside the diamond instead of breaking into a column of digits.
        text.wrap = false;
        text.fontSize = look::LEVEL;
    }
    Label(w, panel, "RewardCaption", At(1, 0.5f, -130, 70, 220, 44), "Reward", look::SMALL, look::WHITE, false);
}

}  // namespace

void BuildChallengeScene(engine::World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1);
    GameObject& area = BuildSecondaryScreen(w, "CHALLENGES", true);
    const auto& entries = ChallengeCatalogue();
    const float height = LIST_TOP * 2 + entries.size() * (PANEL_HEIGHT + PANEL_GAP);
    GameObject& content = BuildScrollList(w, area, height);
    for (size_t i = 0; i < entries.size(); ++i) BuildPanel(w, content, entries[i], static_cast<int>(i));
    BuildConfetti(w);
    BuildFadeCanvas(w);
    BuildSaveWarning(w);
}

}  // namespace scenes
