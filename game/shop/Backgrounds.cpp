#include "game/shop/Backgrounds.h"

namespace game {

void Backgrounds::Init(engine::World& /*world*/) {}

}  // namespace game
