/*
 * Keeps a wall's length in its transform's scale and its slide in the position, both measured
 * against the full-size values fitted to the screen. Hits and the timed shrink take length off
 * through one shared clamp. A drag step is meant to pass CheckCollision before Move, because Move
 * itself tests no limits. The neighbouring walls are reached through the manager, so without one
 * the safe area alone bounds the slide.
 */
#include "game/core/GameBar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/ChallengeManager.h"
#include "game/shop/BackgroundSwitcher.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

GameBarManager* CentralBars() {
    return Manager<GameBarManager>();
}

// The shortest a wall gets: three of four steps off a horizontal wall, four of five off a vertical one.
constexpr int HORIZONTAL_STEPS = 3;
constexpr int VERTICAL_STEPS = 4;

}  // namespace

void GameBar::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    body = GetComponent<engine::Rigidbody2D>();
    type = GameBarTypeOfTag(gameObject().tag);
    // The walls of the first game scene live for the whole run; the copies a later load of the
    // scene brings remove themselves.
    GameBarManager* central = CentralBars();
    // Until the manager holds four walls none of them removes itself, which lets the first set
    // survive its own Awake. A wall the manager already holds is kept too.
    if (!central || !central->HasAllBars() || central->Holds(this)) return;
    world().Destroy(&gameObject());
}

void GameBar::Start() {
    hits = 0;
    ignoreHits = false;
}

void GameBar::OnDestroy() {
    // The manager keeps plain pointers to its walls, which would dangle if this link were not
    // cleared here.
    if (manager) manager->Forget(this);
}

GameBarType GameBar::GetBarType() const { return type; }

// A wall of type UNKNOWN gives false and so follows the vertical branches wherever only this test
// is made.
bool GameBar::IsHorizontal() const {
    return type == GameBarType::TOP || type == GameBarType::BOTTOM;
}

// The walls are scene roots, whose world values are their local ones: read them directly.
engine::Vec3 GameBar::GetPosition() const {
    const engine::Transform& t = gameObject().transform;
    return t.parent() ? t.position() : t.localPosition;
}

void GameBar::SetPosition(engine::Vec3 position) { transform().SetPosition(position); }

engine::Vec2 GameBar::GetSize() const {
    const engine::Transform& t = gameObject().transform;
    const engine::Vec3 scale = t.parent() ? t.lossyScale() : t.localScale;
    // A mirrored wall has a negative scale; its size must still be positive for the half-size sums
    // made elsewhere.
    const engine::Vec2 s{std::fabs(scale.x), std::fabs(scale.y)};
    const engine::Sprite* sprite = spriteRenderer ? spriteRenderer->sprite.get() : nullptr;
    if (!sprite) return s;
    // Measured again when another sprite is set or the same one gets a new version; otherwise the
    // kept size is used. With no sprite the scale alone counts as the size.
    if (sprite->id != sizedSprite || sprite->version != sizedVersion) {
        sizedSprite = sprite->id;
        sizedVersion = sprite->version;
        spriteSize = sprite->WorldSize();
    }
    return {spriteSize.x * s.x, spriteSize.y * s.y};
}

float GameBar::GetAngle() const {
    switch (GetBarType()) {
        case GameBarType::TOP: return 270;
        case GameBarType::BOTTOM: return 90;
        case GameBarType::RIGHT: return 180;
        default: return 0;
    }
}

// The centre stands half a length in from the area's edge: an area starting at x = -8 and an x
// scale of 6 give -5. The other coordinate keeps its present value.
engine::Vec3 GameBar::GetMinimumPosition() const {
    const engine::Rect area = BarScaler::SafeArea(world());
    const engine::Vec3 p = GetPosition();
    const engine::Vec3 s = transform().localScale;
    if (IsHorizontal()) return {area.x + s.x * 0.5f, p.y, 0};
    return {p.x, area.y + s.y * 0.5f, 0};
}

engine::Vec3 GameBar::GetMaximumPosition() const {
    const engine::Rect area = BarScaler::SafeArea(world());
    const engine::Vec3 p = GetPosition();
    const engine::Vec3 s = transform().localScale;
    if (IsHorizontal()) return {area.xMax() - s.x * 0.5f, p.y, 0};
    return {p.x, area.yMax() - s.y * 0.5f, 0};
}

