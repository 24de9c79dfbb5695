// The game scene's event objects and the ten event kinds on the central object: the event box
// with its star burst, the announcement canvas, the dark backdrop and the scenery's light, rain
// and lightning, the nuke and its skull, the diamond shower, and the scenery's ambient twinkles.
#include <string>

#include "engine/World.h"
#include "scenes/DrawOrder.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/events/BallShrinkGameEvent.h"
#include "game/events/BarSlowdownGameEvent.h"
#include "game/events/BarsInvertedGameEvent.h"
#include "game/events/DarknessGameEvent.h"
#include "game/events/DiamondBurstGameEvent.h"
#include "game/events/DoublePointsGameEvent.h"
#include "game/events/EventBoxLook.h"
#include "game/events/EventCaption.h"
#include "game/events/FastBallGameEvent.h"
#include "game/events/FlipImage.h"
#include "game/events/GameEventObjectTrigger.h"
#include "game/events/GameEventTable.h"
#include "game/events/GameFX.h"
#include "game/events/GrowText.h"
#include "game/events/LightningGameEvent.h"
#include "game/events/NukeGameEvent.h"
#include "game/events/RainShower.h"
#include "game/events/SecondBallGameEvent.h"
#include "game/ui/ArenaInsideFitter.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::World;

// Where the announcements stand, from the top of the arena: the picture or the text, and the word
// under them, in canvas units.
constexpr float ANNOUNCEMENT_Y = -600;
constexpr float CAPTION_UNDER_Y = ANNOUNCEMENT_Y - 200;

// The box is this wide in world units at full size.
constexpr float BOX_SIZE = 0.8f;

const Color GOLD = Color::Hex(0xFFC53D);

// A particle system that waits to be played, drawn with `sprite`.
ParticleSystem& Effect(World& w, GameObject* parent, const std::string& name, const std::string& sprite,
                       int order) {
    GameObject& object = w.CreateObject(name, parent);
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.sprite = Art(sprite);
    ps.sortingOrder = order;
    return ps;
}

// A one-off puff: `count` particles at once, no stream.
void Burst(ParticleSystem& ps, int count, float duration = 0.1f) {
    ps.loop = false;
    ps.duration = duration;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
}

void Life(ParticleSystem& ps, float from, float to) {
    ps.startLifetimeMin = from;
    ps.startLifetimeMax = to;
}
void Speed(ParticleSystem& ps, float from, float to) {
    ps.startSpeedMin = from;
    ps.startSpeedMax = to;
}
void Size(ParticleSystem& ps, float from, float to) {
    ps.startSizeMin = from;
    ps.startSizeMax = to;
}
void Colours(ParticleSystem& ps, Color a, Color b) {
    ps.startColor = a;
    ps.startColorAlt = b;
}

// The box: the trigger body that is moved and grown, the glow the player sees, its turning
// picture, and the star burst of a box placed or taken.
void BuildEventBox(World& w) {
    GameObject& box = w.CreateObject(game::names::GameEventObject);
    box.transform.localScale = {0, 0, 1};
    auto& trigger = box.AddComponent<engine::BoxCollider2D>();
    trigger.size = {BOX_SIZE, BOX_SIZE};
    trigger.isTrigger = true;
    box.AddComponent<game::GameEventObjectTrigger>();

    ParticleSystem& glow = Effect(w, &box, game::names::VisibleEventBox, "glow", draw_order::EVENT_BOX);
    glow.randomRotation = false;
    Life(glow, 0.9f, 0.9f);
    Speed(glow, 0, 0);
    Size(glow, 1.3f, 1.5f);
    glow.endSizeFactor = 1.6f;
    glow.endAlpha = 0;
    glow.rateOverTime = 5;
    Colours(glow, GOLD.WithAlpha(0.55f), Color::Hex(0xFFF3C4, 0.45f));

    ParticleSystem& motes = Effect(w, &glow.gameObject(), "BoxSparkles", "spark", draw_order::EVENT_BOX + 1);
    Life(motes, 0.5f, 0.9f);
    Speed(motes, 0.2f, 0.6f);
    Size(motes, 0.1f, 0.18f);
    motes.shapeRadius = BOX_SIZE * 0.55f;
    motes.rateOverTime = 14;
    motes.endAlpha = 0;
    Colours(motes, GOLD, Color::White());

    GameObject& picture = w.CreateObject("BoxPicture", &glow.gameObject());
    picture.transform.localScale = {BOX_SIZE, BOX_SIZE, 1};
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Art("event_box");
    sprite.sortingOrder = draw_order::EVENT_BOX + 1;
    sprite.SetEnabled(false);
    picture.AddComponent<game::EventBoxLook>();

    ParticleSystem& stars = Effect(w, &box, game::names::StarBurst2D, "star", draw_order::STAR_BURST);
    Burst(stars, 14);
    Life(stars, 0.45f, 0.8f);
    Speed(stars, 2.5f, 4.5f);
    Size(stars, 0.22f, 0.34f);
    stars.damping = 2.5f;
    stars.endSizeFactor = 0.3f;
    stars.endAlpha = 0.1f;
    Colours(stars, GOLD, Color::Hex(0xFFF6B8));
}

