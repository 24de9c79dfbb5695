#include "scenes/ArenaBuilder.h"
#include "scenes/DrawOrder.h"

#include <array>
#include <string>

#include "art/ArtKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BallScript.h"
#include "game/core/CornerBox.h"
#include "game/core/GameBar.h"
#include "game/core/ObjectNames.h"
#include "game/core/OutlineScaler.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

// The ball's drawn core is one world unit across at scale 1; in play it is this wide.
constexpr float BALL_SIZE = 0.36f;
// The corner areas, in world units: the wall thickness plus room for the ball's centre.
constexpr float CORNER_SIZE = 1.2f;
// How far the glowing outline reaches past a wall's edges, in canvas units.
constexpr float OUTLINE_MARGIN = 14;

const Color WALL_CYAN = Color::Hex(0x27E8F5);

// The trail of each ball design, by id: a soft stream of its colour behind the ball.
constexpr std::array<uint32_t, 9> TRAIL_COLOURS = {
    0x27E8F5,  // standard: cyan
    0xFF7A1A,  // fire
    0x9FE8FF,  // ice
    0x5CE0B8,  // planet
    0xF2F2F2,  // eight ball
    0xFFD23F,  // smiley
    0xFF2E88,  // neon ring
    0xD7BB18,  // gold
    0xA46BFF,  // galaxy
};

GameObject& BuildTrail(World& world, int id) {
    GameObject& trail = world.CreateObject("BALL_" + std::to_string(id));
    auto& ps = trail.AddComponent<engine::ParticleSystem>();
    const Color colour = Color::Hex(TRAIL_COLOURS[static_cast<size_t>(id)]);
    ps.sprite = art::ArtKit::Get("particle");
    ps.startColor = colour.WithAlpha(0.8f);
    ps.startColorAlt = Color::Lerp(colour, Color::White(), 0.5f).WithAlpha(0.7f);
    ps.startLifetimeMin = 0.25f;
    ps.startLifetimeMax = 0.4f;
    ps.startSpeedMin = 0;
    ps.startSpeedMax = 0.15f;
    ps.startSizeMin = 0.28f;
    ps.startSizeMax = 0.36f;
    ps.endSizeFactor = 0.2f;
    ps.endAlpha = 0;
    ps.rateOverTime = 90;
    ps.maxParticles = 60;
    ps.shapeRadius = 0.04f;
    ps.sortingOrder = draw_order::TRAIL;
    ps.additive = true;
    return trail;
}

GameObject& BuildBall(World& world) {
    GameObject& ball = world.CreateObject(game::names::Ball);
    ball.tag = game::tags::ball;
    ball.transform.localScale = {BALL_SIZE, BALL_SIZE, 1};
    auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = art::ArtKit::Get("ball");
    sprite.sortingOrder = draw_order::BALL;
    // Hidden until a menu, game or shop set-up shows it.
    sprite.SetEnabled(false);
    auto& collider = ball.AddComponent<engine::CircleCollider2D>();
    collider.radius = 0.5f;
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<game::BallScript>();

    GameObject& light = world.CreateObject(game::names::PointLight, &ball);
    auto& l = light.AddComponent<engine::Light2D>();
    l.kind = engine::Light2D::Kind::Point;
    l.color = WALL_CYAN;
    l.intensity = 1;
    l.range = 2.5f;
    light.SetActive(false);  // lit only while the darkness event runs
    return ball;
}

void BuildWall(World& world, const char* tag, bool horizontal, const engine::MaterialPtr& material) {
    GameObject& wall = world.CreateObject(tag);
    wall.tag = tag;
    // One wall thickness across; BarScaler fits the length to the screen.
    wall.transform.localScale = horizontal ? Vec3{1, 0.3f, 1} : Vec3{0.3f, 1, 1};
    auto& sprite = wall.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = art::ArtKit::Get("bar");
    sprite.color = Color::White();  // the material (the design's, or the cyan fallback) colours it
    sprite.material = material;
    sprite.sortingOrder = draw_order::WALL;
    sprite.SetEnabled(false);  // drawn only in play, the tutorial and the design shop
    wall.AddComponent<engine::BoxCollider2D>();
    wall.AddComponent<engine::Rigidbody2D>();
    wall.AddComponent<game::GameBar>();

    // The glowing copy that stays visible when the lights go out.
    GameObject& fake = world.CreateObject(game::names::FakeBar, &wall);
    auto& glow = fake.AddComponent<engine::SpriteRenderer>();
    glow.sprite = art::ArtKit::Get("bar");
    glow.color = WALL_CYAN;
    glow.additive = true;
    glow.sortingOrder = draw_order::FAKE_BAR;
    glow.material = std::make_shared<engine::Material>(engine::Material{"FakeBar", Color::White(), false});
    fake.SetActive(false);
}

