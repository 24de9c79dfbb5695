// The parts every scene shares: camera, backdrop, diamond counter, fade overlay, button handlers,
// and the floating message resource.
#include <functional>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShownFirst.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/ArenaInsideFitter.h"
#include "game/ui/BackButtonScript.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/ImageFade.h"
#include "game/ui/SaveWarning.h"
#include "game/ui/Scroller.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// Half the view's height in world units: a portrait screen shows a 10-unit-tall arena.
constexpr float CAMERA_SIZE = 5;
// Room between the walls and a screen laid out inside them, in canvas units: more than the
// walls' glowing outline reaches, so a corner button never touches a wall's light.
constexpr float ARENA_MARGIN = 24;

}  // namespace

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform.localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = CAMERA_SIZE;
    camera.backgroundColor = look::NIGHT;
    return object;
}

engine::GameObject& BuildBackdrop(engine::World& world, int designIndex) {
    engine::GameObject& canvas = Canvas(world, game::names::BackgroundCanvas, -100, true);
    canvas.AddComponent<engine::ShownFirst>();  // a window's first frame shows the backdrop at once
    const std::string design = "Background_" + std::to_string(designIndex);
    engine::GameObject& shown = Image(world, canvas, design, Fill(), "bg_standard_" + std::to_string(designIndex));
    // Without its picture the backdrop still reads as the night-to-violet of the standard look.
    auto* image = shown.GetComponent<engine::Image>();
    // The backdrop covers the whole screen at any shape without stretching its stars: a wide
    // window shows the middle band of the portrait picture, a tall one its middle column.
    image->preserveAspect = false;
    image->coverAspect = true;
    if (!image->sprite) image->color = look::VIOLET;
    BuildStarfield(world, shown, "bg_standard_" + std::to_string(designIndex));
    return canvas;
}

engine::GameObject& BuildCoinsCounter(engine::World& world, engine::GameObject& parent) {
    engine::GameObject& panel = Panel(world, parent, "CoinsPanel", At(0, 1, 200, -70, 320, 96));
    Image(world, panel, "DiamondIcon", At(0, 0.5f, 50, 0, 64, 64), "icon_diamond", look::AQUA);
    engine::GameObject& amount = Label(world, panel, game::names::CoinsAmount, Fill(96, 0, 24, 0), "0", look::BODY + 8, look::AQUA);
    amount.tag = game::tags::coinsAmount;
    amount.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    return panel;
}

engine::GameObject& BuildFadeCanvas(engine::World& world) {
    engine::GameObject& canvas = Canvas(world, game::names::FadeCanvas, 1000);
    engine::GameObject& overlay = Image(world, canvas, "FadeImage", Fill(), "", engine::Color::Black().WithAlpha(0));
    overlay.AddComponent<game::ImageFade>();
    canvas.SetActive(false);  // shown only while a fade plays
    return canvas;
}

engine::GameObject& BuildSaveWarning(engine::World& world) {
    engine::GameObject& canvas = Canvas(world, "SaveWarningCanvas", 1100);
    engine::GameObject& area = SafeArea(world, canvas);
    // Just under the top bar (diamonds, sound), clear of every screen's title.
    engine::GameObject& line = Panel(world, area, "SaveWarning", At(0.5f, 1, 0, -139, 680, 42), look::PANEL);
    line.GetComponent<engine::Image>()->raycastTarget = false;  // a word to read, never a wall for the finger
    engine::GameObject& text = Label(world, line, "SaveWarningText", Fill(16, 0, 16, 0), "", look::SMALL - 4, look::RED);
    auto& warning = canvas.AddComponent<game::SaveWarning>();
    warning.line = &line;
    warning.text = text.GetComponent<engine::Text>();
    line.SetActive(false);
    return canvas;
}

