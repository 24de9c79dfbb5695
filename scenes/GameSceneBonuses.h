// The game scene's bonus screens: the watcher's offer and arrows, and the revive offer.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// "WatcherCanvas" with the offer button (tag "watcherButton") and "WatcherImage"; the revive
// offer "ExtraLifeCanvas" (tag "extraLifeCanvas") with its two buttons (tags "extraLifeButton",
// "extraLifeButtonAd", each with a "HeartImage") and "SkipExtraLifeButton".
void BuildBonusCanvases(engine::World& world);
// The resource "WatcherArrow": the arrow the watcher places at a ball's next strike.
void RegisterBonusResources(engine::World& world);

}  // namespace scenes
