/*
 * Polls the back key each frame and acts on the first thing that applies: an open panel, then a
 * scene that can be left. Panels are closed through ClickHandler, so the key and the buttons share
 * one path.
 */
#include "game/ui/BackButtonScript.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/RecordsScreen.h"
#include "game/ui/SettingsPanel.h"

namespace game {

bool BackButtonScript::LeavesScene(std::string_view scene) {
    return scene == "ShopScene" || scene == "ShopSceneBackground" || scene == "ChallengeScene";
}

// The records close back to the settings panel they were opened from, the panel to the menu,
// as their Back buttons do.
bool BackButtonScript::ClosePanel() {
    engine::World& w = world();
    auto open = [&w](const char* name) {
        const engine::GameObject* canvas = w.Find(name);
        return canvas && canvas->activeInHierarchy();
    };
    ClickHandler* click = w.FindObjectOfType<ClickHandler>();
    if (!click) return false;
    // Closing the records may show the settings again; returning here keeps the same press from
    // closing those too.
    if (open(RecordsScreen::CANVAS)) {
        click->CloseRecords();
        return true;
    }
    if (!open(SettingsPanel::CANVAS)) return false;
    click->CloseSettings();
    return true;
}

void BackButtonScript::Update() {
    if (!world().input.backPressed) return;
    if (ClosePanel()) return;
    SceneManager* scenes = Manager<SceneManager>();
    // A switch already under way is left alone, so repeated presses don't ask for another.
    if (!scenes || scenes->switching || !LeavesScene(scenes->GetCurrentScene())) return;
    scenes->SwitchToGameScene();
}

}  // namespace game
