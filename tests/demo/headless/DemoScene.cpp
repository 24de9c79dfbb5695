/*
 * Builds two small scenes in code, a menu and a shop, and registers them with a world by name. The
 * free functions at the bottom of the namespace assemble objects from small helpers; the menu then
 * gets a controller that finds those objects by name, so a name changed in the builder must change
 * in the controller too. From there button clicks, touches and the back key reach the controller,
 * which writes to labels, the paddle and the pause panel. The menu and the shop lead to each other
 * through LoadScene. The ball sprite has to be registered before the menu is built.
 */
#include "tests/demo/headless/DemoScene.h"

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frontend {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// The demo's behaviour: counts clicks of "PlayButton" ("LockedButton" is never interactable), bounces the ball off the screen's sides one
// fixed step at a time, moves the paddle under the finger, shows "PausePanel" on the back key and
// writes the app's state into "StatusText".
class DemoController : public engine::Component {
public:
    // The sign is the direction of travel: positive moves right, and FixedUpdate negates it at a
    // side.
    float ballStep = 0.05f;  // world units per fixed step

    // Bound as soon as the scene is built, so a click before the first frame counts too.
    void Awake() override {
        // The labels and buttons found here are used without a null check, so they must already
        // exist under these names when Awake runs.
        score_ = world().Find("ScoreText")->GetComponent<engine::Text>();
        status_ = world().Find("StatusText")->GetComponent<engine::Text>();
        ball_ = world().Find("Ball");
        paddle_ = world().Find("Paddle");
        // The panel is already inactive by now, hence the second argument, which the button inside
        // it needs as well.
        pause_ = world().Find("PausePanel", true);
        world().Find("PlayButton")->GetComponent<engine::Button>()->AddListener([this] {
            ++plays_;
            score_->text = std::to_string(plays_);
        });
        world().Find("ShopButton")->GetComponent<engine::Button>()->AddListener([this] { world().LoadScene("DemoShop"); });
        // Never heard while it stays locked: the runner must refuse to press it.
        world().Find("LockedButton")->GetComponent<engine::Button>()->AddListener([this] { status_->text = "locked pressed"; });
        world().Find("ResumeButton", true)->GetComponent<engine::Button>()->AddListener([this] { pause_->SetActive(false); });
    }

    void FixedUpdate() override {
        engine::Camera* camera = world().MainCamera();
        if (!camera || !ball_) return;
        const float edge = camera->halfExtents().x;
        engine::Vec3 p = ball_->transform.position();
        // Tests the next position, not the present one, so the ball turns before its centre
        // crosses the side. With an edge of 2.8 and the ball at 2.78, 2.83 is too far, so the step
        // becomes -0.05 and the ball goes to 2.73. Its radius is not counted.
        if (p.x + ballStep > edge || p.x + ballStep < -edge) ballStep = -ballStep;
        p.x += ballStep;
        ball_->transform.SetPosition(p);
    }

    void Update() override {
        const engine::Input& in = world().input;
        if (in.backPressed) pause_->SetActive(!pause_->activeSelf());
        engine::Camera* camera = world().MainCamera();
        // Only a moving finger counts; one that has just touched down leaves the paddle where it
        // is.
        if (in.touchCount > 0 && in.firstTouch.phase == engine::TouchPhase::Moved && camera && paddle_) {
            engine::Vec3 p = paddle_->transform.position();
            // Just x is taken from the finger, so the paddle keeps its height.
            p.x = camera->ScreenToWorldPoint(engine::Vec3{in.firstTouch.position}).x;
            paddle_->transform.SetPosition(p);
        }
    }

    void OnApplicationPause(bool paused) override { status_->text = paused ? "paused" : "running"; }

private:
    engine::Text* score_ = nullptr;
    engine::Text* status_ = nullptr;
    GameObject* ball_ = nullptr;
    GameObject* paddle_ = nullptr;
    GameObject* pause_ = nullptr;
    // Starts at zero with each controller, in step with the "0" that BuildMenu puts in ScoreText.
    int plays_ = 0;
};

// Draws a white disc on a transparent square, four bytes to a pixel. As pixelsPerUnit equals the
// size, the sprite is one world unit wide at any resolution, and an object's scale reads directly
// as its size.
engine::SpritePtr DiscSprite(const std::string& name, int size) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = size;
    sprite->pixelsPerUnit = static_cast<float>(size);
    sprite->pixels.resize(static_cast<size_t>(size) * size * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, hence the half. For size 64 the radius is 32: the
            // corner pixel is at (-31.5, -31.5), whose squared distance 1984.5 exceeds 1024, so it
            // stays transparent.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            uint8_t* px = &sprite->pixels[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return sprite;
}

GameObject& MakeCamera(World& w) {
    GameObject& camera = w.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    camera.transform.localPosition = {0, 0, -10};
    return camera;
}

GameObject& MakeCanvas(World& w, const std::string& name) {
    GameObject& canvas = w.CreateObject(name);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    return canvas;
}

GameObject& MakeRect(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    GameObject& o = w.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
}

engine::Text& MakeLabel(World& w, GameObject& parent, const std::string& name, Vec2 at, const std::string& text) {
    auto& label = MakeRect(w, parent, name, at, {600, 100}).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = 64;
    return label;
}

// Image and Button sit on one object, with the caption as a child named after it, such as
// "PlayButtonLabel". The Button is returned so that the caller can lock it or add a listener.
engine::Button& MakeButton(World& w, GameObject& parent, const std::string& name, Vec2 at, const std::string& caption, Color color) {
    GameObject& o = MakeRect(w, parent, name, at, {400, 160});
    o.AddComponent<engine::Image>().color = color;
    auto& button = o.AddComponent<engine::Button>();
    MakeLabel(w, o, name + "Label", {0, 0}, caption).color = Color::Black();
    return button;
}

void BuildMenu(World& w) {
    MakeCamera(w);
    GameObject& canvas = MakeCanvas(w, "DemoCanvas");
    MakeButton(w, canvas, "PlayButton", {0, 0}, "Play", Color::Hex(0x3CC8FF));
    MakeButton(w, canvas, "ShopButton", {0, -240}, "Shop", Color::Hex(0xFFC83C));
    MakeButton(w, canvas, "LockedButton", {0, -480}, "Locked", Color::Hex(0x808080)).interactable = false;
    MakeLabel(w, canvas, "ScoreText", {0, 600}, "0").gameObject().tag = "score";
    MakeLabel(w, canvas, "StatusText", {0, 450}, "running");
    auto& bar = MakeRect(w, canvas, "LevelBar", {0, 300}, {600, 40}).AddComponent<engine::Image>();
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    bar.color = Color(0.2f, 0.9f, 0.4f, 1);
    GameObject& pause = MakeRect(w, canvas, "PausePanel", {0, 0}, {800, 800});
    pause.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.8f);
    MakeButton(w, pause, "ResumeButton", {0, 0}, "Resume", Color::White());
    // Hidden only after its button has been added, so the whole panel is ready when the back key
    // shows it.
    pause.SetActive(false);

    GameObject& ball = w.CreateObject("Ball");
    ball.tag = "ball";
    auto& drawer = ball.AddComponent<engine::SpriteRenderer>();
    drawer.sprite = w.LoadSprite("Demo/ball");
    drawer.color = Color::Hex(0xFF5A5A);
    ball.transform.localScale = {0.5f, 0.5f, 1};
    GameObject& paddle = w.CreateObject("Paddle");
    paddle.tag = "paddle";
    paddle.AddComponent<engine::SpriteRenderer>().sprite = w.LoadSprite("Demo/ball");
    paddle.transform.localPosition = {0, -4, 0};
    paddle.transform.localScale = {1.5f, 0.25f, 1};

    // Stays last, because the controller looks up the objects made above.
    w.CreateObject("DemoController").AddComponent<DemoController>();
}

void BuildShop(World& w) {
    MakeCamera(w);
    GameObject& canvas = MakeCanvas(w, "ShopCanvas");
    MakeLabel(w, canvas, "ShopTitle", {0, 600}, "Shop");
    // The listener holds a reference to the world itself, so the world must outlive this button.
    MakeButton(w, canvas, "BackButton", {0, -600}, "Back", Color::White())
        .AddListener([&w] { w.LoadScene("DemoScene"); });
}

}  // namespace

void RegisterDemoScenes(World& world) {
    world.RegisterSprite("Demo/ball", DiscSprite("demo_ball", 64));
    world.RegisterScene("DemoScene", BuildMenu);
    world.RegisterScene("DemoShop", BuildShop);
}

void BootDemo(World& world) {
    RegisterDemoScenes(world);
    world.LoadSceneNow("DemoScene");
}

}  // namespace frontend