// The announcements: a picture or a gold text at the top centre of the arena.
void BuildEventCanvas(World& w) {
    GameObject& canvas = Canvas(w, game::names::EventCanvas, 15);
    GameObject& area = Node(w, canvas, "SafeArea", Fill());
    area.AddComponent<game::ArenaInsideFitter>();
    // Magenta, so the fast ball's picture never reads as a ball in play.
    GameObject& image =
        Image(w, area, game::names::EventImage, At(0.5f, 1, 0, ANNOUNCEMENT_Y, 300, 300), "event_fastball", look::MAGENTA);
    image.GetComponent<engine::Image>()->raycastTarget = false;
    image.GetComponent<engine::Image>()->preserveAspect = true;
    image.AddComponent<game::FlipImage>();
    image.SetActive(false);
    GameObject& text = Label(w, area, game::names::EventText, At(0.5f, 1, 0, ANNOUNCEMENT_Y, 700, 260), "x2", 200,
                             game::DoublePointsGameEvent::TEXT_COLOR);
    auto* label = text.GetComponent<engine::Text>();
    label->shadow = true;
    label->wrap = false;
    text.AddComponent<game::GrowText>();
    text.SetActive(false);

    // The word under the picture or the text (or in their place), so that a player meeting an
    // event for the first time reads what it does.
    GameObject& word = Label(w, area, game::names::EventCaption, At(0.5f, 1, 0, CAPTION_UNDER_Y, 900, 90), "", look::BUTTON);
    auto* wordLabel = word.GetComponent<engine::Text>();
    wordLabel->outline = true;  // over any backdrop, the dark one included
    wordLabel->wrap = false;
    word.AddComponent<game::GrowText>();
    auto& caption = word.AddComponent<game::EventCaption>();
    caption.underY = CAPTION_UNDER_Y;
    caption.aloneY = ANNOUNCEMENT_Y;
    // Keyed by the kinds' names from the event table, so a renamed kind keeps its word.
    namespace kinds = game::game_event_table;
    caption.words = {
        {kinds::FAST_BALL.name, "FAST BALL"},
        {kinds::BALL_SHRINK.name, "TINY BALL"},
        {kinds::BAR_SLOWDOWN.name, "SLOW WALLS"},
        {kinds::BARS_INVERTED.name, "WALLS REVERSED"},
        {kinds::SECOND_BALL.name, "SECOND BALL"},
        {kinds::DARKNESS.name, "LIGHTS OUT"},
        {kinds::LIGHTNING.name, "LIGHTNING"},
        {kinds::NUKE.name, "SHRINKING WALLS"},
        {kinds::DIAMOND_BURST.name, "DIAMONDS!"},
        {kinds::DOUBLE_POINTS.name, "POINTS"},
    };
    word.SetActive(false);
}

