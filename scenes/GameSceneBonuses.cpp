// The bonus screens of the game scene. Both offers are a round button whose ring empties while
// its picture pulses: the watcher's before a game, the revive's when the last ball is lost.
#include "scenes/GameSceneBonuses.h"

#include <functional>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/BonusType.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/core/GameManager.h"
#include "game/ui/SoundManager.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {

using engine::GameObject;

// The bonus of the running game's controller at the moment of the click (a later load of the
// scene brings buttons of its own, the controller stays).
template <class T>
T* Bonus(game::BonusType type) {
    game::GameManager* gm = game::GameManager::Instance.get();
    game::GameBonusManager* bonuses = gm ? gm->gameBonusManager : nullptr;
    return bonuses ? dynamic_cast<T*>(bonuses->GetBonus(type)) : nullptr;
}

game::SoundManager* Sounds() {
    game::GameManager* gm = game::GameManager::Instance.get();
    return gm ? gm->soundManager : nullptr;
}

// A round offer button: its own image is a ring that empties; `picture` pulses in its middle.
GameObject& OfferButton(engine::World& w, GameObject& parent, const std::string& name, const Place& place,
                        const std::string& pictureName, const std::string& picture, engine::Color ring,
                        std::function<void()> onClick) {
    GameObject& button = Button(w, parent, name, place, ButtonStyle::Round, "", "", std::move(onClick));
    auto& image = *button.GetComponent<engine::Image>();
    image.sprite = Art("ring");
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
    GameObject& canvas = Canvas(w, "WatcherCanvas", 12);
    GameObject& area = SafeArea(w, canvas);
    GameObject& button = OfferButton(w, area, "WatcherButton", At(0.5f, 0.5f, 0, 0, 360, 360), "WatcherImage", "eye",
                                     look::CYAN, [] {
                                         if (auto* watcher = Bonus<game::WatcherBonus>(game::BonusType::WATCHER)) {
                                             if (game::SoundManager* s = Sounds()) s->PlayerWatcherActivateSound();
                                             watcher->SetWatcherEnabled();
                                         }
                                     });
    button.tag = "watcherButton";
    Label(w, button, "WatcherTitle", At(0.5f, 1, 0, 110, 900, 100), "WATCHER", look::TITLE, look::CYAN);
    Label(w, button, "WatcherHint", At(0.5f, 0, 0, -90, 900, 110), "Tap to see where the ball will bounce",
          look::BODY);
    canvas.SetActive(false);
}

void BuildExtraLifeCanvas(engine::World& w) {
    GameObject& canvas = Canvas(w, "ExtraLifeCanvas", 22);
    canvas.tag = "extraLifeCanvas";
    Image(w, canvas, "Dim", Fill(), "", engine::Color(0, 0, 0, 0.55f)).GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& area = SafeArea(w, canvas);
    Label(w, area, "ExtraLifeTitle", At(0.5f, 0.5f, 0, 420, 1000, 130), "CONTINUE?", look::TITLE, look::MAGENTA);
    auto activate = [] {
        if (auto* life = Bonus<game::ExtraLifeBonus>(game::BonusType::EXTRA_LIFE)) {
            if (game::SoundManager* s = Sounds()) s->PlayExtraLifeUseSound();
            life->Activate();
        }
    };
    const Place place = At(0.5f, 0.5f, 0, 60, 420, 420);
    GameObject& owned = OfferButton(w, area, "ExtraLifeButton", place, "HeartImage", "heart", look::MAGENTA, activate);
    owned.tag = "extraLifeButton";
    Label(w, owned, "ExtraLifeCaption", At(0.5f, 0, 0, -70, 900, 80), "Use an extra life", look::BODY);
    GameObject& ad = OfferButton(w, area, "ExtraLifeButtonAd", place, "HeartImage", "heart", look::GOLD, activate);
    ad.tag = "extraLifeButtonAd";
    Image(w, ad, "FreeIcon", At(1, 0, 30, 30, 110, 110), "icon_video", look::GOLD);
    Label(w, ad, "ExtraLifeAdCaption", At(0.5f, 0, 0, -70, 900, 80), "Revive for free", look::BODY);
    Button(w, area, "SkipExtraLifeButton", At(0.5f, 0.5f, 0, -420, 460, 130), ButtonStyle::Secondary, "", "No thanks",
           [] {
               if (auto* life = Bonus<game::ExtraLifeBonus>(game::BonusType::EXTRA_LIFE)) life->Skip();
           });
    canvas.SetActive(false);
}

}  // namespace

void RegisterBonusResources(engine::World& world) {
    world.RegisterPrefab("WatcherArrow", [](engine::World& w) -> GameObject& {
        GameObject& arrow = w.CreateObject("WatcherArrow");
        auto& rect = arrow.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {150, 150};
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
    if (!world.HasPrefab("WatcherArrow")) RegisterBonusResources(world);
    BuildWatcherCanvas(world);
    BuildExtraLifeCanvas(world);
}

}  // namespace scenes
