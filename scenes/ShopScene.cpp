// "ShopScene": the diamond shop, a scrolling list of cards under the diamond counter.
#include "engine/World.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

}  // namespace

void BuildShopScene(World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1);
    GameObject& area = BuildSecondaryScreen(w, "SHOP", false);  // the controller binds the exit
    GameObject& content = BuildScrollList(w, area, 2600);
    // The ball items and the bonus items come with the shop; the free diamonds close the list.
    Label(w, content, "BallsTitle", At(0.5f, 1, 0, -60, 900, 80), "Balls", look::BODY + 8);
    Label(w, content, "ShopText", At(0.5f, 1, 0, -2100, 900, 80), "Free diamonds", look::BODY + 8);
    BuildWatchAdItem(w, content, -2280);
    BuildConfetti(w);
    BuildFadeCanvas(w);
}

}  // namespace scenes