void GameBar::Move(engine::Vec2 delta) {
    GameManager* gm = Controller();
    // Null outside the tutorial, so the distances below are added up during the practice alone.
    // The two directions are summed separately, so moving back does not cancel what was moved
    // before.
    Tutorial* tutorial = gm && gm->isTutorial ? Manager<Tutorial>() : nullptr;

    if (IsHorizontal()) {
        if (tutorial && tutorial->waitingHorizontal) {
            if (delta.x > 0) tutorial->movedHorizontalPos += delta.x;
            if (delta.x < 0) tutorial->movedHorizontalNeg += std::fabs(delta.x);
        }
        // Dropping the cross-axis part keeps the wall on its own edge of the arena.
        delta.y = 0;
    } else {
        if (tutorial && tutorial->waitingVertical) {
            if (delta.y > 0) tutorial->movedVerticalPos += delta.y;
            if (delta.y < 0) tutorial->movedVerticalNeg += std::fabs(delta.y);
        }
        delta.x = 0;
    }
    // A level starts with immovable walls: each one comes loose with its first counted hit.
    const engine::Vec3 s = transform().localScale;
    // A hit lowers just the scale along the wall, so one axis below its original is enough to free
    // it. A wall not fitted yet, with originals of -1, counts as full size and stays put.
    const bool fullSize = s.x >= originalScaleX && s.y >= originalScaleY;
    if (fullSize && !(gm && gm->isTutorial)) return;
    SetPosition(GetPosition() + engine::Vec3{delta.x, delta.y, 0});
}

// With an original x scale of 8 and a scaleRate of 2, a horizontal wall stops at 8 - 3 * 2 = 2. A
// vertical wall of 10 with the same rate stops at 10 - 4 * 2 = 2.
void GameBar::ClampLength(engine::Vec3& scale) const {
    if (IsHorizontal())
        scale.x = engine::mathf::Clamp(scale.x, originalScaleX - HORIZONTAL_STEPS * scaleRate, 100);
    else
        scale.y = engine::mathf::Clamp(scale.y, originalScaleY - VERTICAL_STEPS * scaleRate, 100);
}

void GameBar::Collide(bool isEvent) {
    GameManager* gm = Controller();
    if (!gm) return;
    // The design shop's preview walls show the design's hit effect and otherwise stay as they are.
    if (gm->inShop) {
        if (gm->switcher) gm->switcher->OnBarHit();
        return;
    }
    // A reference, so the changes below write straight into the transform.
    engine::Vec3& scale = transform().localScale;
    if (!ignoreHits) {
        // The count is read before this hit is added: counts 0, 1 and 2 shorten a horizontal wall,
        // 0 to 3 a vertical one. Later hits leave the length alone but still add to the count.
        if (IsHorizontal() && hits <= HORIZONTAL_STEPS - 1) {
            scale.x -= scaleRate;
            ClampLength(scale);
        } else if (!IsHorizontal() && hits <= VERTICAL_STEPS - 1) {
            scale.y -= scaleRate;
            ClampLength(scale);
        }
    }
    // Leaving before the count is raised keeps hits at 0 during the tutorial, so there the clamp
    // alone ends the shortening.
    if (gm->isTutorial) return;
    ++hits;
    if (isEvent) return;
    Sound().PlayBallSound();
    if (auto* challenges = Manager<ChallengeManager>()) challenges->HitGameBar(GetBarType());
}

void GameBar::ResetPosition() {
    hits = 0;
    // An unfitted wall has its count cleared but is not placed, since a scale of -1 is a marker
    // and not a size.
    if (originalScaleX == -1 || originalScaleY == -1) return;
    Place({originalPositionX, originalPositionY, 0}, {originalScaleX, originalScaleY, 1});
}

void GameBar::ChangeSizeOverTime(float rate) {
    // A shrink still running is stopped first; two at once would take the length off at their
    // combined rate.
    StopSizeChange();
    sizeChangeRoutine = StartCoroutine(SizeOverTime(rate));
}

void GameBar::StopSizeChange() {
    if (sizeChangeRoutine) sizeChangeRoutine.Stop();
    sizeChangeRoutine = {};
}

