#include "game/events/GameEventManager.h"

#include "engine/World.h"

namespace game {

void GameEventManager::Init() {
    eventBoxActive = false;
    running = false;
    paused = false;
}

void GameEventManager::ShowEventCanvas(bool show) {
    if (!eventCanvas) eventCanvas = world().Find("EventCanvas", true);
    if (engine::GameObject* canvas = eventCanvas.get()) canvas->SetActive(show);
}

void GameEventManager::SetPaused(bool pause) { paused = pause; }

void GameEventManager::RemoveEventBox(bool /*instant*/) { eventBoxActive = false; }

void GameEventManager::EndEvent() { running = false; }

// The scheduler places no box until the event kinds exist.
void GameEventManager::SpawnEventBox() {}

void GameEventManager::PassHit() {}

}  // namespace game
