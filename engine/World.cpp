#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Physics2D.h"
#include "engine/ui/UiSystem.h"

namespace engine {

World::World()
    : physics_(std::make_unique<Physics2D>()),
      ui_(std::make_unique<UiSystem>()),
      defaultAudio_(std::make_unique<SimulatedAudio>(time)) {
    audio_ = defaultAudio_.get();
    current_ = this;
}

World::~World() {
    // Tear down in hierarchy order so OnDisable/OnDestroy still see a whole world.
    for (auto& o : objects_) o->destroyPending_ = true;
    // A copy, because each removal takes its transform out of `roots_`.
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots) RemoveNow(r->gameObject());
    // These lists hold raw pointers into the objects, so they are emptied before the objects are
    // freed.
    for (auto& list : hookLists_) list.clear();
    components_.clear();
    objects_.clear();
    if (current_ == this) current_ = nullptr;
}

// Passing nullptr goes back to the built-in simulated audio.
void World::SetAudioBackend(AudioBackend* backend) { audio_ = backend ? backend : defaultAudio_.get(); }

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) {
        // Linked by hand rather than through `SetParent`: a new object has its default transform
        // and no hooks to notify, so copying the parent's active state is enough.
        ref.transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&ref.transform);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&ref.transform);
    }
    if (buildDepth_ > 0) {
        building_.push_back(&ref);
    } else {
        ref.live_ = true;
    }
    return ref;
}

// The object stays in memory and in the hierarchy until the sweep. The pending mark already stops
// its updates, and a second call does nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    anyDestroyPending_ = true;
    for (Transform* child : object->transform.children_) Destroy(&child->gameObject());
}

// Marks the root, since a scene load checks the flag on roots alone and destroys whole trees.
void World::DontDestroyOnLoad(GameObject& object) { object.transform.root().gameObject().persistent_ = true; }

void World::RegisterComponent(Component* c) { components_.push_back(c); }

// Awake runs once, even for a component that is itself disabled. The conditions for OnEnable are
// read after it, because Awake may disable the component or destroy its object.
void World::EnableComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    GameObject& o = *c.owner_;
    if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_ && !o.destroyPending_) {
        // Set before the hook, so a nested call from OnEnable cannot enable the component twice.
        c.enableCalled_ = true;
        if (!c.started_) startsPending_ = true;
        ListForHooks(c);
        c.OnEnable();
    }
}

void World::ListForHooks(Component& c) {
    const bool wanted[HOOK_COUNT] = {!c.noFixedUpdate_, !c.noUpdate_, !c.noLateUpdate_};
    for (int h = 0; h < HOOK_COUNT; ++h) {
        if (!wanted[h] || c.inHookList_[h]) continue;
        c.inHookList_[h] = true;
        hookLists_[h].push_back(&c);
    }
}

void World::CompactHookLists() {
    for (int h = 0; h < HOOK_COUNT; ++h) {
        std::erase_if(hookLists_[h], [h](Component* c) {
            const bool idle[HOOK_COUNT] = {c->noFixedUpdate_, c->noUpdate_, c->noLateUpdate_};
            if (!c->owner_->removed_ && c->enableCalled_ && !idle[h]) return false;
            c->inHookList_[h] = false;
            return true;
        });
    }
}

void World::DisableComponent(Component& c) {
    // Comes before the early return, so routines stop even on a component whose OnEnable has not
    // run.
    routines_.StopAllOwnedBy(&c);
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::RefreshActive(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    if (object.live_) {
        // By index: a hook may add components to this object.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (now)
                EnableComponent(c);
            else
                DisableComponent(c);
            if (object.activeInHierarchy_ != now) return;  // a hook flipped it back; that call did the rest
        }
    }
    // Over a copy: a hook may change the children. Most objects have a few, copied on the stack,
    // so that showing and hiding an object in play allocates nothing.
    constexpr size_t FEW = 8;
    const std::vector<Transform*>& list = object.transform.children_;
    if (list.size() <= FEW) {
        Transform* few[FEW];
        const size_t n = list.size();
        std::copy(list.begin(), list.end(), few);
        for (size_t i = 0; i < n; ++i) RefreshActive(few[i]->gameObject(), now);
        return;
    }
    const std::vector<Transform*> children = list;
    for (Transform* child : children) RefreshActive(child->gameObject(), now);
}