// Runs until StopSizeChange ends it, even once the clamp holds the length at its minimum. The rate
// must not be 0, as it divides the frame time: at a rate of 4, a frame of 0.02 seconds takes off
// 0.005. The hit count is not touched.
engine::Routine GameBar::SizeOverTime(float rate) {
    for (;;) {
        engine::Vec3& scale = transform().localScale;
        const float loss = world().time.deltaTime / rate;
        if (IsHorizontal())
            scale.x -= loss;
        else
            scale.y -= loss;
        ClampLength(scale);
        co_await engine::WaitForNextFrame{};
    }
}

bool GameBar::UsingSharedSpaceMax() const { return UsingSharedSpaceMax(BarScaler::SafeArea(world())); }

bool GameBar::UsingSharedSpaceMin() const { return UsingSharedSpaceMin(BarScaler::SafeArea(world())); }

// The corner square's side is the wall's own thickness. In an area ending at x = 10, a horizontal
// wall 1 thick reaches into it once its right end passes 9; an end exactly at 9 does not count.
bool GameBar::UsingSharedSpaceMax(const engine::Rect& area) const {
    const engine::Vec3 p = GetPosition();
    const engine::Vec2 size = GetSize();
    switch (GetBarType()) {
        case GameBarType::TOP:
        case GameBarType::BOTTOM: return area.xMax() - size.y < p.x + size.x * 0.5f;
        case GameBarType::LEFT:
        case GameBarType::RIGHT: return area.yMax() - size.x < p.y + size.y * 0.5f;
        default: return false;
    }
}

// The mirror of the test above, for the left or bottom end. An UNKNOWN wall holds neither corner.
bool GameBar::UsingSharedSpaceMin(const engine::Rect& area) const {
    const engine::Vec3 p = GetPosition();
    const engine::Vec2 size = GetSize();
    switch (GetBarType()) {
        case GameBarType::TOP:
        case GameBarType::BOTTOM: return p.x - size.x * 0.5f < area.x + size.y;
        case GameBarType::LEFT:
        case GameBarType::RIGHT: return p.y - size.y * 0.5f < area.y + size.x;
        default: return false;
    }
}

engine::Vec3 GameBar::CheckCollision(engine::Vec2 delta) const { return CheckCollision(delta, BarScaler::SafeArea(world())); }

engine::Vec3 GameBar::CheckCollision(engine::Vec2 delta, const engine::Rect& area) const {
    // Along the wall's own axis: x for a horizontal wall, y for a vertical one.
    const bool horizontal = IsHorizontal();
    const auto along = [horizontal](engine::Vec2 v) { return horizontal ? v.x : v.y; };
    const float d = along(delta);
    // A step of 0 is treated as one towards the low end.
    const bool towardsMax = d > 0;  // towards the right or the top end
    const float sign = towardsMax ? 1.0f : -1.0f;
    const engine::Vec3 p = GetPosition();
    const float half = along(GetSize()) * 0.5f;

    // Each end stops at the safe area's edge, or against the neighbouring wall when that one holds
    // the corner there: the top and right walls meet their neighbours' high ends, the bottom and
    // left walls their low ends.
    float limit = along(towardsMax ? engine::Vec2{area.xMax(), area.yMax()} : area.min()) - sign * half;
    const GameBar* other = nullptr;
    if (manager) other = horizontal ? (towardsMax ? manager->barRight : manager->barLeft)
                                    : (towardsMax ? manager->barTop : manager->barBottom);
    if (other) {
        // The neighbour's side that faces the arena: a right wall centred at 9.5 and 1 thick has
        // its face at 9.
        const float face = along(other->GetPosition().xy()) - sign * along(other->GetSize()) * 0.5f;
        const float end = along(p.xy()) + sign * half + d;
        const bool highEnds = type == GameBarType::TOP || type == GameBarType::RIGHT;
        const bool holds = highEnds ? other->UsingSharedSpaceMax(area) : other->UsingSharedSpaceMin(area);
        // The nearer limit applies when the step would carry the end past the face and the
        // neighbour holds the corner. A wall 8 long in an area ending at 10 may reach 10 - 4 = 6.
        // Against a face at 9 it may reach 5: from 4.8, a step of 0.5 puts the end at 9.3, so 5 is
        // returned.
        if ((towardsMax ? end > face : end < face) && holds) limit = face - sign * half;
    }
    return horizontal ? engine::Vec3{limit, p.y, p.z} : engine::Vec3{p.x, limit, p.z};
}

