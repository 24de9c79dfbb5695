// "ShopSceneBackground": the design shop. The preview arena with the persisting walls and a ball,
// the arrows, and the shared buy controls over the shown design.
#include "engine/World.h"
#include "game/shop/BackgroundSwitcher.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildShopSceneBackground(engine::World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1).AddComponent<game::BackgroundSwitcher>();
    BuildArena(w);
    Canvas(w, "FXCanvas", 1, true);
    engine::GameObject& area = BuildSecondaryScreen(w, "DESIGNS", true, true);
    Button(w, area, "ArrowLeft", At(0, 0.5f, 90, 0, 120, 120), ButtonStyle::Round, "icon_arrow_left");
    Button(w, area, "ArrowRight", At(1, 0.5f, -90, 0, 120, 120), ButtonStyle::Round, "icon_arrow_right");

    engine::GameObject& bar = Panel(w, area, "BuyPanel", At(0.5f, 0, 0, 200, 860, 220));
    Label(w, bar, "Price", At(0, 0.5f, 160, 30, 260, 70), "0", look::BODY + 8, look::AQUA).tag = "shopPrice";
    Label(w, bar, "Multiplier", At(0, 0.5f, 160, -40, 260, 60), "+ 0%", look::SMALL, look::GOLD).tag = "scoreMultiplier";
    Button(w, bar, "BuyButton", At(1, 0.5f, -190, 0, 300, 130), ButtonStyle::Primary, "", "Buy").tag = "buyButton";
    Image(w, bar, "OwnState", At(0.5f, 0.5f, 0, 0, 100, 100), "icon_check").tag = "ownState";
    Image(w, bar, "LockedImage", At(0.5f, 1, 0, 60, 100, 100), "icon_lock").tag = "lockedImage";

    BuildConfetti(w);
    BuildFadeCanvas(w);
}

}  // namespace scenes
