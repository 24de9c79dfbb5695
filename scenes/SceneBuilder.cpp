/*
 * Turns short layout calls into game objects: scene code describes a rectangle with At or Fill,
 * and a builder hangs an object with that rectangle under its parent. Canvas makes the root, and
 * the other builders get their object from Node, directly or through another builder, then add
 * pictures, text or a button to it. Each returns the new object by reference, so the caller can
 * adjust it afterwards, for instance turn wrapping off or hide it. Nothing is kept here between
 * calls.
 */
#include "scenes/SceneBuilder.h"

#include <algorithm>

#include "art/ArtKit.h"
#include "art/SoundKit.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/CanvasFit.h"
#include "game/ui/SafeAreaFitter.h"

namespace scenes {

// A fixed-size place on one anchor point. The pivot stays at Place's default; a caller may change
// it before handing the place on, as the wheel's pointer does to hang from its upper end.
Place At(float anchorX, float anchorY, float x, float y, float w, float h) {
    Place p;
    p.anchor = {anchorX, anchorY};
    p.offset = {x, y};
    p.size = {w, h};
    return p;
}

// Insets run left, bottom, right, top. In a 900 by 240 card, Fill(230, 20, 40, 20) leaves 630 by
// 200, with the wide left inset kept for the icon.
Place Fill(float left, float bottom, float right, float top) {
    Place p;
    p.stretch = true;
    p.left = left, p.bottom = bottom, p.right = right, p.top = top;
    return p;
}

engine::SpritePtr Art(const std::string& name) { return art::ArtKit::Get(name); }
engine::AudioClipPtr Sound(const std::string& name) { return art::SoundKit::Get(name); }

namespace {

void Apply(engine::RectTransform& rect, const Place& place) {
    if (place.stretch) {
        rect.Stretch(place.left, place.bottom, place.right, place.top);
        return;
    }
    // Both anchors on one point make sizeDelta the size itself; a caller that later parts the
    // anchors must set sizeDelta again, as the records panel does.
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
}

// An empty sprite name leaves a plain block of colour that fills its rectangle, as the dimming
// layers use. Sliced art may take any shape, while other pictures keep their proportions. Touch
// catching is left at the engine's default for the caller to decide.
engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite.empty() ? nullptr : Art(sprite);
    image.color = color;
    if (image.sprite && image.sprite->Sliced()) image.type = engine::Image::Type::Sliced;
    image.preserveAspect = image.sprite && !image.sprite->Sliced();
    return image;
}

}  // namespace

engine::GameObject& Canvas(engine::World& world, const std::string& name, int sortingOrder, bool behindWorld) {
    engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.renderMode = behindWorld ? engine::Canvas::Mode::Camera : engine::Canvas::Mode::Overlay;
    canvas.referenceResolution = look::REFERENCE;
    object.AddComponent<game::CanvasFit>();
    return object;
}

// Backdrops that must cover the whole screen go on the canvas itself, and the content goes in this
// area.
engine::GameObject& SafeArea(engine::World& world, engine::GameObject& canvas) {
    engine::GameObject& area = Node(world, canvas, "SafeArea", Fill());
    area.AddComponent<game::SafeAreaFitter>();
    return area;
}

engine::GameObject& Node(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    Apply(object.AddComponent<engine::RectTransform>(), place);
    return object;
}

engine::GameObject& Image(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          const std::string& sprite, engine::Color color) {
    engine::GameObject& object = Node(world, parent, name, place);
    // Pictures let touches through, so an icon or outline never takes a press from its button. A
    // layer meant to block touches switches this back on.
    AddImage(object, sprite, color).raycastTarget = false;
    return object;
}

engine::GameObject& Panel(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          engine::Color color) {
    engine::GameObject& object = Node(world, parent, name, place);
    AddImage(object, "panel", color);  // catches touches, so nothing behind a panel is pressed
    return object;
}

engine::GameObject& Label(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          const std::string& text, float fontSize, engine::Color color, bool bold) {
    engine::GameObject& object = Node(world, parent, name, place);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.shadow = true;
    return object;
}

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                           ButtonStyle style, const std::string& icon, const std::string& caption,
                           std::function<void()> onClick) {
    engine::GameObject& object = Node(world, parent, name, place);
    const bool round = style == ButtonStyle::Round || style == ButtonStyle::RoundPrimary;
    const bool primary = style == ButtonStyle::Primary || style == ButtonStyle::RoundPrimary;
    // In this style the caption is ignored and no outline or child icon is made.
    if (style == ButtonStyle::Icon) {
        AddImage(object, icon, look::WHITE);  // the button's own picture is its icon
    } else {
        AddImage(object, round ? "button_round" : "button_pill", primary ? look::MAGENTA : look::SECONDARY_FACE);
        if (!primary) Image(world, object, "Outline", Fill(), round ? "button_round_outline" : "button_pill_outline");
        // The shorter side sets the icon and the caption's insets: a 380 by 120 button gets a 60
        // by 60 icon at 66 from the left, and its caption starts at 120 and ends 36 before the
        // right edge. Fill does not set place.size, so captioned buttons with icons need At.
        const float side = std::min(place.size.x, place.size.y);
        if (!icon.empty() && caption.empty())
            Image(world, object, game::names::Icon, At(0.5f, 0.5f, 0, 0, side * 0.5f, side * 0.5f), icon);
        if (!icon.empty() && !caption.empty())
            Image(world, object, game::names::Icon, At(0, 0.5f, side * 0.55f, 0, side * 0.5f, side * 0.5f), icon);
        if (!caption.empty())
            Label(world, object, "Text", icon.empty() ? Fill() : Fill(side, 0, side * 0.3f, 0), caption, look::BUTTON);
    }
    auto& button = object.AddComponent<engine::Button>();
    // An empty std::function throws when called, so it is not registered.
    if (onClick) button.AddListener(std::move(onClick));
    object.AddComponent<game::ButtonAnimation>();
    return object;
}

engine::GameObject& PriceButton(engine::World& world, engine::GameObject& parent, const Place& place,
                                std::function<void()> onClick) {
    // The "0" must not be empty: Button makes the "Text" child only for a caption, and the loop
    // below looks for that child to tag it as the price.
    engine::GameObject& buy =
        Button(world, parent, "BuyButton", place, ButtonStyle::Primary, "icon_diamond", "0", std::move(onClick));
    buy.tag = game::tags::buyButton;
    for (engine::Transform* child : buy.transform.children()) {
        if (child->gameObject().name != "Text") continue;
        child->gameObject().tag = game::tags::shopPrice;
        auto& price = *child->gameObject().GetComponent<engine::Text>();
        price.wrap = false;
        price.fontSize = look::LEVEL;
    }
    return buy;
}

}  // namespace scenes