// Objects inactive at the end of a build are skipped here; their Awake waits until `RefreshActive`
// first turns them on.
void World::Activate(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyPending_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) EnableComponent(*object.components_[i]);
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // Inner builds only lower the depth, so a prefab instantiated inside a scene builder wakes
    // along with the whole scene. An unmatched call is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Emptied before any hook runs, because an Awake may start a build of its own and fill
    // `building_` again.
    built.swap(building_);
    // Everything goes live before the first Awake, so a hook that switches on another new object
    // also triggers that object's hooks.
    for (GameObject* o : built) o->live_ = true;
    for (GameObject* o : built) Activate(*o);
}

// ---------------------------------------------------------------- lookups

// Depth first by recursion, indexing the lists as they stand: a lookup (one on every level-up or
// event of play) allocates nothing, and an object added under one already visited is visited too.
void World::Walk(const std::function<void(GameObject&)>& visit) const {
    for (size_t i = 0; i < roots_.size(); ++i) WalkFrom(*roots_[i], visit);
}

void World::WalkFrom(Transform& t, const std::function<void(GameObject&)>& visit) const {
    visit(t.gameObject());
    for (size_t i = 0; i < t.children_.size(); ++i) WalkFrom(*t.children_[i], visit);
}

// The first name may match at any depth, not just among roots, and each object bearing it is tried
// until one has the rest of the path below it.
GameObject* World::FindPath(std::string_view path, bool includeInactive) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        if (found || o.name != head) return;
        if (!includeInactive && !o.activeInHierarchy()) return;
        Transform* t = o.transform.Find(rest);
        if (t && (includeInactive || t->gameObject().activeInHierarchy())) found = &t->gameObject();
    });
    return found;
}

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, includeInactive);
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        if (!found && o.name == nameOrPath && (includeInactive || o.activeInHierarchy())) found = &o;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag, bool includeInactive) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        if (!found && o.tag == tag && (includeInactive || o.activeInHierarchy())) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    Walk([&](GameObject& o) {
        if (o.tag == tag && (includeInactive || o.activeInHierarchy())) out.push_back(&o);
    });
    return out;
}

// The first enabled camera tagged "MainCamera" in hierarchy order wins; failing that, the first
// enabled camera, or nullptr if there is none.
Camera* World::MainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Walk([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        Camera* c = o.GetComponent<Camera>();
        if (!c || !c->IsEnabled()) return;
        if (!first) first = c;
        if (o.tag == "MainCamera") tagged = c;
    });
    return tagged ? tagged : first;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

// Only notes the name, and `Tick` loads it at the end of the frame. A later request in the same
// frame replaces an earlier one.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Loading now would free objects whose hooks are still on the call stack.
    if (busy_ > 0) {
        pendingScene_ = name;
        return;
    }
    DoLoadScene(name);
}

int World::AddSceneLoadedHandler(SceneLoadedHandler handler) {
    sceneLoaded_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void World::RemoveSceneLoadedHandler(int id) {
    std::erase_if(sceneLoaded_, [id](auto& h) { return h.first == id; });
}

int World::AddScreenChangedHandler(ScreenChangedHandler handler) {
    screenChanged_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void World::RemoveScreenChangedHandler(int id) {
    std::erase_if(screenChanged_, [id](auto& h) { return h.first == id; });
}

void World::NoticeScreenChange() {
    if (screen == lastScreen_) return;
    lastScreen_ = screen;
    auto handlers = screenChanged_;  // a handler may add or remove handlers
    for (auto& [id, h] : handlers) {
        const bool stillThere = std::any_of(screenChanged_.begin(), screenChanged_.end(), [id = id](auto& x) { return x.first == id; });
        if (stillThere) h();
    }
}

void World::DoLoadScene(const std::string& name) {
    current_ = this;
    ++busy_;
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots)
        if (!r->gameObject().persistent_) Destroy(&r->gameObject());
    // The old scene is gone before the new one is built, so its OnDestroy hooks precede the new
    // Awakes and lookups cannot find its objects.
    SweepDestroyed();
    activeScene_ = name;
    const SceneBuilder builder = scenes_[name];  // a copy: the builder may register scenes
    BeginBuild();
    builder(*this);
    EndBuild();
    auto handlers = sceneLoaded_;  // a handler may add or remove handlers
    for (auto& [id, h] : handlers) {
        // A handler removed by an earlier one is skipped; one added during the loop waits for the
        // next load.
        const bool stillThere = std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(), [id = id](auto& x) { return x.first == id; });
        if (stillThere) h(name);
    }
    // Laid out at once, so the new screen can be clicked and read before its first frame is drawn.
    ui_->Layout(*this);
    --busy_;
}

