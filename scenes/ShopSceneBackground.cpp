// "ShopSceneBackground": the design shop. The preview arena with the persisting walls and a ball,
// the arrows, and the shared buy controls over the shown design: the lock, the buy button with
// its price, or the own-state check, one at a time, and the design's multiplier.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/shop/BackgroundSwitcher.h"
#include "game/ui/ClickHandler.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildShopSceneBackground(engine::World& w) {
    using engine::GameObject;
    BuildCamera(w);
    game::BackgroundSwitcher& switcher = BuildBackdrop(w, 1).AddComponent<game::BackgroundSwitcher>();
    BuildArena(w);
    // The hit effects are world sparks: their layer is a plain object, drawn with the arena.
    w.CreateObject(game::names::FXCanvas);
    GameObject& area = BuildSecondaryScreen(w, "DESIGNS", true, true);
    engine::Ref<game::BackgroundSwitcher> ref(switcher);
    Button(w, area, "ArrowLeft", At(0, 0.5f, 90, 0, 120, 120), ButtonStyle::Round, "icon_arrow_left", {},
           [ref] { if (ref) ref->MoveLeft(); });
    Button(w, area, "ArrowRight", At(1, 0.5f, -90, 0, 120, 120), ButtonStyle::Round, "icon_arrow_right", {},
           [ref] { if (ref) ref->MoveRight(); });

    GameObject& bar = Panel(w, area, "BuyPanel", At(0.5f, 0, 0, 190, 760, 200));
    // The bonus over what unlocks the design, one line each, all left of the price.
    Label(w, bar, "MultiplierCaption", At(0, 0.5f, 185, 52, 300, 44), "DIAMOND BONUS", look::SMALL - 6, look::WHITE, false);
    Label(w, bar, "Multiplier", At(0, 0.5f, 185, 0, 300, 64), "+ 0%", look::BODY + 8, look::GOLD).tag = game::tags::scoreMultiplier;
    engine::Ref<game::ClickHandler> click(FindClickHandler(w));
    PriceButton(w, bar, At(1, 0.5f, -260, 0, 260, 130), [click] { if (click) click->BuyShopDesign(); });
    GameObject& own = Image(w, bar, "OwnState", At(1, 0.5f, -75, 0, 100, 100), "icon_check");
    own.tag = game::tags::ownState;
    own.GetComponent<engine::Image>()->raycastTarget = true;
    own.AddComponent<engine::Button>();
    GameObject& locked = Node(w, bar, game::names::LockedImage, At(1, 0.5f, -75, 0, 100, 100));
    locked.tag = game::tags::lockedImage;
    Image(w, locked, "LockIcon", Fill(), "icon_lock", look::WHITE.WithAlpha(0.85f));
    GameObject& hint = Label(w, bar, "LockText", At(0, 0.5f, 185, -58, 340, 44), "Own the one before", look::SMALL, look::WHITE, false);
    hint.tag = game::tags::shopLocked;
    hint.GetComponent<engine::Text>()->wrap = false;

    BuildConfetti(w);
    BuildFadeCanvas(w);
    BuildSaveWarning(w);
}

}  // namespace scenes