engine::GameObject& BuildConfetti(engine::World& world) {
    engine::GameObject& confetti = world.CreateObject(game::names::ParticleConfetti);
    // A burst from the top edge that spreads and rains down over the screen, in the look's
    // magenta and gold.
    confetti.transform.localPosition = {0, CAMERA_SIZE + 0.3f, 0};
    auto& particles = confetti.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 0.4f;
    particles.rateOverTime = 0;
    particles.bursts = {{0, 70}, {0.15f, 50}};
    particles.shapeRadius = 2.5f;
    particles.direction = -90;
    particles.arcDegrees = 140;
    particles.startSpeedMin = 1.5f, particles.startSpeedMax = 4.5f;
    particles.startLifetimeMin = 2, particles.startLifetimeMax = 3.2f;
    particles.startSizeMin = 0.16f, particles.startSizeMax = 0.3f;
    particles.startColor = look::MAGENTA;
    particles.startColorAlt = look::GOLD;
    particles.gravity = 2.5f;
    particles.damping = 0.6f;
    particles.endAlpha = 0.2f;
    particles.additive = false;
    particles.sortingOrder = 50;
    particles.sprite = Art("particle");
    return confetti;
}

engine::GameObject& BuildClickHandler(engine::World& world) {
    engine::GameObject& object = world.CreateObject("ClickHandler");
    object.AddComponent<game::ClickHandler>();
    object.AddComponent<game::BackButtonScript>();
    return object;
}

game::ClickHandler* FindClickHandler(engine::World& world) {
    engine::GameObject* object = world.Find("ClickHandler", true);
    return object ? object->GetComponent<game::ClickHandler>() : nullptr;
}

engine::GameObject& BuildSecondaryScreen(engine::World& world, const std::string& title, bool bindExit,
                                         bool insideArena) {
    game::ClickHandler& handler = *BuildClickHandler(world).GetComponent<game::ClickHandler>();
    engine::GameObject& canvas = Canvas(world, game::names::Canvas, 10);
    engine::GameObject& area = insideArena ? Node(world, canvas, "SafeArea", Fill()) : SafeArea(world, canvas);
    if (insideArena) area.AddComponent<game::ArenaInsideFitter>().margin = ARENA_MARGIN;
    BuildCoinsCounter(world, area);
    std::function<void()> exit;
    if (bindExit) {
        engine::Ref<game::ClickHandler> click(handler);
        exit = [click] { if (click) click->SwitchToGameScene(); };
    }
    Button(world, area, "ExitButton", At(1, 1, -100, -90, 110, 110), ButtonStyle::Round, "icon_back", {}, std::move(exit));
    Label(world, area, "Title", At(0.5f, 1, 0, -220, 800, 120), title, look::TITLE, look::CYAN);
    return area;
}

engine::GameObject& BuildScrollList(engine::World& world, engine::GameObject& parent, float contentHeight) {
    return BuildScrollList(world, parent, contentHeight, {game::names::ScrollView, game::names::Content, Fill(40, 40, 40, 320), 1000});
}

engine::GameObject& BuildScrollList(engine::World& world, engine::GameObject& parent, float contentHeight,
                                    const ScrollListShape& shape) {
    engine::GameObject& view = Node(world, parent, shape.name, shape.place);
    view.AddComponent<engine::RectMask2D>();
    // A clear backdrop that catches the finger, so a drag anywhere in the list scrolls it.
    Image(world, view, "Viewport", Fill(), "", look::WHITE.WithAlpha(0)).GetComponent<engine::Image>()->raycastTarget = true;
    engine::GameObject& content = Node(world, view, shape.contentName, At(0.5f, 1, 0, 0, shape.width, contentHeight));
    auto* rect = content.GetComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 1};
    view.AddComponent<engine::ScrollRect>().content = rect;
    view.AddComponent<game::Scroller>();
    return content;
}

void RegisterUiResources(engine::World& world) {
    world.RegisterPrefab(game::AnimatedTextPlayer::MESSAGE_TEXT, [](engine::World& w) -> engine::GameObject& {
        engine::GameObject& object = w.CreateObject("MessageText");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {1800, 200};  // wide enough for a sentence at the message's scale
        auto& label = object.AddComponent<engine::Text>();
        label.bold = true;
        label.outline = true;  // floats over cards, buttons and play alike
        label.wrap = false;
        // Shown before the text of a message that counts diamonds; placed and tinted with it.
        engine::GameObject& diamond = Image(w, object, game::names::MessageDiamond, At(0.5f, 0.5f, 0, 0, 200, 200), "icon_diamond");
        diamond.SetActive(false);
        return object;
    });
}

}  // namespace scenes
