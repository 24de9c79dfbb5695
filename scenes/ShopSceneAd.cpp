#include "scenes/ShopSceneAd.h"

#include "engine/World.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

float BuildShopAdItem(engine::World& w, engine::GameObject& content, float y) {
    using engine::GameObject;
    Label(w, content, "ShopText", At(0.5f, 1, 0, y - 40, 900, 80), "Free diamonds", look::BODY + 8);
    GameObject& item = Node(w, content, "ShopItemWatchAd", At(0.5f, 1, 0, y - 230, 940, 260));
    Image(w, item, "Background", Fill(), "panel", look::PANEL);
    Image(w, item, "DiamondIcon", At(0, 0.5f, 130, 0, 120, 120), "icon_diamond", look::AQUA);
    Label(w, item, "Title", At(0.5f, 0.5f, 20, 50, 520, 70), "Free diamonds", look::BODY + 8);
    Label(w, item, "Amount", At(0.5f, 0.5f, 20, -30, 520, 60), "+ 100", look::BODY, look::AQUA);
    Button(w, item, "WatchAdButton", At(1, 0.5f, -150, 0, 220, 120), ButtonStyle::Primary, "icon_video");
    GameObject& locked = Panel(w, item, "LockedImage", Fill(), engine::Color::Hex(0x151A3A, 0.92f));
    Label(w, locked, "TimeLeft", Fill(), "--:--:--", look::BODY + 8);
    locked.SetActive(false);
    GameObject& loading = Panel(w, item, "LoadingImage", Fill(), engine::Color::Hex(0x151A3A, 0.92f));
    Image(w, loading, "Spinner", At(0.5f, 0.5f, 0, 0, 80, 80), "icon_loading");
    return 380;
}

}  // namespace scenes
