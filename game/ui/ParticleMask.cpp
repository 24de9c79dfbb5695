#include "game/ui/ParticleMask.h"

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"

namespace game {

void ParticleMask::Start() {
    particles = lookup::ChildComponent<engine::ParticleSystem>(&gameObject(), names::ParticleCanvas_Particle);
    shopImage = lookup::ChildComponent<engine::Image>(&gameObject(), names::Canvas_ShopImage);
    engine::GameObject* sceneCanvas = world().Find(names::Canvas);
    canvas = sceneCanvas ? sceneCanvas->GetComponent<engine::Canvas>() : nullptr;
    if (!particles) return;
    particles->Stop();
    playing = true;
    // An item that starts in the visible band shows its particles from the start; one outside
    // is hidden by the first frame.
    world().ui().Layout(world());
    if (Band() == Place::Inside) particles->Play();
}

ParticleMask::Place ParticleMask::Band() const {
    engine::Image* image = shopImage.get();
    auto* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return Place::Unknown;
    const engine::Rect safe = world().screen.safeArea();
    const float a = safe.y, b = safe.yMax();
    const float s = canvas ? canvas->scaleFactor : 1.0f;
    // UI positions are screen pixels, so the picture's height is taken on the screen as well.
    const float c = image->transform().position().y;
    const float half = rect->screenRect.height / 2;
    if (c - half < a || c + half > b - TOP_BAND * s) return Place::Outside;
    return Place::Inside;
}

void ParticleMask::Update() {
    engine::ParticleSystem* ps = particles.get();
    engine::Image* image = shopImage.get();
    const Place place = Band();
    if (!ps || place == Place::Unknown) return;
    if (place == Place::Outside) {
        if (!playing) return;
        ps->Stop();
        image->gameObject().SetActive(false);
        playing = false;
        return;
    }
    if (!playing) {
        ps->Play();
        image->gameObject().SetActive(true);
        playing = true;
    }
}

}  // namespace game