// Darkness: the scenery's light, which fades out, and the backdrop shown instead of the design,
// lit only where the ball's own light falls.
void BuildDarkness(World& w) {
    auto& light = w.CreateObject(game::names::BackgroundLight).AddComponent<engine::Light2D>();
    light.kind = engine::Light2D::Kind::Global;
    light.intensity = 1;

    GameObject& dark = w.CreateObject(game::names::FakeBackground);
    dark.transform.localScale = {40, 40, 1};  // covers any window shape
    auto& sprite = dark.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Art("dark_backdrop");
    sprite.sortingOrder = draw_order::DARK;
    dark.SetActive(false);
}

// Lightning: the rain over the whole arena and the strike's flash, bolt and sparks.
void BuildStorm(World& w) {
    ParticleSystem& rain = Effect(w, nullptr, game::names::Rain, "rain_streak", draw_order::RAIN);
    rain.transform().localPosition = {0, 7, 0};
    rain.randomRotation = false;
    rain.shapeRadius = 7;
    rain.gameObject().AddComponent<game::RainShower>();
    rain.direction = 270;
    rain.arcDegrees = 0;
    Speed(rain, 11, 14);
    Life(rain, 1.2f, 1.4f);
    Size(rain, 0.45f, 0.65f);
    rain.rateOverTime = 170;
    rain.maxParticles = 400;
    rain.endAlpha = 0.6f;
    Colours(rain, Color::Hex(0x9FD8FF, 0.55f), Color::Hex(0xD8F1FF, 0.4f));

    ParticleSystem& flash = Effect(w, nullptr, game::names::Lightning, "glow", draw_order::LIGHTNING);
    Burst(flash, 1, 0.05f);
    flash.randomRotation = false;
    Life(flash, 0.3f, 0.3f);
    Speed(flash, 0, 0);
    Size(flash, 3.2f, 3.2f);
    flash.endSizeFactor = 0.6f;
    Colours(flash, Color::White().WithAlpha(0.95f), Color::Hex(0xE8F4FF, 0.95f));

    ParticleSystem& bolt =
        Effect(w, &flash.gameObject(), "LightningBolt", "lightning_bolt", draw_order::LIGHTNING + 1);
    Burst(bolt, 1, 0.05f);
    bolt.randomRotation = false;
    Life(bolt, 0.3f, 0.3f);
    Speed(bolt, 0, 0);
    Size(bolt, 1.1f, 1.1f);
    bolt.endAlpha = 0.3f;

    ParticleSystem& sparks = Effect(w, &flash.gameObject(), "LightningSparks", "spark", draw_order::LIGHTNING + 1);
    Burst(sparks, 16, 0.05f);
    Life(sparks, 0.25f, 0.5f);
    Speed(sparks, 3, 7);
    Size(sparks, 0.12f, 0.25f);
    sparks.damping = 3;
    Colours(sparks, Color::White(), Color::Hex(0xFFF3A0));
}

// The nuke: a blinding flash and rings racing out from the centre, then a green skull that
// keeps rising out of a poisonous mist while the walls shrink.
void BuildNuke(World& w) {
    ParticleSystem& rings = Effect(w, nullptr, game::names::Nuke, "shock_ring", draw_order::NUKE);
    rings.loop = false;
    rings.duration = 0.3f;
    rings.rateOverTime = 0;
    rings.bursts = {{0, 1}, {0.12f, 1}, {0.24f, 1}};
    rings.randomRotation = false;
    Life(rings, 0.9f, 0.9f);
    Speed(rings, 0, 0);
    Size(rings, 1, 1);
    rings.endSizeFactor = 14;
    Colours(rings, Color::Hex(0xFFE7B0), Color::Hex(0xFFB24D));

    ParticleSystem& flash = Effect(w, &rings.gameObject(), "NukeFlash", "glow", draw_order::NUKE);
    Burst(flash, 1, 0.05f);
    Life(flash, 0.5f, 0.5f);
    Speed(flash, 0, 0);
    Size(flash, 9, 9);
    Colours(flash, Color::Hex(0xFFD98A, 0.85f), Color::Hex(0xFFF0C8, 0.85f));

    ParticleSystem& skull = Effect(w, nullptr, game::names::PoisonSkull, "skull", draw_order::NUKE);
    skull.randomRotation = false;
    skull.rateOverTime = 0.8f;
    skull.bursts = {{0, 1}};
    Life(skull, 2.2f, 2.6f);
    Speed(skull, 0.3f, 0.6f);
    skull.arcDegrees = 50;
    Size(skull, 1.3f, 1.6f);
    skull.endSizeFactor = 1.3f;
    skull.endAlpha = 0;
    skull.additive = false;
    Colours(skull, Color::Hex(0xE8FFE0, 0.95f), Color::Hex(0xC9F5C0, 0.95f));

    ParticleSystem& mist = Effect(w, &skull.gameObject(), "PoisonMist", "glow", draw_order::NUKE - 1);
    mist.rateOverTime = 6;
    mist.shapeRadius = 2;
    Life(mist, 1.8f, 2.4f);
    Speed(mist, 0.2f, 0.5f);
    Size(mist, 1.6f, 2.6f);
    mist.endAlpha = 0;
    Colours(mist, Color::Hex(0x7CFF4F, 0.28f), Color::Hex(0x3FD16A, 0.22f));
}

