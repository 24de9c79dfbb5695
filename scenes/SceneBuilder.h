// The small vocabulary the scenes are written in: canvases, safe areas, panels, images, labels and
// buttons, each placed by anchors inside its parent, so that a scene reads as a list of its names.
#pragma once
#include <functional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Where an element sits in its parent: an anchor point (fractions of the parent), an offset from
// it and a size in canvas units; `stretch` fills the parent within the given margins instead.
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset;
    engine::Vec2 size{100, 100};
    engine::Vec2 pivot{0.5f, 0.5f};
    bool stretch = false;
    float left = 0, bottom = 0, right = 0, top = 0;  // margins of a stretched element
};
Place At(float anchorX, float anchorY, float x, float y, float w, float h);
Place Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);

// The canvas reference size and the palette of every screen.
namespace look {
constexpr engine::Vec2 REFERENCE{1080, 1920};
constexpr engine::Color NIGHT = engine::Color::Hex(0x0B1026);
constexpr engine::Color VIOLET = engine::Color::Hex(0x2A1457);
constexpr engine::Color CYAN = engine::Color::Hex(0x27E8F5);
constexpr engine::Color MAGENTA = engine::Color::Hex(0xFF2E88);
constexpr engine::Color AQUA = engine::Color::Hex(0x00F5FF);
constexpr engine::Color GOLD = engine::Color::Hex(0xCAA11A);
constexpr engine::Color RED = engine::Color::Hex(0xFF3B3B);
constexpr engine::Color PANEL = engine::Color::Hex(0x151A3A, 0.85f);
constexpr engine::Color SECONDARY = engine::Color(1, 1, 1, 0.12f);
// A secondary button's face: the translucent white over the panel colour, in one colour. Nearly
// opaque, so the menu ball passing behind a button is hidden by it, as by every other element.
constexpr engine::Color SECONDARY_FACE = engine::Color(0.209f, 0.226f, 0.334f, 0.87f);
// The brighter of the two golds, for gold text that must read on a dark face.
constexpr engine::Color GOLD_BRIGHT = engine::Color::Hex(0xD7BB18);
constexpr engine::Color WHITE = engine::Color::White();
constexpr float TITLE = 96, SCORE = 140, LEVEL = 48, BUTTON = 56, BODY = 40, SMALL = 32;
}  // namespace look

// A sprite of the game's procedural art by name; none for an unknown name.
engine::SpritePtr Art(const std::string& name);
// A sound of the game's synthesised sounds by name; none for an unknown name.
engine::AudioClipPtr Sound(const std::string& name);

// A root canvas drawn over the world (or, with `behindWorld`, under it) at this sort order.
engine::GameObject& Canvas(engine::World& world, const std::string& name, int sortingOrder, bool behindWorld = false);
// The part of a canvas inside the screen's safe area, named "SafeArea".
engine::GameObject& SafeArea(engine::World& world, engine::GameObject& canvas);
// A bare rectangle that holds other elements.
engine::GameObject& Node(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place);
// A picture; `sprite` empty draws a plain rectangle in `color`.
engine::GameObject& Image(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          const std::string& sprite, engine::Color color = look::WHITE);
// A panel: the rounded 9-slice backdrop of the look.
engine::GameObject& Panel(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          engine::Color color = look::PANEL);
// A text label.
engine::GameObject& Label(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                          const std::string& text, float fontSize, engine::Color color = look::WHITE, bool bold = true);

enum class ButtonStyle { Primary,
                         Secondary,
                         Round,
                         RoundPrimary,
                         Icon };
// A button with its backdrop in a style, an optional icon and an optional caption. It shrinks while
// held and clicks when let go. `onClick` may be empty: the controller binds it by name. Primary
// buttons are magenta; secondary and round ones a dark face with a white line round it
// ("Outline"); an icon button is its picture alone.
engine::GameObject& Button(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                           ButtonStyle style, const std::string& icon, const std::string& caption = {},
                           std::function<void()> onClick = {});
// A shop's buy button: "BuyButton" (tag "buyButton") with the diamond and the price as its caption
// (tag "shopPrice"), kept on one line and small enough to stay clear of the diamond.
engine::GameObject& PriceButton(engine::World& world, engine::GameObject& parent, const Place& place,
                                std::function<void()> onClick = {});

}  // namespace scenes
