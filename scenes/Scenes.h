// The builders of the game's four scenes and of the resources the game loads by path; Boot
// registers them. Each scene is built in its own file.
#pragma once
#include <string>

#include "scenes/SceneBuilder.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class ClickHandler;
}

namespace scenes {

void BuildGameScene(engine::World& world);
void BuildShopScene(engine::World& world);
void BuildShopSceneBackground(engine::World& world);
void BuildChallengeScene(engine::World& world);

// The daily-bonus screen "DailyBonusCanvas" and the prize wheel inside "WheelCanvas" (made before).
void BuildDailyBonusScreen(engine::World& world);
void BuildWheelScreen(engine::World& world);

// The persistent central object with the controller and every manager (made by the game scene).
engine::GameObject& BuildCentralObject(engine::World& world);
// The ten event kinds, components of the central object in the order the scheduler gathers them.
void AddEventKinds(engine::GameObject& central);
// The game scene's event objects: the box, its star burst, the announcements on "EventCanvas",
// the dark backdrop and its light, rain and lightning, the nuke and the diamond shower.
void BuildEventObjects(engine::World& world);

// The parts every scene shares: the main camera, the backdrop canvas "BackgroundCanvas" with its
// design (returned), the diamond counter and the fade overlay "FadeCanvas".
engine::GameObject& BuildCamera(engine::World& world);
engine::GameObject& BuildBackdrop(engine::World& world, int designIndex);
engine::GameObject& BuildCoinsCounter(engine::World& world, engine::GameObject& parent);
engine::GameObject& BuildFadeCanvas(engine::World& world);
// "SaveWarningCanvas" over everything, with the line "SaveWarning" shown while progress cannot be saved.
engine::GameObject& BuildSaveWarning(engine::World& world);
// The particle system "ParticleConfetti" played on a purchase or a claimed reward.
engine::GameObject& BuildConfetti(engine::World& world);
// The screen of a secondary scene: the canvas "Canvas" with its "SafeArea", the diamond counter,
// the "ExitButton" back to the game scene (bound here when `bindExit`, else by the controller)
// and a title. Returns the safe area; with `insideArena` (a scene that shows the walls) it is
// the part of the safe area inside the walls, so nothing of the screen sits on a wall.
engine::GameObject& BuildSecondaryScreen(engine::World& world, const std::string& title, bool bindExit,
                                         bool insideArena = false);
// A vertical scrolling list "Scroll View" inside `parent`; returns its "Content".
engine::GameObject& BuildScrollList(engine::World& world, engine::GameObject& parent, float contentHeight);
// The same list under other names, placed and as wide as asked (a second list in one scene).
struct ScrollListShape {
    std::string name, contentName;
    Place place;
    float width;
};
engine::GameObject& BuildScrollList(engine::World& world, engine::GameObject& parent, float contentHeight,
                                    const ScrollListShape& shape);

// The main menu's settings panel "SettingsCanvas" and the records screen "RecordsCanvas" over it.
void BuildSettingsScreens(engine::World& world);
// A scene-wide object carrying the button handlers and the back key.
engine::GameObject& BuildClickHandler(engine::World& world);
// The scene's button handlers (built by BuildClickHandler), or none.
game::ClickHandler* FindClickHandler(engine::World& world);
// Binds the main menu's plus button and switches to the scene's button handlers, and in a
// development build adds the buttons that reset the player's data and add diamonds.
void BindMainMenuButtons(engine::World& world);

// The game scene's reward effects: the diamonds flying into the menu's counter and the
// game-over challenge cards.
void BuildRewardEffects(engine::World& world);

// The stars of a night design, drawn at the window's resolution over `picture` while it shows
// the sprite `design`.
// `skyFrom`: the fraction of the picture's height, from the bottom, where its sky begins.
void BuildStarfield(engine::World& world, engine::GameObject& picture, const std::string& design, float skyFrom = 0);

// The game scene's play feedback: the level-up banner and the results panel's new-best line.
void BuildPlayFeedback(engine::World& world);

// The resources loaded by path: the floating message text.
void RegisterUiResources(engine::World& world);

}  // namespace scenes