void BuildCorner(World& world, const char* name) {
    GameObject& corner = world.CreateObject(name);
    corner.transform.localScale = {CORNER_SIZE, CORNER_SIZE, 1};
    corner.AddComponent<engine::BoxCollider2D>();
    corner.AddComponent<game::CornerBox>();
}

void BuildOutline(World& world, GameObject& canvas, const char* name, Color colour) {
    GameObject& own = world.CreateObject(name, &canvas);
    own.AddComponent<engine::RectTransform>();
    auto& fill = own.AddComponent<engine::Image>();
    fill.color = colour.WithAlpha(0.25f);
    fill.raycastTarget = false;
    own.AddComponent<game::OutlineScaler>();

    GameObject& line = world.CreateObject("Outline", &own);
    line.AddComponent<engine::RectTransform>().Stretch(-OUTLINE_MARGIN, -OUTLINE_MARGIN, -OUTLINE_MARGIN, -OUTLINE_MARGIN);
    auto& image = line.AddComponent<engine::Image>();
    image.sprite = art::ArtKit::Get("outline");
    image.type = engine::Image::Type::Sliced;
    image.color = Color::Lerp(colour, Color::White(), 0.35f);
    image.additive = true;
    image.raycastTarget = false;
    image.SetEnabled(false);  // shown by its OutlineScaler while the wall is drawn
}

void BuildOutlines(World& world) {
    GameObject& canvasObject = world.CreateObject(game::names::OutlineCanvas);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::Mode::Camera;
    canvas.sortingOrder = draw_order::OUTLINE;
    canvasObject.AddComponent<engine::RectTransform>();
    BuildWallOutlines(world, canvasObject, WALL_CYAN);
}

}  // namespace

Color BallTrailColour(int id) {
    if (id < 0 || id >= static_cast<int>(TRAIL_COLOURS.size())) id = 0;
    return Color::Hex(TRAIL_COLOURS[static_cast<size_t>(id)]);
}

void BuildWallOutlines(World& world, GameObject& parent, Color colour) {
    for (const char* name : {"TopBarOutline", "BottomBarOutline", "LeftBarOutline", "RightBarOutline"})
        BuildOutline(world, parent, name, colour);
}

void RegisterArenaResources(World& world) {
    world.RegisterPrefab("Ball", [](World& w) -> GameObject& { return BuildBall(w); });
    for (int id = 0; id < static_cast<int>(TRAIL_COLOURS.size()); ++id)
        world.RegisterPrefab("Balls/ParticleEffects/BALL_" + std::to_string(id),
                             [id](World& w) -> GameObject& { return BuildTrail(w, id); });
}

void BuildArena(World& world) {
    if (!world.HasPrefab("Ball")) RegisterArenaResources(world);
    // Lit by the scene, so the walls go dark with the lights; their FakeBar glows on regardless.
    auto wallMaterial = std::make_shared<engine::Material>(engine::Material{"Walls", WALL_CYAN, true});
    BuildWall(world, "barTop", true, wallMaterial);
    BuildWall(world, "barBottom", true, wallMaterial);
    BuildWall(world, "barLeft", false, wallMaterial);
    BuildWall(world, "barRight", false, wallMaterial);
    for (const char* name : {"TopRightCorner", "TopLeftCorner", "BottomRightCorner", "BottomLeftCorner"})
        BuildCorner(world, name);
    BuildOutlines(world);
    if (GameObject* ball = world.Instantiate("Ball")) ball->name = "Ball";
}

}  // namespace scenes
