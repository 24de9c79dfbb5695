// The bonus screens of the game scene. Both offers are a round button whose ring empties while
// its picture pulses: the watcher's before a game, the revive's when the last ball is lost.
#include "scenes/GameSceneBonuses.h"

#include <functional>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ObjectNames.h"
#include "game/ui/ClickHandler.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;

// A round offer button: its own image is a ring that empties; `picture` pulses in its middle.
GameObject& OfferButton(engine::World& w, GameObject& parent, const std::string& name, const Place& place,
                        const std::string& pictureName, const std::string& picture, engine::Color ring,
                        std::function<void()> onClick) {
    GameObject& button = Button(w, parent, name, place, ButtonStyle::Icon, "ring", "", std::move(onClick));
    auto& image = *button.GetComponent<engine::Image>();
    image.color = ring;
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Radial360;
    image.fillOrigin = 2;  // the ring empties from the top
    image.fillAmount = 1;
    image.preserveAspect = true;
    image.raycastTarget = true;
    Image(w, button, "Disc", At(0.5f, 0.5f, 0, 0, place.size.x * 0.78f, place.size.y * 0.78f), "button_round",
          look::PANEL);
    Image(w, button, pictureName, At(0.5f, 0.5f, 0, 0, place.size.x * 0.5f, place.size.y * 0.5f), picture);
    return button;
}

void BuildWatcherCanvas(engine::World& w) {
    GameObject& canvas = Canvas(w, game::names::WatcherCanvas, 12);
    GameObject& area = SafeArea(w, canvas);
    // On a panel of its own: the title and the hint read over any design's backdrop, however
    // light, and over the arena's walls on a wide window.
    Panel(w, area, "WatcherPanel", At(0.5f, 0.5f, 0, 10, 940, 720));
    engine::Ref<game::ClickHandler> click(FindClickHandler(w));
    GameObject& button = OfferButton(w, area, "WatcherButton", At(0.5f, 0.5f, 0, 0, 360, 360), game::names::WatcherImage, "eye",
                                     look::CYAN, [click] {
                                         if (!click) return;
                                         click->PlayWatcherActivateSound();
                                         click->ActivateWatcher();
                                     });
    button.tag = game::tags::watcherButton;
    Label(w, button, "WatcherTitle", At(0.5f, 1, 0, 110, 900, 100), "WATCHER", look::TITLE, look::CYAN);
    Label(w, button, "WatcherHint", At(0.5f, 0, 0, -90, 900, 110), "Tap to see where the ball will bounce",
          look::BODY);
    canvas.SetActive(false);
}

void BuildExtraLifeCanvas(engine::World& w) {
    GameObject& canvas = Canvas(w, "ExtraLifeCanvas", 22);
    canvas.tag = game::tags::extraLifeCanvas;
    Image(w, canvas, "Dim", Fill(), "", engine::Color(0, 0, 0, 0.55f)).GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& area = SafeArea(w, canvas);
    Label(w, area, "ExtraLifeTitle", At(0.5f, 0.5f, 0, 420, 1000, 130), "CONTINUE?", look::TITLE, look::MAGENTA);
    engine::Ref<game::ClickHandler> click(FindClickHandler(w));
    auto activate = [click] {
        if (!click) return;
        click->PlayExtraLifeUseSound();
        click->ActivateExtraLife();
    };
    const Place place = At(0.5f, 0.5f, 0, 60, 420, 420);
    GameObject& owned = OfferButton(w, area, "ExtraLifeButton", place, game::names::HeartImage, "heart", look::MAGENTA, activate);
    owned.tag = game::tags::extraLifeButton;
    Label(w, owned, "ExtraLifeCaption", At(0.5f, 0, 0, -70, 900, 80), "Use an extra life", look::BODY);
    GameObject& ad = OfferButton(w, area, "ExtraLifeButtonAd", place, game::names::HeartImage, "heart", look::GOLD, activate);
    ad.tag = game::tags::extraLifeButtonAd;
    Image(w, ad, "FreeIcon", At(1, 0, 30, 30, 110, 110), "icon_video", look::GOLD);
    Label(w, ad, "ExtraLifeAdCaption", At(0.5f, 0, 0, -70, 900, 80), "Revive for free", look::BODY);
    Button(w, area, "SkipExtraLifeButton", At(0.5f, 0.5f, 0, -420, 460, 130), ButtonStyle::Secondary, "", "No thanks",
           [click] {
               if (click) click->SkipExtraLife();
           });
    canvas.SetActive(false);
}

}  // namespace

void RegisterBonusResources(engine::World& world) {
    world.RegisterPrefab("WatcherArrow", [](engine::World& w) -> GameObject& {
        GameObject& arrow = w.CreateObject("WatcherArrow");
        auto& rect = arrow.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {150, 150};
        // At 0.2 of a width of 150 the pivot lies 30 from the tail end, and turning the arrow
        // swings it about that point.
        rect.pivot = {0.2f, 0.5f};  // the tail sits on the strike, the head points the way out
        auto& image = arrow.AddComponent<engine::Image>();
        image.sprite = Art("arrow");
        image.color = look::GOLD;
        image.raycastTarget = false;
        image.preserveAspect = true;
        return arrow;
    });
}

void BuildBonusCanvases(engine::World& world) {
    // Registers the arrow only when the world lacks it, so an earlier registration is kept.
    if (!world.HasPrefab("WatcherArrow")) RegisterBonusResources(world);
    BuildWatcherCanvas(world);
    BuildExtraLifeCanvas(world);
}

}  // namespace scenes
