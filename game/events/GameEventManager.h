// Schedules the in-game events: places the event box in the arena and runs the event the ball
// picks up. For now it holds the flags the game flow and the walls consult, shows or hides the
// event canvas, and never places a box; the event scheduler fills in the rest.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameEventManager : public engine::Component {
public:
    bool eventBoxActive = false;  // an event box waits in the arena
    bool running = false;         // an event is in effect
    bool paused = false;          // frozen while the game is paused

    // Resets the events for the coming game.
    void Init();
    // Shows or hides the canvas of event announcements, "EventCanvas".
    void ShowEventCanvas(bool show);
    void SetPaused(bool pause);
    // Takes the event box out of the arena.
    void RemoveEventBox(bool instant);
    // Ends the running event, if any.
    void EndEvent();
    // Places an event box (one hit in three may ask for one).
    void SpawnEventBox();
    // A counted wall hit: the running event's life is counted in them.
    void PassHit();

private:
    engine::Ref<engine::GameObject> eventCanvas;
};

}  // namespace game