// The diamond shower: thrown up from the box and falling under gravity. The event sets how many.
void BuildDiamondBurst(World& w) {
    ParticleSystem& diamonds = Effect(w, nullptr, game::names::DiamondBurst, "diamond", draw_order::BURST_DIAMOND);
    Burst(diamonds, 5);
    diamonds.randomRotation = false;
    diamonds.direction = 90;
    diamonds.arcDegrees = 110;
    Speed(diamonds, 3, 5.5f);
    Life(diamonds, 1.4f, 1.8f);
    Size(diamonds, 0.32f, 0.42f);
    diamonds.gravity = 7;
    diamonds.endAlpha = 0.2f;
    diamonds.additive = false;
}

// Faint twinkles of the scenery, each emitter named for how many sparks it puffs.
void BuildAmbient(World& w) {
    GameObject& scenery = w.CreateObject("AmbientFX");
    struct Spot {
        const char* name;
        float x, y;
    };
    static constexpr Spot SPOTS[] = {{"Twinkle_3", -1.6f, 2.6f},
                                     {"Twinkle_2", 1.8f, 1.2f},
                                     {"Twinkle_4", -1.2f, -2.2f},
                                     {"Twinkle_2_b", 1.4f, -3.0f}};
    for (const Spot& spot : SPOTS) {
        ParticleSystem& ps = Effect(w, &scenery, spot.name, "spark", draw_order::AMBIENT);
        ps.transform().localPosition = {spot.x, spot.y, 0};
        ps.loop = false;
        ps.rateOverTime = 0;
        ps.shapeRadius = 0.6f;
        Life(ps, 0.8f, 1.4f);
        Speed(ps, 0.05f, 0.2f);
        Size(ps, 0.08f, 0.16f);
        ps.endAlpha = 0;
        Colours(ps, Color::Hex(0xBFD9FF, 0.6f), Color::Hex(0xFFFFFF, 0.5f));
    }
    scenery.AddComponent<game::GameFX>();
}

}  // namespace

void AddEventKinds(GameObject& central) {
    central.AddComponent<game::FastBallGameEvent>();
    central.AddComponent<game::BallShrinkGameEvent>();
    central.AddComponent<game::BarSlowdownGameEvent>();
    central.AddComponent<game::BarsInvertedGameEvent>();
    central.AddComponent<game::SecondBallGameEvent>();
    central.AddComponent<game::DarknessGameEvent>();
    central.AddComponent<game::LightningGameEvent>();
    central.AddComponent<game::NukeGameEvent>();
    central.AddComponent<game::DiamondBurstGameEvent>();
    central.AddComponent<game::DoublePointsGameEvent>();
}

void BuildEventObjects(World& w) {
    BuildEventBox(w);
    BuildEventCanvas(w);
    BuildDarkness(w);
    BuildStorm(w);
    BuildNuke(w);
    BuildDiamondBurst(w);
    BuildAmbient(w);
}

}  // namespace scenes
