// The running game world: every scene object, the active scene, resources, clocks, input,
// routines and physics, and the frame loop that drives them. One World per running game.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace engine {

class AudioBackend;
class Camera;
class Physics2D;
class UiSystem;
struct Material;

using SceneBuilder = std::function<void(World&)>;
using PrefabFactory = std::function<GameObject&(World&)>;
using SceneLoadedHandler = std::function<void(const std::string& sceneName)>;
using ScreenChangedHandler = std::function<void()>;

// What a front end draws at the right moment of the frame.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Draw(World& world) = 0;
    // The next frames will show `sprite`: a drawer may start reading its pixels now.
    virtual void ShowsSoon(const SpritePtr& sprite) { (void)sprite; }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Input input;
    Screen screen;
    Random random;
    bool developmentBuild = false;

    // ---- objects ----
    // A new active root object (or a child of `parent`). Built but not awakened while a scene or
    // resource is being built; otherwise live at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Removed at the end of this frame, with its children; still found until then.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject& object);

    // Lookups walk the hierarchy in order (roots in creation order, depth first).
    // By name or by "A/B/C" path (A anywhere, then children by name); active objects only unless asked.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* c : o.GetComponents<T>()) out.push_back(c);
        });
        return out;
    }
    // Visits every object in hierarchy order.
    void Walk(const std::function<void(GameObject&)>& visit) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes ----
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Loads a scene right now (the first scene at boot). Called while a frame or a load is running,
    // it waits for the end of the frame like LoadScene: objects cannot vanish under a running frame.
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    int AddSceneLoadedHandler(SceneLoadedHandler handler);
    void RemoveSceneLoadedHandler(int id);

    // ---- the screen ----
    // Called at the start of the first frame that sees `screen` differ from the frame before (a
    // window resized, a phone turned, a new safe area), before input and physics use it.
    int AddScreenChangedHandler(ScreenChangedHandler handler);
    void RemoveScreenChangedHandler(int id);

    // ---- resources ----
    void RegisterPrefab(const std::string& path, PrefabFactory factory);
    bool HasPrefab(const std::string& path) const;
    // A new object from a resource, named after the resource's last path part plus "(Clone)";
    // nullptr (and a log line) when there is no such resource.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Every resource path directly under `folder`, in registration order.
    std::vector<std::string> ResourcesIn(const std::string& folder) const;
    void RegisterSprite(const std::string& path, SpritePtr sprite);
    SpritePtr LoadSprite(const std::string& path) const;
    void RegisterMaterial(const std::string& path, std::shared_ptr<Material> material);
    std::shared_ptr<Material> LoadMaterial(const std::string& path) const;
    void RegisterClip(const std::string& path, AudioClipPtr clip);
    AudioClipPtr LoadClip(const std::string& path) const;

    // Building: objects made between BeginBuild and the matching EndBuild wake up together at the end.
    void BeginBuild();
    void EndBuild();

    // ---- the frame ----
    // Runs one frame of `realDelta` seconds: fixed steps, updates, routines, drawing, end of frame,
    // destroys, a pending scene load.
    void Tick(double realDelta);
    void SetDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    // Tells the drawer that the next frames show `sprite` (FrameDrawer::ShowsSoon).
    void ShowsSoon(const SpritePtr& sprite) {
        if (drawer_ && sprite) drawer_->ShowsSoon(sprite);
    }
    // One fixed step exactly as Tick runs it (bodies, Start, FixedUpdate, physics, routines);
    // for benchmarks and tools that time the step on its own.
    void FixedStep();
    // The app went to the background (true) or came back (false): tells every active component.
    void SetApplicationPaused(bool paused);

    RoutineScheduler& routines() { return routines_; }
    Physics2D& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    AudioBackend& audio() { return *audio_; }
    // Replaces the audio back end (the default one only keeps time); the world does not own it.
    void SetAudioBackend(AudioBackend* backend);
    // The first active camera tagged "MainCamera", else the first active camera.
    Camera* MainCamera() const;

    // The world whose frame is running (or the last one made), for code with no object at hand.
    static World* Current() { return current_; }

private:
    void WalkFrom(Transform& t, const std::function<void(GameObject&)>& visit) const;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void RegisterComponent(Component* c);
    void Activate(GameObject& root);  // wakes objects that became active in the hierarchy
    void RefreshActive(GameObject& object, bool parentActive);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    bool RunStarts();  // true when some component started
    template <class F>
    void ForEachLiveComponent(F&& f);
    void SweepDestroyed();
    void RemoveNow(GameObject& object);
    void DoLoadScene(const std::string& name);
    GameObject* FindPath(std::string_view path, bool includeInactive) const;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // in order of addition; removed only in the end-of-frame sweep
    // Who to call each step and frame: components enabled at some point that override the hook,
    // in order of enabling. Entries that went idle are dropped at the end of the frame.
    enum Hook { FIXED_UPDATE,
                UPDATE,
                LATE_UPDATE,
                HOOK_COUNT };
    std::vector<Component*> hookLists_[HOOK_COUNT];
    template <Hook H>
    void RunHook();
    void ListForHooks(Component& c);
    void CompactHookLists();
    std::vector<GameObject*> building_;
    int buildDepth_ = 0;
    bool anyDestroyPending_ = false;
    bool startsPending_ = false;  // some enabled component has not had its Start yet

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::pair<int, SceneLoadedHandler>> sceneLoaded_;
    std::vector<std::pair<int, ScreenChangedHandler>> screenChanged_;
    Screen lastScreen_;  // the screen the last frame ran with
    void NoticeScreenChange();
    int nextHandlerId_ = 1;

    std::vector<std::pair<std::string, PrefabFactory>> prefabs_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, AudioClipPtr> clips_;

    RoutineScheduler routines_{time};
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioBackend> defaultAudio_;
    AudioBackend* audio_ = nullptr;
    FrameDrawer* drawer_ = nullptr;
    double fixedAccumulator_ = 0;
    int busy_ = 0;  // > 0 while a frame or a scene load runs

    static inline World* current_ = nullptr;
};

}  // namespace engine
