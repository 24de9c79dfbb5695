// The shop's free-diamonds card: a sparkling diamond and what it gives on the left, and on the
// right its watch button, or in its place the countdown while the offer is locked, or a spinner
// until the clock is ready.
#include "scenes/ShopSceneAd.h"

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/shop/ShopAd.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/ParticleMask.h"
#include "game/ui/Rotate.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

constexpr engine::Color COVER = engine::Color::Hex(0x151A3A);

// The card itself, centred `y` canvas units below the list's top.
void BuildCard(engine::World& w, engine::GameObject& content, float y) {
    engine::GameObject& item = Node(w, content, game::names::ShopItemWatchAd, At(0.5f, 1, 0, y, 940, 260));
    Image(w, item, "Background", Fill(), "panel", look::PANEL);
    // The diamond sparkles; the sparkles and the picture go while the card is out of view.
    const Place picture = At(0, 0.5f, 120, 0, 120, 120);
    engine::GameObject& sparkleCanvas = Node(w, item, "ParticleCanvas", picture);
    auto& sparkles = w.CreateObject("Particle", &sparkleCanvas).AddComponent<engine::ParticleSystem>();
    sparkles.sprite = Art("particle");
    sparkles.rateOverTime = 12;
    sparkles.shapeRadius = 45;  // screen pixels around the diamond
    sparkles.startSpeedMin = 4, sparkles.startSpeedMax = 18;
    sparkles.startLifetimeMin = 0.7f, sparkles.startLifetimeMax = 1.3f;
    sparkles.startSizeMin = 28, sparkles.startSizeMax = 56;  // canvas units
    sparkles.startColor = look::AQUA;
    sparkles.startColorAlt = look::WHITE;
    sparkles.endSizeFactor = 0.2f;
    sparkles.endAlpha = 0;
    Image(w, Node(w, item, "Canvas", picture), "ShopImage", Fill(), "icon_diamond", look::AQUA);
    item.AddComponent<game::ParticleMask>();
    Label(w, item, "Title", At(0, 0.5f, 400, 40, 400, 70), "100 diamonds", look::BODY + 8)
        .GetComponent<engine::Text>()
        ->alignment = engine::TextAnchor::MiddleLeft;
    Label(w, item, game::names::Amount, At(0, 0.5f, 400, -40, 400, 60), "free every 12 hours", look::SMALL, look::AQUA,
          false)
        .GetComponent<engine::Text>()
        ->alignment = engine::TextAnchor::MiddleLeft;

    const Place slot = At(1, 0.5f, -175, 0, 300, 130);
    engine::GameObject& watch =
        Button(w, item, "WatchAdButton", slot, ButtonStyle::Primary, "icon_video", "Get");
    watch.GetComponent<engine::Button>()->interactable = false;  // until the clock says the offer is ready
    engine::Ref<game::ClickHandler> click(FindClickHandler(w));
    watch.GetComponent<engine::Button>()->AddListener([click] {
        if (click) click->WatchShopAd();
    });

    engine::GameObject& locked = Panel(w, item, game::names::LockedImage, slot, COVER);
    Image(w, locked, "LockIcon", At(0, 0.5f, 44, 0, 48, 48), "icon_lock");
    Label(w, locked, game::names::TimeLeft, Fill(76, 0, 8, 0), "--:--:--", look::BODY);
    locked.SetActive(false);
    engine::GameObject& loading = Panel(w, item, game::names::LoadingImage, slot, COVER);
    Image(w, loading, "Spinner", At(0.5f, 0.5f, 0, 0, 72, 72), "icon_loading")
        .AddComponent<game::Rotate>()
        .z = -4;

    item.AddComponent<game::ShopAd>();
}

}  // namespace

float BuildShopAdItem(engine::World& w, engine::GameObject& content, float y) {
    Label(w, content, game::names::ShopText, At(0.5f, 1, 0, y - 40, 900, 80), "Free diamonds", look::BODY + 8);
    BuildCard(w, content, y - 230);
    return 380;
}

}  // namespace scenes
