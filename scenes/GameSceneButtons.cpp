// The main menu's buttons that go to the scene's button handlers: the plus button beside the
// diamonds, the sound and notifications switches, the settings panel with its switches and the
// records, and in a development build two helpers.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/core/ObjectNames.h"
#include "game/ui/ClickHandler.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using Handler = void (game::ClickHandler::*)();

void Bind(engine::World& w, const char* name, const engine::Ref<game::ClickHandler>& click, Handler handler) {
    engine::GameObject* object = w.Find(name, true);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->AddListener([click, handler] {
        if (game::ClickHandler* c = click.get()) (c->*handler)();
    });
}

// A player never sees these: they exist only when the build is a development one.
void BuildDevelopmentButtons(engine::World& w, const engine::Ref<game::ClickHandler>& click) {
    engine::GameObject* area = w.Find("MainMenuCanvas/SafeArea", true);
    if (!area) return;
    Button(w, *area, "DevClearButton", At(0, 0, 180, 330, 280, 96), ButtonStyle::Secondary, "", "Reset");
    Button(w, *area, "DevDiamondsButton", At(1, 0, -180, 330, 280, 96), ButtonStyle::Secondary, "", "+1000");
    Bind(w, "DevClearButton", click, &game::ClickHandler::ClearPlayerPrefs);
    Bind(w, "DevDiamondsButton", click, &game::ClickHandler::AddDiamonds);
}

}  // namespace

void BindMainMenuButtons(engine::World& w) {
    engine::GameObject* handlerObject = w.Find("ClickHandler", true);
    engine::Ref<game::ClickHandler> click(handlerObject ? handlerObject->GetComponent<game::ClickHandler>()
                                                        : nullptr);
    Bind(w, "SoundButton", click, &game::ClickHandler::ToggleSound);
    Bind(w, game::names::NotificationsButton, click, &game::ClickHandler::ToggleNotifications);
    Bind(w, game::names::MainMenuPlusButton, click, &game::ClickHandler::ClickPlusButton);
    Bind(w, game::names::SettingsButton, click, &game::ClickHandler::OpenSettings);
    Bind(w, game::names::SoundEffectsSwitch, click, &game::ClickHandler::ToggleSoundEffects);
    Bind(w, game::names::MusicSwitch, click, &game::ClickHandler::ToggleMusic);
    Bind(w, game::names::NotificationsSwitch, click, &game::ClickHandler::ToggleNotifications);
    Bind(w, game::names::ReducedMotionSwitch, click, &game::ClickHandler::ToggleReducedMotion);
    Bind(w, game::names::FullScreenSwitch, click, &game::ClickHandler::ToggleFullScreen);
    Bind(w, game::names::RecordsButton, click, &game::ClickHandler::OpenRecords);
    Bind(w, game::names::SettingsBackButton, click, &game::ClickHandler::CloseSettings);
    Bind(w, game::names::RecordsBackButton, click, &game::ClickHandler::CloseRecords);
    if (w.developmentBuild) BuildDevelopmentButtons(w, click);
}

}  // namespace scenes
