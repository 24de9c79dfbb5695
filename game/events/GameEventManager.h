// Schedules the in-game events. One counted wall hit in three may place an event box at a random
// spot of the arena while there is neither a box nor a running event; the ball flying into the box
// runs one event drawn from the pool, which lasts for its number of counted wall hits and is then
// undone. The pool holds every enabled event kind of the central object, or only the beginner
// kinds while the player is still in the beginner games.
//
// States: idle (no box, nothing running) -> box shown -> event running -> idle. A kind that acts
// once goes from the box straight back to idle. Losing the last ball, the menu and a restart end
// any event and take the box away.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class EventCaption;
class GameEvent;

class GameEventManager : public engine::Component {
public:
    // Inset of the box's spot from the walls' inner faces, in world units.
    static constexpr float BOX_MARGIN = 0.5f;
    // Half the drawn box with its glow, in world units: how far its centre keeps from the score.
    static constexpr float BOX_CLEARANCE = 0.75f;

    std::vector<GameEvent*> events;  // the pool; kinds live on this object, so as long as it does
    GameEvent* current = nullptr;    // the running event
    bool running = false;            // an event is running
    bool eventBoxActive = false;     // a box waits in the arena and can be hit
    bool paused = false;             // the game is paused: announcements are not drawn
    engine::Vec3 lastBoxPosition;    // the latest box's spot as (x, y, 1)

    engine::Ref<engine::GameObject> eventBox;    // "GameEventObject": the trigger, moved and grown
    engine::Ref<engine::GameObject> visibleBox;  // "VisibleEventBox": the box the player sees
    engine::Ref<engine::ParticleSystem> eventBoxParticle;
    engine::Ref<engine::ParticleSystem> starBurst;  // "StarBurst2D"
    engine::Ref<engine::GameObject> eventCanvas;    // "EventCanvas"
    engine::Ref<engine::Image> eventImage;          // "EventImage": picture announcement
    engine::Ref<engine::Text> eventText;            // "EventText": text announcement
    engine::Ref<EventCaption> eventCaption;         // "EventCaption": the word under either

    // Rebuilds the pool and binds the scene objects; at every main menu and restart.
    void Init();
    // Places a new box (the walls ask on one counted hit in three).
    void SpawnEventBox();
    // Counts one counted wall hit for the running event.
    void PassHit();
    // The ball entered the box: counts the challenge, removes the box, runs a random event.
    void StartEvent();
    // Ends the running event from outside (game over, menu, restart) and removes the box.
    void EndEvent();
    // Hides the box; `end` false plays the star burst of a taken box.
    void RemoveEventBox(bool end);
    // Stops or resumes drawing the announcement picture, text and word.
    void SetPaused(bool b);
    // Shows or hides the canvas of announcements.
    void ShowEventCanvas(bool b);
    // The arena changed shape: a box waiting outside the new play rectangle moves just inside it.
    void KeepBoxInside(const engine::Rect& area);
    // Grows the box from nothing to full size in half a second.
    engine::Routine GrowEventBox();

    // ---- for the game's own watchers (the play bot's summary, tests): read only ----
    // The name (GetName) of the running event's kind; empty while none runs.
    std::string RunningKind() const;
    // How often each kind, by name, has started since the game was launched. Kinds that act once
    // count here although they are never seen running.
    const std::map<std::string, int>& StartsByKind() const { return starts; }
    int StartsOf(const std::string& kind) const;
    // True while EndEvent cuts an event short, so a kind's Finish can undo at once what it would
    // otherwise undo over time.
    bool CuttingShort() const { return cuttingShort; }

    // ---- called by GameEvent ----
    void OnEventStarted(GameEvent& event);
    void OnEventEnded(GameEvent& event);

private:
    void BindSceneObjects();
    void HideAnnouncements();
    static void SetDrawn(engine::Component* c, bool drawn);

    std::map<std::string, int> starts;
    bool cuttingShort = false;
    engine::RoutineHandle growRoutine;
};

}  // namespace game
