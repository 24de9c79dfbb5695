// "ChallengeScene": the challenges, as panels in a scrolling list under the diamond counter.
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ClickHandler.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildChallengeScene(engine::World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1);
    game::ClickHandler& handler = *BuildClickHandler(w).GetComponent<game::ClickHandler>();
    engine::GameObject& canvas = Canvas(w, "Canvas", 10);
    engine::GameObject& area = SafeArea(w, canvas);
    BuildCoinsCounter(w, area);
    engine::Ref<game::ClickHandler> click(handler);
    Button(w, area, "ExitButton", At(1, 1, -80, -70, 110, 110), ButtonStyle::Round, "icon_back", {},
           [click] { if (click) click->SwitchToGameScene(); });
    Label(w, area, "ChallengeTitle", At(0.5f, 1, 0, -200, 800, 120), "CHALLENGES", look::TITLE, look::CYAN);

    engine::GameObject& view = Node(w, area, "Scroll View", Fill(40, 40, 40, 300));
    view.AddComponent<engine::RectMask2D>();
    Image(w, view, "Viewport", Fill(), "", look::WHITE.WithAlpha(0)).GetComponent<engine::Image>()->raycastTarget = true;
    engine::GameObject& content = Node(w, view, "Content", At(0.5f, 1, 0, 0, 1000, 1400));
    content.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    view.AddComponent<engine::ScrollRect>().content = content.GetComponent<engine::RectTransform>();

    BuildConfetti(w);
    BuildFadeCanvas(w);
}

}  // namespace scenes
