// The game scene's pieces of play feedback: the level-up banner over the level's fade, and the
// new-best line of the results panel.
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/shop/NewBestLine.h"
#include "game/ui/LevelUpBanner.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// Over the fade overlay, which the level change plays from black.
constexpr int LEVEL_UP_ORDER = 1001;
constexpr float LEVEL_UP_SIZE = 150;

}  // namespace

void BuildPlayFeedback(engine::World& w) {
    engine::GameObject& canvas = Canvas(w, "LevelUpCanvas", LEVEL_UP_ORDER);
    engine::GameObject& banner = Label(w, canvas, "LevelUpText", At(0.5f, 0.5f, 0, 80, 1000, 220), "LEVEL 2",
                                       LEVEL_UP_SIZE, look::CYAN);
    auto* text = banner.GetComponent<engine::Text>();
    text->wrap = false;
    text->shadow = true;
    banner.AddComponent<game::LevelUpBanner>();

    // Under the score, in the room left for it above the bonus rows of the results panel.
    if (engine::GameObject* panel = w.Find(game::names::ScorePanel, true)) {
        engine::GameObject& line = Label(w, *panel, "NewBestText", At(0.5f, 1, 0, -275, 700, 60), "NEW BEST",
                                         look::BODY, look::GOLD);
        line.GetComponent<engine::Text>()->wrap = false;
        line.AddComponent<game::NewBestLine>();
        line.SetActive(false);
    }
}

}  // namespace scenes
