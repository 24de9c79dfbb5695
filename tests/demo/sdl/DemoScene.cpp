/*
 * Builds a fixed showcase scene straight into a world: a lit arena with neon walls, pickups, a
 * glowing ball and sparks, and over it a canvas with a title, a countdown ring, a progress bar and
 * a button. Small helpers create one object each and return its main component, which the two
 * builders then adjust. Sizes in the arena are world units, while the canvas has its own layout
 * units, so the two are matched by hand. The numbers shown are constants; no code here updates
 * them.
 */
#include "tests/demo/sdl/DemoScene.h"

#include <memory>

#include "art/ArtKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frontend {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

const Color CYAN = Color::Hex(0x27E8F5);
const Color MAGENTA = Color::Hex(0xFF2E88);
const Color PANEL = Color::Hex(0x151A3A, 0.85f);

// Takes the wanted size in world units and derives the scale from the sprite's native size: a
// sprite 2 units wide asked to be 0.7 wide gets 0.35. The sprite is used at once, so `art` must
// name one that ArtKit can supply. Under a parent, position and scale are relative to that parent.
engine::SpriteRenderer& AddSprite(World& world, const char* name, const char* art, Vec2 at, Vec2 size, int order,
                                  GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = art::ArtKit::Get(art);
    const Vec2 native = r.sprite->WorldSize();
    o.transform.localPosition = {at.x, at.y};
    o.transform.localScale = {size.x / native.x, size.y / native.y, 1};
    r.sortingOrder = order;
    return r;
}

