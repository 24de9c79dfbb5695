/*
 * Adds a script command that starts a named event in the running game. It looks for the name among
 * the event components on the game manager's object, and returns empty text once the event has
 * run, otherwise a message saying why not.
 */
#include "app/ScenarioCommands.h"

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "frontend/headless/ScenarioRunner.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventManager.h"

namespace app {

namespace {

std::string RunEvent(std::string_view name) {
    game::GameManager* gm = game::Controller();
    if (name.empty()) return "usage: event NAME";
    if (!gm || !gm->gameStarted) return "no game is in play: an event runs only in one (press PlayButton first)";
    std::string kinds;
    for (game::GameEvent* kind : gm->gameObject().GetComponents<game::GameEvent>()) {
        const std::string kindName = kind->GetName();
        if (kindName != name) {
            // Names passed over are gathered for the error message, which is reached only when
            // none matched and so lists them all.
            kinds += (kinds.empty() ? "" : ", ") + kindName;
            continue;
        }
        if (game::GameEventManager* events = gm->gameEventManager) {
            // The running event must end before the box position is set and the new one starts.
            events->EndEvent();
            // A kind that shows something where the box was (the diamonds) shows it at the ball.
            if (engine::GameObject* ball = gm->ballObject.get()) {
                const engine::Vec3 at = ball->transform.position();
                events->lastBoxPosition = {at.x, at.y, 1};
            }
        }
        kind->Run();
        return {};
    }
    return "no event kind \"" + std::string(name) + "\"; the kinds are " + kinds;
}

}  // namespace

void AddGameCommands(frontend::ScenarioRunner& runner) { runner.AddCommand("event", RunEvent); }

}  // namespace app
