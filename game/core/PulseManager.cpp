/*
 * Runs timed waits as coroutines on this component. Countdown and the two Pulse overloads each
 * make a Task, put the handles of the coroutines they start into it and return it. In an offer one
 * coroutine only moves the picture, while the other measures the time, runs the action and then
 * calls Finish. The layer and the label in Task::text are shared by the waits.
 */
#include "game/core/PulseManager.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/Task.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr int PULSE_HALF_FRAMES = 50;  // frames of one half of a pulse
// Fifty of these steps take the alpha from 1 down to 0.5 and fifty more bring it back, so the
// depth of a pulse depends on both constants.
constexpr float PULSE_ALPHA_STEP = 0.01f;

}  // namespace

void PulseManager::Init() {
    // The searches include inactive objects because the layer is hidden between countdowns.
    if (!Task::text) {
        countdownCanvas = world().Find(names::CountdownCanvas, true);
        engine::GameObject* label = world().Find(names::Countdown, true);
        Task::text = label ? label->GetComponent<engine::Text>() : nullptr;
    }
    HideCountdownCanvas();
}

void PulseManager::HideCountdownCanvas() { Ui::SetShown(countdownCanvas.get(), false); }

// The end of every countdown: all countdowns share one layer and one label, the first to end hides them.
void PulseManager::Finish() {
    HideCountdownCanvas();
    if (engine::Text* label = Task::text.get()) label->gameObject().SetActive(false);
}

// The coroutine holds its own shared pointer to the task, so the count can go on writing to it
// after the caller drops the returned one.
std::shared_ptr<Task> PulseManager::Countdown(int duration, engine::Ref<engine::Text> label, Action action) {
    auto task = std::make_shared<Task>(this);
    task->countdown = duration;
    task->routines.push_back(StartCoroutine(NumericCountdown(task, label, duration, std::move(action))));
    return task;
}

std::shared_ptr<Task> PulseManager::Pulse(engine::Ref<engine::Image> pulseImage, engine::Ref<engine::Image> countdownImage,
                                          int duration, Action action) {
    auto task = std::make_shared<Task>(this);
    task->countdown = duration;
    task->routines.push_back(StartCoroutine(PulseImage(pulseImage, duration)));
    task->routines.push_back(StartCoroutine(EmptyingCountdown(task, countdownImage, duration, std::move(action))));
    return task;
}

std::shared_ptr<Task> PulseManager::Pulse(engine::Ref<engine::Image> image, engine::Ref<engine::Text> label, int duration,
                                          Action action) {
    auto task = std::make_shared<Task>(this);
    task->countdown = duration;
    task->routines.push_back(StartCoroutine(PulseImage(image, duration)));
    task->routines.push_back(StartCoroutine(NumericCountdown(task, label, duration, std::move(action))));
    return task;
}

// With a duration of 3 the label reads 3, 2, 1 for a second each, with a sound for each number,
// and the action runs after the third second. The task's countdown is lowered before the wait, so
// it is one less than the number on show. A duration of 0 or less runs the action without a sound
// or a wait.
engine::Routine PulseManager::NumericCountdown(std::shared_ptr<Task> task, engine::Ref<engine::Text> label, int duration,
                                               Action action) {
    if (!label) label = Task::text;
    auto show = [&label](int n) { Ui::SetText(label, std::to_string(n)); };
    Ui::SetShown(countdownCanvas.get(), true);
    if (engine::Text* l = label.get()) l->gameObject().SetActive(true);
    task->countdown = duration;
    show(task->countdown);
    SoundManager* sound = Manager<SoundManager>();
    while (task->countdown > 0) {
        if (sound) sound->PlayCountdownSound();
        show(task->countdown);
        task->countdown -= 1;
        co_await engine::WaitForSeconds(1);
    }
    if (action) action();
    Finish();
}

// Keeps time in its own counter and leaves the task's countdown alone. If the picture is destroyed
// midway the count goes on and the action still runs.
engine::Routine PulseManager::EmptyingCountdown(std::shared_ptr<Task> /*task*/, engine::Ref<engine::Image> countdownImage,
                                                int duration, Action action) {
    if (engine::Image* image = countdownImage.get()) image->gameObject().SetActive(true);
    float counter = 0;
    while (counter < duration) {
        const engine::Time& clock = world().time;
        // The offer runs out on real time while the game clock stands still.
        counter += clock.timeScale == 0 ? clock.unscaledDeltaTime : clock.deltaTime;
        // Two seconds into a duration of 5 leave the picture 0.6 full. The last frame can step
        // past the duration, and the clamp then holds the fill at 0.
        if (engine::Image* image = countdownImage.get())
            image->fillAmount = std::clamp(1.0f - counter / static_cast<float>(duration), 0.0f, 1.0f);
        co_await engine::WaitForNextFrame();
    }
    if (action) action();
    Finish();
}

engine::Routine PulseManager::PulseImage(engine::Ref<engine::Image> image, int duration) {
    if (engine::Image* img = image.get()) {
        img->gameObject().SetActive(true);
        img->color.a = 1;
    }
    float passed = 0;
    // The deadline is looked at only between whole pulses; the countdown beside decides the action.
    while (passed < duration && image) {
        for (float direction : {-1.0f, 1.0f}) {
            for (int i = 0; i < PULSE_HALF_FRAMES; ++i) {
                engine::Image* img = image.get();
                if (!img) co_return;
                img->color.a += direction * PULSE_ALPHA_STEP;
                passed += world().time.deltaTime;
                co_await engine::WaitForEndOfFrame();
            }
        }
    }
    // The float steps may not add up to exactly 1, so full opacity is set outright.
    if (engine::Image* img = image.get()) img->color.a = 1;
}

}  // namespace game
