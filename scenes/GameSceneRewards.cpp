// The game scene's reward effects: the diamonds that fly into the main menu's counter, and the
// challenge cards that zoom in before the game-over results.
#include "engine/World.h"
#include "scenes/DrawOrder.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/core/ObjectNames.h"
#include "game/shop/ForceField.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

// The diamonds burst from the middle of the menu, scatter, and are drawn into "ForceField",
// which stands on the counter; a diamond that reaches its box has arrived.
void BuildDiamondEffect(World& w) {
    GameObject& effect = w.CreateObject("MainMenuDiamondEffect");
    effect.transform.localPosition = {0, 0.6f, 0};
    GameObject& particles = w.CreateObject("Particle System", &effect);
    auto& system = particles.AddComponent<engine::ParticleSystem>();
    system.playOnAwake = false;
    system.loop = false;
    system.rateOverTime = 0;
    system.sprite = Art("diamond");
    system.startColor = look::AQUA;
    system.startColorAlt = look::WHITE;
    system.startLifetimeMin = system.startLifetimeMax = 8;  // long enough to reach the counter
    system.startSpeedMin = 2;
    system.startSpeedMax = 4;
    system.startSizeMin = 0.22f;
    system.startSizeMax = 0.3f;
    system.endSizeFactor = 0.7f;
    system.endAlpha = 1;
    system.damping = 1.2f;
    system.maxParticles = 40;
    system.collision = true;
    system.sortingOrder = draw_order::REWARD_DIAMOND;
    system.Play(false);  // takes single emissions; emits nothing over time
    particles.AddComponent<game::MainMenuDiamondEffect>();

    GameObject& field = w.CreateObject(game::names::ForceField);
    field.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.4f};
    field.AddComponent<game::ForceField>();
}

// The backdrop of the cards, its picture and the "x goal" under it; hidden until a game ends
// with a challenge done.
void BuildChallengeCards(World& w) {
    GameObject& canvas = Canvas(w, "ChallengeCardCanvas", 21);
    GameObject& backdrop = Image(w, canvas, game::names::ChallengeBackgroundImage, Fill(), "", engine::Color::Hex(0x0B1026, 0.92f));
    backdrop.GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& area = SafeArea(w, backdrop);
    Label(w, area, "ChallengeDoneText", At(0.5f, 0.5f, 0, 420, 1000, 120), "CHALLENGE DONE!", look::TITLE, look::GOLD);
    GameObject& card = Panel(w, area, "ChallengeCard", At(0.5f, 0.5f, 0, 0, 560, 560));
    Image(w, card, game::names::ChallengeImage, At(0.5f, 0.5f, 0, 40, 320, 320), "hit_bars_all");
    Label(w, card, game::names::ChallengeGoal, At(0.5f, 0, 0, 90, 500, 100), "x 0", look::TITLE - 16, look::WHITE);
    Label(w, area, "ChallengeTapText", At(0.5f, 0.5f, 0, -420, 1000, 60), "Tap to continue", look::SMALL, look::WHITE.WithAlpha(0.6f), false);
    backdrop.SetActive(false);
}

}  // namespace

void BuildRewardEffects(World& w) {
    BuildDiamondEffect(w);
    BuildChallengeCards(w);
}

}  // namespace scenes
