/*
 * Polls the settings store every frame and touches the backdrop and its text only when the
 * reported problem differs from the one last shown; an empty problem hides the line.
 */
#include "game/ui/SaveWarning.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/Services.h"
#include "platform/SettingsStore.h"

namespace game {

void SaveWarning::Update() {
    const platform::SettingsStore* store = Services::Get().store;
    engine::GameObject* o = line.get();
    if (!store || !o) return;
    const std::string& problem = store->SaveProblem();
    if (problem == shown) return;  // the frame's usual case: nothing new, nothing allocated
    shown = problem;
    o->SetActive(!shown.empty());
    if (engine::Text* label = text.get(); label && !shown.empty()) label->text = PREFIX + shown;
}

}  // namespace game
