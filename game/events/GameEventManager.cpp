/*
 * Keeps the pool of event kinds, places the box and tracks the one running event. SpawnEventBox
 * sets eventBoxActive, StartEvent takes the box and calls Run on a random pool entry, and that
 * event reports back through OnEventStarted and OnEventEnded, which set and clear `current` and
 * `running`. Wall hits reach the event through PassHit, and EndEvent cuts it short. Init has to
 * come first, because it fills the pool and binds the scene references used by the rest.
 */
#include "game/events/GameEventManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/ScoreManager.h"
#include "game/events/EventCaption.h"
#include "game/events/FlipImage.h"
#include "game/events/GameEvent.h"
#include "game/events/GrowText.h"
#include "game/core/SceneLookup.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

// Counts the filled entries only; an empty slot in the ball list is not a live ball.
int LiveBalls(const GameManager& gm) {
    return static_cast<int>(
        std::count_if(gm.balls.begin(), gm.balls.end(), [](const auto& b) { return bool(b); }));
}

}  // namespace

// ---------------------------------------------------------------- the pool

void GameEventManager::Init() {
    events.clear();
    running = false;
    eventBoxActive = false;
    const StatisticsManager* stats = Manager<StatisticsManager>();
    const bool beginner = stats && stats->skipGameCount > 0;
    for (GameEvent* event : gameObject().GetComponents<GameEvent>()) {
        // Loaded before the filter, so a kind left out of the pool is reset and bound too.
        event->OnLoad();
        if (event->IsEnabled() && (!beginner || event->IsBeginnerEvent())) events.push_back(event);
    }
    // Binding comes before the hiding and the pause reset, which reach their objects through these
    // references and skip unbound ones.
    BindSceneObjects();
    HideAnnouncements();
    if (EventCaption* caption = eventCaption.get()) caption->Hide();
    SetPaused(false);  // a menu or a new game is never paused
    if (engine::GameObject* canvas = eventCanvas.get()) canvas->SetActive(false);
}

void GameEventManager::BindSceneObjects() {
    engine::World& w = world();
    // Only references that are still empty are looked up, so a repeated Init keeps what it found
    // before.
    if (!eventImage) eventImage = lookup::FindComponent<engine::Image>(w, names::EventImage);
    if (!eventText) eventText = lookup::FindComponent<engine::Text>(w, names::EventText);
    if (!starBurst) starBurst = lookup::FindComponent<engine::ParticleSystem>(w, names::StarBurst2D);
    if (!eventBox) eventBox = w.Find(names::GameEventObject, true);
    if (!visibleBox) visibleBox = w.Find(names::VisibleEventBox, true);
    // Needs visibleBox from the line above, because the particle system is taken from that object.
    if (!eventBoxParticle) eventBoxParticle = lookup::ComponentOf<engine::ParticleSystem>(visibleBox.get());
    if (!eventCanvas) eventCanvas = w.Find(names::EventCanvas, true);
    if (!eventCaption) eventCaption = lookup::FindComponent<EventCaption>(w, names::EventCaption);
    // The announcements animate themselves; a scene that gave them no animator gets one.
    if (engine::Image* image = eventImage.get(); image && !image->GetComponent<FlipImage>())
        image->gameObject().AddComponent<FlipImage>();
    if (engine::Text* text = eventText.get(); text && !text->GetComponent<GrowText>())
        text->gameObject().AddComponent<GrowText>();
}