// ---------------------------------------------------------------- resources

void World::RegisterPrefab(const std::string& path, PrefabFactory factory) {
    for (auto& [p, f] : prefabs_)
        if (p == path) {
            // Replaced in place, so the path keeps its position in the order `ResourcesIn`
            // returns.
            f = std::move(factory);
            return;
        }
    prefabs_.emplace_back(path, std::move(factory));
}

bool World::HasPrefab(const std::string& path) const {
    return std::any_of(prefabs_.begin(), prefabs_.end(), [&](auto& p) { return p.first == path; });
}

GameObject* World::Instantiate(const std::string& path, GameObject* parent) {
    PrefabFactory factory;  // a copy: the factory may register resources
    for (auto& [p, f] : prefabs_)
        if (p == path) factory = f;
    if (!factory) {
        Log::Error("no resource at \"" + path + "\"");
        return nullptr;
    }
    // The build holds back Awake until the name and parent are set.
    BeginBuild();
    GameObject& root = factory(*this);
    const size_t slash = path.rfind('/');
    // "ui/Button" becomes "Button(Clone)".
    root.name = (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
    if (parent) root.transform.SetParent(&parent->transform, false);
    EndBuild();
    return &root;
}

// Lists direct entries only: for "ui", "ui/A" is included and "ui/x/B" is not. An empty folder
// gives the paths without a slash.
std::vector<std::string> World::ResourcesIn(const std::string& folder) const {
    std::vector<std::string> out;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (auto& [p, f] : prefabs_)
        if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 &&
            p.find('/', prefix.size()) == std::string::npos)
            out.push_back(p);
    return out;
}

// Registering a path again replaces the entry, while pointers already handed out keep the old
// sprite alive. Materials and clips work the same way.
void World::RegisterSprite(const std::string& path, SpritePtr sprite) { sprites_[path] = std::move(sprite); }
SpritePtr World::LoadSprite(const std::string& path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second;
}
void World::RegisterMaterial(const std::string& path, std::shared_ptr<Material> m) { materials_[path] = std::move(m); }
std::shared_ptr<Material> World::LoadMaterial(const std::string& path) const {
    auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : it->second;
}
void World::RegisterClip(const std::string& path, AudioClipPtr clip) { clips_[path] = std::move(clip); }
AudioClipPtr World::LoadClip(const std::string& path) const {
    auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- the frame

template <class F>
void World::ForEachLiveComponent(F&& f) {
    // By index up to the count at the start: components added meanwhile wait for the next pass,
    // and nothing is removed before the end-of-frame sweep.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->enableCalled_ && !c->owner_->destroyPending_) f(*c);
    }
}

template <World::Hook H>
void World::RunHook() {
    // By index up to the count at the start, like every pass: components enabled meanwhile wait for
    // the next pass, and entries are only dropped at the end of the frame.
    std::vector<Component*>& list = hookLists_[H];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c->enableCalled_ || c->owner_->destroyPending_) continue;
        if constexpr (H == FIXED_UPDATE) {
            if (!c->noFixedUpdate_) c->FixedUpdate();
        } else if constexpr (H == UPDATE) {
            if (!c->noUpdate_) c->Update();
        } else {
            if (!c->noLateUpdate_) c->LateUpdate();
        }
    }
}

bool World::RunStarts() {
    // Called several times a frame and every fixed step: free unless a component awaits its Start.
    if (!startsPending_) return false;
    // Lowered before the pass, so a component enabled by another's Start raises it again and gets
    // its turn at the next call.
    startsPending_ = false;
    ForEachLiveComponent([](Component& c) {
        if (c.started_) return;
        c.started_ = true;
        c.Start();
    });
    return true;
}

void World::FixedStep() {
    const float frameDelta = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    physics_->BeginStep(*this);
    RunStarts();
    RunHook<FIXED_UPDATE>();
    physics_->Step(*this);
    routines_.ResumeFixedStep(time.fixedStepCount);
    time.deltaTime = frameDelta;
    time.inFixedStep = false;
}

