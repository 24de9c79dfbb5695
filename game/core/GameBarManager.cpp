/*
 * Binds four walls and applies to them what concerns all: drag steps, ball hits, visibility and
 * changes of the screen's shape. A ball hit goes to the wall with the given tag, and the hits
 * summed over the walls then decide whether the level ends. BindBars has to come first, since the
 * other methods skip walls that are not bound and the play rectangle is measured only when all
 * four are there.
 */
#include "game/core/GameBarManager.h"

#include "game/core/ObjectNames.h"
#include "game/progress/PlayRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/CornerBox.h"
#include "game/core/GameBar.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/GameEventManager.h"
#include "game/shop/BackgroundManager.h"
#include "game/ui/Ui.h"

namespace game {

// Gives null when no bound wall carries the tag, so callers must check.
GameBar* GameBarManager::GetGameBar(const std::string& tag) const {
    for (GameBar* bar : bars)
        if (bar && bar->gameObject().CompareTag(tag)) return bar;
    return nullptr;
}

void GameBarManager::BindBars(GameBar* top, GameBar* bottom, GameBar* left, GameBar* right) {
    // The old links are cleared before the new ones are set. In the other order, a wall present in
    // both sets would end up without its manager.
    for (GameBar* old : bars)
        if (old) old->manager = nullptr;
    for (GameBar* bar : {top, bottom, left, right})
        if (bar) bar->manager = this;
    barTop = top;
    barBottom = bottom;
    barLeft = left;
    barRight = right;
    bars = {top, bottom, left, right};
}

bool GameBarManager::HasAllBars() const {
    return std::all_of(bars.begin(), bars.end(), [](const GameBar* b) { return b != nullptr; });
}

bool GameBarManager::Holds(const GameBar* bar) const {
    return std::find(bars.begin(), bars.end(), bar) != bars.end();
}

void GameBarManager::Awake() {
    // The handler captures a bare pointer to this manager, so OnDestroy has to remove it.
    screenHandler = world().AddScreenChangedHandler([this] { FitToScreen(); });
}

void GameBarManager::OnDestroy() {
    world().RemoveScreenChangedHandler(screenHandler);
    // A wall can outlive the manager, and its own OnDestroy would otherwise call Forget on a
    // removed object.
    for (GameBar* bar : bars)
        if (bar) bar->manager = nullptr;
}

void GameBarManager::Forget(const GameBar* bar) {
    // A wall is held twice, by its named pointer and in the array; both have to be cleared.
    for (GameBar** field : {&barTop, &barBottom, &barLeft, &barRight})
        if (*field == bar) *field = nullptr;
    for (GameBar*& b : bars)
        if (b == bar) b = nullptr;
}

void GameBarManager::Move(engine::Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    const engine::Rect area = BarScaler::SafeArea(world());
    for (GameBar* bar : bars) {
        if (!bar) continue;
        const engine::Vec3 limit = bar->CheckCollision(delta, area);
        const engine::Vec3 p = bar->GetPosition();
        const bool horizontal = bar->IsHorizontal();
        const float position = horizontal ? p.x : p.y;
        const float d = horizontal ? delta.x : delta.y;
        const float reach = horizontal ? limit.x : limit.y;
        // The whole step must fit within the limit. At position 4.8 with a limit of 5, a step of
        // 0.5 would reach 5.3, so it is refused and the wall is set to 5 instead.
        const bool allowed = d > 0 ? reach >= position + d : reach <= position + d;
        if (allowed) {
            bar->Move(delta);
            continue;
        }
        // Cut to the limit; a wall not yet hit in this level keeps its place.
        if (bar->hits > 0) bar->SetPosition(limit);
    }
}

void GameBarManager::RegisterCollision(const std::string& tag) {
    GameManager* gm = Controller();
    if (!gm) return;
    // Told before the check below, so the background also hears of hits while no game runs.
    if (auto* backgrounds = Manager<BackgroundManager>()) backgrounds->OnBarHit();
    if (!gm->gameStarted && !gm->inShop) return;
    GameBar* bar = GetGameBar(tag);
    if (!bar) return;
    bar->Collide(false);
    // Hits on the shop's preview walls end here: no record, level or event sees them.
    if (gm->inShop) return;
    if (auto* records = gm->GetComponent<PlayRecords>()) records->OnWallHit();

    // Collide has already counted this hit, so the fifteenth makes the sum 15 and ends the level
    // at once.
    int sum = 0;
    for (const GameBar* b : {barTop, barBottom, barLeft, barRight}) sum += b ? b->hits : 0;
    // Lightning strikes count without this check, so a level they complete ends at the next ball hit.
    if (sum > LEVEL_HITS - 1) gm->LevelChanged();

    GameEventManager* events = Manager<GameEventManager>();
    if (world().random.Range(1, 3) == 1 && events && !events->eventBoxActive && !events->running)
        events->SpawnEventBox();
    // Passed on for a hit that has just brought out a box as well.
    if (events) events->PassHit();
}

void GameBarManager::ResetPosition() {
    for (GameBar* bar : {barTop, barLeft, barRight, barBottom})
        if (bar) bar->ResetPosition();
}

void GameBarManager::Hide() {
    for (GameBar* bar : bars)
        if (bar) bar->SetDrawn(false);
}

void GameBarManager::Show() {
    for (GameBar* bar : bars)
        if (bar) bar->SetDrawn(true);
}

void GameBarManager::InitOutlines() {
    outlineCanvas = world().Find(names::OutlineCanvas, true);
    SetOutlineShown(true);
}

void GameBarManager::ShowOutline() { SetOutlineShown(true); }

void GameBarManager::HideOutline() { SetOutlineShown(false); }

void GameBarManager::SetOutlineShown(bool shown) {
    // Looked up again when the reference is empty, so showing or hiding works even before
    // InitOutlines has run.
    if (!outlineCanvas) outlineCanvas = world().Find(names::OutlineCanvas, true);
    Ui::SetShown(outlineCanvas, shown);
}

// Needs isTutorial set and inShop clear. In the tutorial Collide takes off a length step and
// returns before counting, so two calls shorten the wall by two steps and leave hits at 0.
void GameBarManager::SetTutorialSize() {
    for (GameBar* bar : bars) {
        if (!bar) continue;
        bar->Collide(false);
        bar->Collide(false);
    }
}

void GameBarManager::InitRect() {
    // Puts the drag factor back to normal in case the walls were inverted.
    offset = 1;
    MeasureRect();
}

void GameBarManager::MeasureRect() {
    // With a wall missing, the last measured rectangle stays in use.
    if (!HasAllBars()) return;
    const auto pos = [](const GameBar* b) { return b->GetPosition(); };
    const auto scale = [](const GameBar* b) { return b->transform().localScale; };
    // The walls' inner faces: a left wall centred at x = -5 with an x scale of 1 has its face at
    // -4.5.
    const float li = pos(barLeft).x + scale(barLeft).x * 0.5f;
    const float bi = pos(barBottom).y + scale(barBottom).y * 0.5f;
    const float ri = pos(barRight).x - scale(barRight).x * 0.5f;
    const float ti = pos(barTop).y - scale(barTop).y * 0.5f;
    gameRect = {li + 0.8f, bi + 0.8f, Dist(li, ri) - 0.8f, Dist(bi, ti) - 0.8f};
}

void GameBarManager::FitToScreen() {
    bool moved = false;
    // Refit stands before the "or" on purpose: the other way round, the first wall that moved
    // would keep the rest from being refitted.
    for (GameBar* bar : bars)
        if (bar) moved = BarScaler::Refit(world(), *bar) || moved;
    if (!moved) return;
    // Measured before the followers are moved, because the event box is kept inside this
    // rectangle.
    MeasureRect();
    GameManager* gm = Controller();
    if (!gm) return;
    for (const engine::Ref<CornerBox>& corner : gm->corners)
        if (CornerBox* box = corner.get()) box->Place();
    for (const engine::Ref<BallScript>& ball : gm->balls)
        if (BallScript* b = ball.get()) b->FollowArena();
    if (GameEventManager* events = Manager<GameEventManager>(); events && events->eventBoxActive)
        events->KeepBoxInside(gameRect);
    // The practice's spots sit on the walls' faces; the ball flies at one of them.
    if (Tutorial* tutorial = Manager<Tutorial>()) tutorial->FollowArena();
}

float GameBarManager::Dist(float a, float b) { return std::fabs(a - b); }

}  // namespace game
