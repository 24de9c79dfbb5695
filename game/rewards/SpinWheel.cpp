#include "game/rewards/SpinWheel.h"

#include <cmath>

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/rewards/WheelManager.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

float Wrap(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

float SpinWheel::SectorAngle(int32_t index) {
    static constexpr float ANGLES[] = {45, 90, 135, 180, 0};
    return index >= 0 && index <= 4 ? ANGLES[index] : 0;
}

int32_t SpinWheel::SectorDiamonds(int32_t index) {
    static constexpr int32_t DIAMONDS[] = {50, 75, 100, 250, 500};
    return index >= 0 && index <= 4 ? DIAMONDS[index] : 0;
}

int32_t SpinWheel::SectorOfDraw(int draw) {
    if (draw <= 60) return 0;
    if (draw <= 85) return 1;
    if (draw <= 95) return 2;
    return 3;
}

int SpinWheel::FakeClicks(float duration) {
    // Adding 0.1 up in single precision drifts below the true sum and gives one click too many.
    return duration > 0 ? static_cast<int>(std::ceil(duration * 10 - 1e-3f)) : 0;
}

float SpinWheel::Angle() const { return Wrap(transform().localRotation); }
void SpinWheel::SetAngle(float degrees) { transform().localRotation = Wrap(degrees); }

void SpinWheel::RotateBack() { SetAngle(startRot); }

float SpinWheel::GetTargetAngle() const { return Wrap(SectorAngle(endIndex) + startRot); }
int32_t SpinWheel::GetDiamonds() const { return SectorDiamonds(endIndex); }

void SpinWheel::StopSpin() {
    StopAllCoroutines();
    fast = false;
    speed = 0;
}

engine::Routine SpinWheel::SpinFast(float duration) {
    // Every spin starts from the same angle, so the sector under the pointer is the one drawn.
    if (startRotSet) RotateBack();
    startRot = Angle();
    startRotSet = true;
    StartCoroutine(FakeSound(duration));
    fast = true;
    speed = 20;
    for (float timer = 0; timer <= duration; timer += world().time.deltaTime) {
        SetAngle(Angle() + speed);
        co_await engine::WaitForNextFrame();
    }
    fast = false;
    StartCoroutine(SlowDown(3));
}

engine::Routine SpinWheel::FakeSound(float duration) {
    const int clicks = FakeClicks(duration);
    for (int i = 0; i < clicks; ++i) {
        Sound().PlayWheelHit();
        co_await engine::WaitForSeconds(0.075f);
    }
}

engine::Routine SpinWheel::SlowDown(float duration) {
    startSpeed = speed;
    for (float t = 0; t <= 1;) {
        speed = (curve ? curve(t) : 0) * startSpeed;
        t += world().time.deltaTime / duration;
        SetAngle(Angle() + speed);
        co_await engine::WaitForNextFrame();
    }
    StartCoroutine(StopAtEndIndex());
}

engine::Routine SpinWheel::StopAtEndIndex() {
    const float target = GetTargetAngle();
    // Creep a degree a frame until the target is at most 10 degrees ahead. Compared around the
    // circle, so it ends within one turn whatever the start angle.
    while (Wrap(target - Angle()) > 10) {
        SetAngle(Angle() + 1);
        co_await engine::WaitForNextFrame();
    }
    // Settle: ease the rest of the way in about a tenth of a second.
    for (float t = 0; t <= 1; t += world().time.deltaTime / 0.1f) {
        float rest = Wrap(target - Angle());
        if (rest > 180) rest -= 360;  // a hair past the target: back, not once round
        SetAngle(Angle() + rest * t);
        co_await engine::WaitForNextFrame();
    }
    SetAngle(target);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* wheel = Manager<WheelManager>()) wheel->Done();
}

}  // namespace game