void World::Tick(double realDelta) {
    current_ = this;
    ++busy_;
    // 1. Clocks: a stall counts as at most maximumDeltaTime of game time.
    const double real = std::max(0.0, realDelta);
    time.unscaledDeltaTime = static_cast<float>(real);
    time.unscaledTime += real;
    time.deltaTime = static_cast<float>(std::min(real, static_cast<double>(time.maximumDeltaTime))) * time.timeScale;
    time.time += time.deltaTime;
    routines_.SetCounters(time.frameCount, time.fixedStepCount);

    // A new screen shape first: what is fitted to it moves before a touch or a step measures it.
    NoticeScreenChange();

    // 2. Input: presses and clicks on the UI.
    ui_->ProcessInput(*this);
    RunStarts();

    // 3. Fixed steps for the game time that has piled up (none at time scale 0).
    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
        FixedStep();
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
    }
    // Past the step limit the backlog is dropped, keeping only the part of a step: no spiral.
    if (steps == time.maxFixedStepsPerFrame)
        fixedAccumulator_ -= std::floor((fixedAccumulator_ + 1e-7) / time.fixedDeltaTime) * time.fixedDeltaTime;
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
    time.fixedAlpha = static_cast<float>(std::clamp(fixedAccumulator_ / time.fixedDeltaTime, 0.0, 1.0));

    // 4. Per-frame updates, then routines waiting for a frame or for seconds, then late updates.
    // What just started (a scene's first frame, a design put on screen) is laid out before its
    // first Update, so the frame that shows it first is already complete.
    if (RunStarts()) ui_->Layout(*this);
    RunHook<UPDATE>();
    routines_.ResumeFrame(time.frameCount);
    RunHook<LATE_UPDATE>();

    // 5. Layout and drawing.
    ui_->Layout(*this);
    if (drawer_) drawer_->Draw(*this);

    // 6. End of frame: routines waiting for it, deferred destroys, a pending scene load.
    routines_.ResumeEndOfFrame(time.frameCount);
    SweepDestroyed();
    CompactHookLists();
    routines_.Sweep();
    --busy_;
    if (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        DoLoadScene(next);
    }
    input.EndFrame();
    ++time.frameCount;
}

void World::SetApplicationPaused(bool paused) {
    // Makes a `LoadSceneNow` from a pause hook wait for the next tick instead of freeing
    // components during the walk.
    ++busy_;
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    --busy_;
}

// Children go first, and all of an object's components are disabled before the first OnDestroy.
// The memory stays valid until the caller erases the object.
void World::RemoveNow(GameObject& object) {
    std::vector<Transform*> children = object.transform.children_;
    for (Transform* child : children) RemoveNow(child->gameObject());
    // By index: OnDisable and OnDestroy may add components to the object on its way out.
    for (size_t i = 0; i < object.components_.size(); ++i) DisableComponent(*object.components_[i]);
    // A component that never had Awake gets no OnDestroy.
    for (size_t i = 0; i < object.components_.size(); ++i)
        if (object.components_[i]->awoken_) object.components_[i]->OnDestroy();
    // Stopped again, because OnDisable or OnDestroy may have started new routines.
    for (size_t i = 0; i < object.components_.size(); ++i) routines_.StopAllOwnedBy(object.components_[i].get());
    object.transform.DetachFromParent();
    object.destroyPending_ = true;
    object.removed_ = true;
}

void World::SweepDestroyed() {
    // OnDestroy may destroy more objects; repeat until nothing is pending (bounded by the object count).
    for (size_t round = 0; anyDestroyPending_ && round <= objects_.size() + 1; ++round) {
        // Lowered first, so a `Destroy` call from an OnDestroy hook raises it again and causes
        // another round.
        anyDestroyPending_ = false;
        std::vector<GameObject*> tops;
        for (auto& o : objects_) {
            if (!o->destroyPending_ || o->removed_) continue;
            const Transform* p = o->transform.parent();
            // Keeps only the top of each doomed subtree, since `RemoveNow` takes the descendants
            // along; listing them too would run their hooks twice.
            if (!p || !p->gameObject().destroyPending_) tops.push_back(o.get());
        }
        for (GameObject* o : tops) RemoveNow(*o);
        CompactHookLists();  // before the removed components are freed
        // Reads each component's owner, so it must come before the objects are erased.
        std::erase_if(components_, [](Component* c) { return c->owner_->removed_; });
        std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->removed_; });
    }
}

}  // namespace engine