double GameBar::CornerGap(const GameBar* horizontal, bool top) const {
    // A missing wall gives the same 10 that the callers return for a wall that is not vertical.
    if (!horizontal) return 10;
    const engine::Vec3 p = GetPosition(), h = horizontal->GetPosition();
    const engine::Vec2 size = GetSize(), hSize = horizontal->GetSize();
    const bool left = GetBarType() == GameBarType::LEFT;
    const float side = left ? -0.5f : 0.5f;
    const float face = top ? -0.5f : 0.5f;  // the horizontal wall's face towards the arena
    // Both corners are taken on the outer side, left for the left wall and right for the right
    // one, so a sideways slide of the horizontal wall widens the gap as well. Corners at (-5, 7)
    // and (-5, 6.72) are 0.28 apart, which becomes 0.3; anything below 0.05 becomes 0.
    const engine::Vec2 wallCorner{h.x + side * hSize.x, h.y + face * hSize.y};
    const engine::Vec2 ownCorner{p.x + side * size.x, p.y - face * size.y};
    const float distance = engine::Vec2::Distance(wallCorner, ownCorner);
    // To one decimal place, halves to even, as printing with one decimal and reading back gives:
    // the float widened to double times ten is exact, so nearbyint sees the true value.
    return std::nearbyint(static_cast<double>(distance) * 10.0) / 10.0;
}

double GameBar::ClosestDistanceTop() const {
    if (type != GameBarType::LEFT && type != GameBarType::RIGHT) return 10;
    return CornerGap(manager ? manager->barTop : nullptr, true);
}

double GameBar::ClosestDistanceBottom() const {
    if (type != GameBarType::LEFT && type != GameBarType::RIGHT) return 10;
    return CornerGap(manager ? manager->barBottom : nullptr, false);
}

engine::Vec2 GameBar::GetBallResetPosition(float x, float y, float radius) const {
    // With UNKNOWN out of the way, the default cases below stand for the right wall.
    if (type == GameBarType::UNKNOWN) return {x, y};
    const GameManager* gm = Controller();
    const bool wallsInPlay = gm && (gm->gameStarted || gm->inShop || gm->isTutorial);
    // Just the coordinate across the wall is replaced, which leaves the ball touching the face.
    // For a top wall at y = 5 with a height of 1 and a radius of 0.25, that is 5 - 0.5 - 0.25 =
    // 4.25.
    if (wallsInPlay) {
        const engine::Vec3 p = GetPosition();
        switch (type) {
            case GameBarType::TOP: return {x, p.y - GetHeight() * 0.5f - radius};
            case GameBarType::BOTTOM: return {x, p.y + GetHeight() * 0.5f + radius};
            case GameBarType::LEFT: return {p.x + GetWidth() * 0.5f + radius, y};
            default: return {p.x - GetWidth() * 0.5f - radius, y};
        }
    }
    // On the main menu the walls are not drawn: the ball bounces at the screen's edges.
    const engine::Camera* cam = BarScaler::MainCamera(world());
    if (!cam) return {x, y};
    // Viewport corners (0, 0) and (1, 1) are the lower left and upper right of the camera's view,
    // here turned into world units.
    const engine::Vec3 low = cam->ViewportToWorldPoint({0, 0, 0});
    const engine::Vec3 high = cam->ViewportToWorldPoint({1, 1, 0});
    switch (type) {
        case GameBarType::TOP: return {x, high.y - radius};
        case GameBarType::BOTTOM: return {x, low.y + radius};
        case GameBarType::LEFT: return {low.x + radius, y};
        default: return {high.x - radius, y};
    }
}

void GameBar::Place(engine::Vec3 centre, engine::Vec3 scale) {
    transform().localScale = scale;
    // A wall with a physics body is moved through that body; the transform is set directly only
    // when there is none.
    if (body) {
        body->Teleport(centre.xy());
        return;
    }
    SetPosition(centre);
}

// A wall without a sprite renderer counts as not drawn.
bool GameBar::IsDrawn() const { return spriteRenderer && spriteRenderer->IsEnabled(); }

void GameBar::SetDrawn(bool drawn) {
    if (spriteRenderer) spriteRenderer->SetEnabled(drawn);
}

}  // namespace game