void GameEventManager::HideAnnouncements() {
    if (engine::Image* image = eventImage.get()) image->gameObject().SetActive(false);
    if (engine::Text* text = eventText.get()) text->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the box

void GameEventManager::SpawnEventBox() {
    // Neither `running` nor eventBoxActive is tested here, so a caller that wants one box or event
    // at a time must check them first.
    GameManager* gm = Controller();
    // A disabled manager places no boxes: a game with its events switched off.
    if (!gm || !gm->gameStarted || LiveBalls(*gm) > 1 || !IsEnabled()) return;
    const GameBarManager* bars = Manager<GameBarManager>();
    engine::Rect area = bars ? bars->gameRect : engine::Rect{};

    // The spot is the box's centre: an arena from x = -4 to 4 allows -3.5 to 3.5.
    float xMin = area.x + BOX_MARGIN, xMax = area.xMax() - BOX_MARGIN;
    float yMin = area.y + BOX_MARGIN, yMax = area.yMax() - BOX_MARGIN;
    // The band at the top where the score and the level stand is no place for the box: it would
    // hide them, or they it. A screen too low to leave room under them keeps the whole arena.
    if (const ScoreManager* score = Manager<ScoreManager>()) {
        const engine::Rect band = score->ScoreBand();
        // The band's y is its lower edge. If that lies at world height 6, the centre may go no
        // higher than 5.25, which keeps the box's upper half clear of the score.
        const float below = BarScaler::ToWorldY(world(), band.y) - BOX_CLEARANCE;
        if (band.height > 0 && below >= yMin) yMax = std::min(yMax, below);
    }
    // An arena too narrow for the margin takes the box at its middle.
    if (xMin > xMax) xMin = xMax = area.center().x;
    // Reached when the height is under two margins: from 0 to 0.8 the limits would be 0.5 and 0.3,
    // so both become 0.4.
    if (yMin > yMax) yMin = yMax = area.center().y;
    const float x = world().random.Range(xMin, xMax);
    const float y = world().random.Range(yMin, yMax);

    eventBoxActive = true;
    if (engine::GameObject* box = eventBox.get()) {
        box->transform.SetPosition({x, y, 0});
        // An earlier growth may still be under way; two at once would both write the box's scale.
        growRoutine.Stop();
        growRoutine = StartCoroutine(GrowEventBox());
    }
    lastBoxPosition = {x, y, 1};
    if (engine::ParticleSystem* burst = starBurst.get()) burst->Play();
    if (engine::ParticleSystem* box = eventBoxParticle.get()) box->Play();
    Sound().PlayEventPositiveSound();
}

void GameEventManager::KeepBoxInside(const engine::Rect& area) {
    engine::GameObject* box = eventBox.get();
    if (!box) return;
    const engine::Vec3 p = box->transform.position();
    // Limits that cross give their midpoint, as in SpawnEventBox; std::clamp must not be called
    // with low above high.
    const auto inside = [](float v, float low, float high) { return low <= high ? std::clamp(v, low, high) : (low + high) * 0.5f; };
    const float x = inside(p.x, area.x + BOX_MARGIN, area.xMax() - BOX_MARGIN);
    const float y = inside(p.y, area.y + BOX_MARGIN, area.yMax() - BOX_MARGIN);
    if (x == p.x && y == p.y) return;
    box->transform.SetPosition({x, y, p.z});
    // Kept in step with the move, so the recorded spot is where the box now stands.
    lastBoxPosition = {x, y, 1};
}

engine::Routine GameEventManager::GrowEventBox() {
    engine::Ref<engine::GameObject> box = eventBox;
    float t = 0;
    if (engine::GameObject* b = box.get()) b->transform.localScale = {0, 0, 1};
    while (t < 1) {
        // Fetched anew after each wait, because the box may have gone between frames; the growth
        // then simply stops.
        engine::GameObject* b = box.get();
        if (!b) co_return;
        const float s = engine::mathf::Lerp(0, 1, t);
        b->transform.localScale = {s, s, 1};
        // Twice the frame time makes t reach 1 in half a second: at 60 frames a second it gains
        // 1/30 a frame, so about 30 frames.
        t += 2 * world().time.deltaTime;
        co_await engine::WaitForNextFrame{};
    }
    // The loop leaves without drawing t = 1 or beyond, so full size is set here exactly.
    if (engine::GameObject* b = box.get()) b->transform.localScale = {1, 1, 1};
}

void GameEventManager::RemoveEventBox(bool end) {
    if (!eventBox || !visibleBox) return;
    if (!end)
        if (engine::ParticleSystem* burst = starBurst.get()) burst->Play();
    if (engine::ParticleSystem* box = eventBoxParticle.get()) box->Stop(true, true);
    // The trigger object stays where it is; clearing this flag is what makes it ignore the ball.
    eventBoxActive = false;
}

void GameEventManager::StartEvent() {
    if (auto* challenges = Manager<ChallengeManager>()) challenges->HitEventBox();
    // The box goes before the draw, so it is taken even when the pool turns out to be empty.
    RemoveEventBox(false);
    Sound().PlayPopSound();
    // An empty pool (every kind disabled) takes the box and starts nothing.
    if (events.empty()) return;
    // Both ends of the range can be drawn, hence the -1: a pool of four gives 0 to 3, each equally
    // likely.
    const int index = world().random.Range(0, static_cast<int>(events.size()) - 1);
    events[static_cast<size_t>(index)]->Run();
}

// ---------------------------------------------------------------- running events

void GameEventManager::PassHit() {
    if (current) current->Hit();
}

void GameEventManager::EndEvent() {
    // A local copy is used because End calls OnEventEnded, which clears `current` while the event
    // is still finishing.
    if (GameEvent* event = current) {
        // Raised around End alone, so the kind's Finish, called inside it, can read CuttingShort.
        cuttingShort = true;
        event->End();
        cuttingShort = false;
    }
    current = nullptr;
    running = false;
    // The word of a kind that acted at once may still be up: the cut takes it too.
    if (EventCaption* caption = eventCaption.get()) caption->Hide();
    RemoveEventBox(true);
}

void GameEventManager::OnEventStarted(GameEvent& event) {
    running = true;
    current = &event;
    // Counted here, before Execute, so kinds that end within Run are included. A name seen for the
    // first time starts from 0.
    ++starts[event.GetName()];
    // The second argument tells the caption whether the kind has a picture name or a text of its
    // own.
    if (EventCaption* caption = eventCaption.get())
        caption->Show(event.GetName(), !event.GetImageName().empty() || !event.GetText().empty());
}

// Called by GameEvent::End ahead of Finish, so a Finish that asks the manager finds nothing
// running.
void GameEventManager::OnEventEnded(GameEvent& /*event*/) {
    HideAnnouncements();
    // It stays until it has been read; a game cut short takes it at once (EndEvent).
    if (EventCaption* caption = eventCaption.get()) caption->Release();
    running = false;
    current = nullptr;
}

std::string GameEventManager::RunningKind() const { return current ? current->GetName() : std::string(); }

// A kind that has not started yet has no entry and counts as 0.
int GameEventManager::StartsOf(const std::string& kind) const {
    auto it = starts.find(kind);
    return it == starts.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- the announcements

void GameEventManager::SetDrawn(engine::Component* c, bool drawn) {
    if (c) c->SetEnabled(drawn);
}

// Switches the components, not their objects. The active state that Run and HideAnnouncements work
// with is untouched, so resuming does not bring back an announcement that was hidden meanwhile.
void GameEventManager::SetPaused(bool b) {
    paused = b;
    SetDrawn(eventImage.get(), !b);
    SetDrawn(eventText.get(), !b);
    if (EventCaption* caption = eventCaption.get()) SetDrawn(caption->GetComponent<engine::Text>(), !b);
}

// Looks the canvas up if Init has not bound it yet. Hiding it also drops the caption's word, and
// showing it again does not restore that word.
void GameEventManager::ShowEventCanvas(bool b) {
    if (!eventCanvas) eventCanvas = world().Find(names::EventCanvas, true);
    if (engine::GameObject* canvas = eventCanvas.get()) canvas->SetActive(b);
    if (EventCaption* caption = eventCaption.get(); caption && !b) caption->Hide();
}

}  // namespace game
