// A small game world for the arena's tests: a camera, the central object with the managers the
// arena talks to, the game scene's labels and canvases, and the real arena (walls, corners,
// outlines, ball), bound and started by the real game flow.
#pragma once
#include <cmath>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/services/Services.h"
#include "game/shop/BackgroundManager.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/ArenaBuilder.h"

namespace play_test {

// The player's store, counting the writes of each key.
class CountingStore : public platform::SettingsStore {
public:
    // Reads go straight to the inner store and are not counted.
    int32_t GetInt(const std::string& k, int32_t d) const override { return inner.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return inner.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner.GetString(k, d); }
    void SetInt(const std::string& k, int32_t v) override {
        // Each call counts, even one that stores the value already there; a key seen for the first
        // time starts from 0.
        ++writes[k];
        inner.SetInt(k, v);
    }
    void SetFloat(const std::string& k, float v) override {
        ++writes[k];
        inner.SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        ++writes[k];
        inner.SetString(k, v);
    }
    bool HasKey(const std::string& k) const override { return inner.HasKey(k); }
    // Deleting a key leaves its count in `writes` as it was, and is not counted as a write.
    void DeleteKey(const std::string& k) override { inner.DeleteKey(k); }
    void DeleteAll() override { inner.DeleteAll(); }
    // Transactions are only counted here and not passed on, so a value set inside one is in the
    // inner store at once and can be read back before the commit.
    void BeginTransaction() override { ++depth; }
    void CommitTransaction() override {
        // Only the commit that brings the depth back to 0 counts: begin, begin, commit, commit
        // takes the depth through 1, 2, 1, 0 and adds one to `commits`. Each commit needs its own
        // begin before it.
        if (--depth == 0) ++commits;
    }
    const std::string& SaveProblem() const override { return inner.SaveProblem(); }

    // Set calls by key. PlayWorld's constructor writes `playedBefore` and `gameCount_skip` through
    // this store, so a test that counts those keys should compare with the number it started from.
    std::map<std::string, int> writes;
    int depth = 0;    // transactions open
    int commits = 0;  // outermost transactions ended

private:
    platform::MemorySettingsStore inner;
};

inline engine::GameObject& Label(engine::World& w, engine::GameObject& parent, const char* name, const char* tag) {
    engine::GameObject& o = w.CreateObject(name, &parent);
    o.tag = tag;
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Text>();
    return o;
}

inline engine::GameObject& Canvas(engine::World& w, const char* name, const char* tag) {
    engine::GameObject& o = w.CreateObject(name);
    o.tag = tag;
    o.AddComponent<engine::Canvas>();
    o.AddComponent<engine::RectTransform>();
    return o;
}

// Shared by all three scenes that PlayWorld registers.
inline void BuildCamera(engine::World& w) {
    engine::GameObject& cam = w.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
}

// Builds the scene in dependency order: the camera, the central object with its managers, the
// canvases with their labels, and the arena last, when all the others exist.
inline void BuildGameScene(engine::World& w) {
    BuildCamera(w);
    engine::GameObject& central = w.CreateObject("GameManager");
    central.tag = "gameManager";
    central.AddComponent<game::GameBarManager>();
    central.AddComponent<game::SceneManager>();
    central.AddComponent<game::GameBonusManager>();
    central.AddComponent<game::PlayerPrefsManager>();
    central.AddComponent<game::GameEventManager>();
    central.AddComponent<game::ScoreManager>();
    central.AddComponent<game::BackgroundManager>();
    central.AddComponent<game::Tutorial>();
    central.AddComponent<game::StatisticsManager>();
    central.AddComponent<game::BarDragScript>();
    central.AddComponent<game::AnimatedTextPlayer>();
    auto& sprites = central.AddComponent<game::SpriteManager>();
    // A sprite with nothing but a name set; the four different names let a test tell which outline
    // is in use.
    const auto named = [](const char* name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    };
    sprites.outline = named("outline");
    sprites.outline_top = named("outline_gap_top");
    sprites.outline_bottom = named("outline_gap_bottom");
    sprites.outline_both = named("outline_gap_both");
    // Added after the other managers, so they are already on the object, and the outlines already
    // set, when this one arrives.
    central.AddComponent<game::GameManager>();

    engine::GameObject& gameCanvas = Canvas(w, "GameCanvas", "gameCanvas");
    Label(w, gameCanvas, "Score", "score");
    Label(w, gameCanvas, "Level", "level");
    engine::GameObject& menu = Canvas(w, "MainMenuCanvas", "uiCanvas");
    Label(w, menu, "HighScore", "highscore");
    engine::GameObject& end = Canvas(w, "GameOverCanvas", "endCanvas");
    Label(w, end, "CoinsGained", "coinsGained");
    scenes::BuildArena(w);
}

// The game world, booted into its game scene on the main menu, 540 x 960 pixels.
class PlayWorld {
public:
    // The services are global, so they are emptied of what an earlier test left and given this
    // world's store before any scene is loaded. Screen size, random seed, prefabs and scenes are
    // also set first, because loading the scene and the first frame may use them. Keep only one
    // PlayWorld alive at a time: a second would replace the first one's store.
    explicit PlayWorld(int width = 540, int height = 960, uint64_t seed = 1) {
        game::Services::Get() = {};
        game::Services::Get().store = &store;
        store.SetInt("playedBefore", 1);
        store.SetInt("gameCount_skip", 0);  // past the beginner games
        world.screen.width = width;
        world.screen.height = height;
        world.random.Seed(seed);
        world.RegisterPrefab("UI/MessageText", [](engine::World& w) -> engine::GameObject& {
            engine::GameObject& o = w.CreateObject("MessageText");
            o.AddComponent<engine::RectTransform>();
            o.AddComponent<engine::Text>();
            return o;
        });
        scenes::RegisterArenaResources(world);
        world.RegisterScene("GameScene", BuildGameScene);
        world.RegisterScene("ShopScene", BuildCamera);
        // The arena without the central object or its managers.
        world.RegisterScene("ShopSceneBackground", [](engine::World& w) {
            BuildCamera(w);
            scenes::BuildArena(w);
        });
        world.LoadSceneNow("GameScene");
        // One frame, so that a test starts with a scene that has already run.
        Step();
    }
    // Runs before the members are destroyed, so the services no longer point at `store` when it
    // goes.
    ~PlayWorld() { game::Services::Get() = {}; }

