// Hides a shop item's particles and picture while the item is outside the list's visible band
// (below the safe area, or in the top 200 canvas units of it, where the shop's header sits), and
// shows them again once it scrolls back in. Particles draw over the list's mask, so they need this.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class ParticleMask : public engine::Component {
public:
    static constexpr float TOP_BAND = 200;  // canvas units under the safe area's top edge

    bool playing = false;                           // the particles and picture are shown
    engine::Ref<engine::ParticleSystem> particles;  // child "ParticleCanvas/Particle"
    engine::Ref<engine::Image> shopImage;           // child "Canvas/ShopImage"
    engine::Ref<engine::Canvas> canvas;             // the scene's "Canvas"

    void Start() override;
    void Update() override;

private:
    enum class Place { Inside,
                       Outside,
                       Unknown };
    Place Band() const;  // where the picture is now; Unknown without one
};

}  // namespace game