// Both anchors are the same point of the parent, so the rectangle does not stretch with it: `size`
// is the full size and `at` the offset from that point.
engine::RectTransform& AddUi(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

// A null `art` leaves the image without a sprite.
engine::Image& AddImage(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                        const char* art, Color color) {
    auto& rt = AddUi(world, name, parent, anchor, at, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    if (art) image.sprite = art::ArtKit::Get(art);
    image.color = color;
    return image;
}

engine::Text& AddText(World& world, const char* name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                      const char* text, float fontSize, bool bold, Color color = Color::White()) {
    auto& rt = AddUi(world, name, parent, anchor, at, size);
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    return label;
}

void BuildWorld(World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // This is half the view's height, so the view is 10 units tall. The `height` used for the
    // backdrop must stay twice this value; the width follows from a 540 by 960 screen as 5.625.
    camera.orthographicSize = 5;

    // The backdrop fills the view and is lit: it sinks into the dark away from the ball.
    const float height = 10, width = 10 * 540.0f / 960.0f;
    AddSprite(world, "Background", "bg_standard_1", {0, 0}, {width, height}, -100);
    auto& global = world.CreateObject("Global Light").AddComponent<engine::Light2D>();
    global.kind = engine::Light2D::Kind::Global;
    global.intensity = 0.45f;

    // Neon walls glow at full strength whatever the lights.
    auto neon = std::make_shared<engine::Material>();
    // The walls, their glows and the ball share this one material.
    neon->name = "Neon";
    neon->lit = false;
    // The arena sits between the title panel and the Play button: from y = -3.5 up to 3.1.
    const float t = 0.14f, hx = width / 2 - 0.3f, top = 3.1f, bottom = -3.5f, mid = (top + bottom) / 2;
    // Positions are the bars' centres. The top and bottom bars are longer by one thickness so that
    // they fill the corners: 2 * 2.5125 + 0.14 = 5.165, which reaches the outer faces of the side
    // bars.
    const struct {
        const char* name;
        Vec2 at, size;
    } walls[] = {{"Wall Top", {0, top}, {2 * hx + t, t}},
                 {"Wall Bottom", {0, bottom}, {2 * hx + t, t}},
                 {"Wall Left", {-hx, mid}, {t, top - bottom}},
                 {"Wall Right", {hx, mid}, {t, top - bottom}}};
    for (const auto& w : walls) {
        auto& bar = AddSprite(world, w.name, "bar", w.at, w.size, 0);
        bar.color = CYAN;
        bar.material = neon;
        auto& glow = AddSprite(world, "Glow", "glow", {0, 0}, {1, 1}, -1, &bar.gameObject());
        // Replaces the scale AddSprite set, since a child's scale multiplies its parent's.
        // Dividing by the bar's size adds the same 0.6 on both axes: a thickness of 0.14 grows to
        // 0.74 and a length of 6.6 to 7.2. One factor for both would stretch the glow far past the
        // bar's ends.
        glow.gameObject().transform.localScale = {1.0f + 0.6f / w.size.x, 1.0f + 0.6f / w.size.y, 1};
        glow.color = CYAN.WithAlpha(0.55f);
        glow.additive = true;
        glow.material = neon;
    }

    // Pickups on the arena, lit like the backdrop.
    AddSprite(world, "Diamond", "diamond", {-1.3f, 1.5f}, {0.7f, 0.7f}, 5);
    auto& star = AddSprite(world, "Star", "star", {1.5f, 2.2f}, {0.7f, 0.7f}, 5);
    star.gameObject().transform.localRotation = 15;
    AddSprite(world, "Heart", "heart", {-1.7f, -1.6f}, {0.7f, 0.7f}, 5);

    // The ball carries its own light and trails sparks.
    auto& ball = AddSprite(world, "Ball", "ball", {0.6f, -0.8f}, {1.6f, 1.6f}, 10);
    ball.material = neon;
    ball.gameObject().AddComponent<engine::Rigidbody2D>();
    // A child of the ball with no offset, so it stays at the ball's centre wherever the ball goes.
    auto& light = world.CreateObject("Ball Light", &ball.gameObject()).AddComponent<engine::Light2D>();
    light.kind = engine::Light2D::Kind::Point;
    light.color = Color::Hex(0xBFF8FF);
    light.intensity = 1.1f;
    light.range = 2.6f;

    GameObject& sparksObject = world.CreateObject("Sparks");
    // An object of its own rather than a child, so this must repeat the ball's starting position
    // by hand.
    sparksObject.transform.localPosition = {0.6f, -0.8f};
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    sparks.sprite = art::ArtKit::Get("particle");
    sparks.rateOverTime = 40;
    sparks.startLifetimeMin = 0.5f;
    sparks.startLifetimeMax = 1.0f;
    sparks.startSpeedMin = 0.8f;
    sparks.startSpeedMax = 2.0f;
    sparks.startSizeMin = 0.45f;
    sparks.startSizeMax = 0.9f;
    sparks.startColor = CYAN;
    sparks.startColorAlt = MAGENTA;
    sparks.endSizeFactor = 0.3f;
    sparks.gravity = 1.5f;
    // Between the pickups at 5 and the ball at 10.
    sparks.sortingOrder = 8;
    // Fills the effect from the start: 40 sparks a second living 0.75 seconds on average keep
    // about 30 in the air, the number this burst releases at time 0.
    sparks.bursts = {{0, 30}};
}

void BuildCanvas(World& world) {
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    canvas.matchWidthOrHeight = 1;  // scales with the height, like the camera, so a wide window keeps the layout

    const Vec2 top{0.5f, 1}, middle{0.5f, 0.5f}, bottom{0.5f, 0};
    auto& panel = AddImage(world, "Panel", canvasObject, top, {0, -190}, {960, 260}, "panel", PANEL);
    panel.type = engine::Image::Type::Sliced;
    GameObject& p = panel.gameObject();
    AddText(world, "Title", p, {0.5f, 1}, {0, -70}, {900, 110}, "QUORVANE", 96, true);
    AddText(world, "Subtitle", p, {0.5f, 0}, {0, 60}, {900, 60}, "High score 128", 40, false,
            Color::Hex(0xCAA11A));

    // A countdown ring two-thirds full, its number inside.
    auto& track = AddImage(world, "Ring Track", canvasObject, {0.5f, 0.6f}, {0, 0}, {280, 280}, "ring",
                           Color(1, 1, 1, 0.15f));
    // A child of the track with the same size and centre, so the coloured arc lies exactly over
    // the faint full ring.
    auto& ring = AddImage(world, "Ring", track.gameObject(), middle, {0, 0}, {280, 280}, "ring", MAGENTA);
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillAmount = 0.66f;
    AddText(world, "Countdown", track.gameObject(), middle, {0, 0}, {200, 200}, "3", 140, true);

    // A progress bar and its numbers.
    auto& barBack = AddImage(world, "Progress", canvasObject, bottom, {0, 420}, {760, 44}, "button_pill",
                             Color(1, 1, 1, 0.12f));
    barBack.type = engine::Image::Type::Sliced;
    // The filled part is a pill of its own, so both of its ends stay round.
    auto& fill = AddImage(world, "Fill", barBack.gameObject(), {0, 0.5f}, {0, 0}, {760 * 0.37f, 44}, "button_pill", CYAN);
    fill.type = engine::Image::Type::Sliced;
    // Anchor and pivot are both at the left middle, so the fill starts at the bar's left end and
    // its width, 760 * 0.37 = 281.2, extends to the right. A centred pivot would push half of it
    // outside the bar.
    fill.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    // The text is separate from the fill's width, so the 37 here and the 0.37 above have to be
    // changed together.
    AddText(world, "Progress Label", barBack.gameObject(), middle, {0, 64}, {760, 60}, "37 / 100", 40, true);

    // The primary button.
    auto& button = AddImage(world, "Play Button", canvasObject, bottom, {0, 180}, {520, 150}, "button_pill", MAGENTA);
    button.type = engine::Image::Type::Sliced;
    auto& play = AddText(world, "Label", button.gameObject(), middle, {0, 0}, {500, 140}, "PLAY", 56, true);
    play.shadow = true;
}

}  // namespace

// Both builders run between BeginBuild and EndBuild, so objects added to this scene belong inside
// that pair. Neither builder looks up what the other made.
void BuildDemoScene(World& world) {
    world.BeginBuild();
    BuildWorld(world);
    BuildCanvas(world);
    world.EndBuild();
}

}  // namespace frontend