    // The accessors here follow pointers without checking them, so they need the game scene's
    // GameManager to be alive. `bar` also needs a tag that the bar manager knows.
    game::GameManager& gm() const { return *game::Controller(); }
    game::GameBarManager& bars() const { return *gm().gameBarManager; }
    game::ScoreManager& score() const { return *gm().scoreManager; }
    game::BallScript& ball() const { return *gm().ballObject->GetComponent<game::BallScript>(); }
    game::GameBar& bar(const char* tag) const { return *bars().GetGameBar(tag); }
    engine::Rect safe() const { return game::BarScaler::SafeArea(world); }

    // One frame of one fixed step.
    void Step(int n = 1) {
        // The step length is read again for each frame, so a change made during one frame applies
        // to the next.
        for (int i = 0; i < n; ++i) world.Tick(world.time.fixedDeltaTime);
    }
    // Starts a game and holds the ball, so a test decides what it does.
    void StartGame(bool holdBall = true) {
        gm().StartGame();
        // Held after the start, so that any speed or velocity the start gave the ball is
        // overwritten. No frame runs here; the test calls Step itself.
        if (holdBall) HoldBall();
    }
    void HoldBall() {
        // The ball keeps its speed apart from its velocity, so both are cleared.
        ball().speed = 0;
        ball().velocity = {};
    }
    // Puts the ball somewhere with a velocity, for its next step.
    void Aim(engine::Vec2 at, engine::Vec2 velocity) {
        ball().rigidbody->Teleport(at);
        ball().velocity = velocity;
        // Keeps the speed in line with the velocity: (3, 4) gives 5. Nothing moves on from `at`
        // until the next Step.
        ball().speed = velocity.Length();
    }

    // Declared before `world` and so destroyed after it: the store outlives the objects that were
    // using it.
    CountingStore store;
    engine::World world;
};

}  // namespace play_test
