// Small value types for 2D play: vectors, colours, rectangles and the numeric helpers the game leans on.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float PI = 3.14159265358979323846f;
// The standard sine and cosine take radians while angles here are in degrees, so FromAngle
// multiplies by this: 90 becomes about 1.571.
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both floats; for computed values that may differ by rounding, see
    // mathf::Approximately.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where only an order matters: compare it with a squared radius, as (3,
    // 4) gives 25 against 5 * 5.
    float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-12 or less gives zero, which avoids dividing by almost nothing;
    // callers must expect a result that is not of unit length. (3, 4) gives (0.6, 0.8).
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, unlike in mathf::Lerp: 1.5 goes past b by half the distance from a to b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Unit vector at `degrees` counter-clockwise from +x.
    static Vec2 FromAngle(float degrees) { return {std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD)}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is wanted, with z at 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    // Opaque white by default, the neutral value of operator*: multiplying by it changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // From 0xRRGGBB (sRGB bytes).
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each byte is shifted down, masked and divided by 255, so 0xFF8000 gives (1, 0.502, 0).
        // Bits above the lowest 24 are ignored; alpha comes only from the second argument.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    // Alpha is blended like the other channels and t is not clamped. Fading to Clear() therefore
    // darkens as well: White to Clear at 0.5 is (0.5, 0.5, 0.5, 0.5). Use WithAlpha to fade
    // without a change of hue.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    // A negative width or height makes this false for every point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {
// The upper bound is applied last, so it wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Held between a and b: from 10 to 20 at 1.5 this gives 20, where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Returns the target itself once the step covers what is left, so it lands exactly and does not
// swing around it: from 0 to 10 by 3 goes 3, 6, 9, 10. A negative maxDelta moves away from the
// target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance grows with the larger magnitude, about 0.001 at 1000. The tiny floor keeps it
// above zero, without which the strict comparison would call 0 and 0 different.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
// Nearest integer with halves to even, the rounding the game's payouts use. Values beyond the int
// range are held at its ends (a plain conversion would be undefined there); NaN gives 0.
inline int RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    // Rounds by the current floating-point mode, which is halves to even unless changed: 2.5 gives
    // 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    if (r >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus
    // sign before it.
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}
// floor, not truncation, brings negative values into range as well: -30 over 360 gives -30 + 360 =
// 330. A length of 0 gives NaN.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
// Signed smallest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // Wrapped into one turn first, then anything over half a turn goes the other way round: 350 to
    // 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace mathf

}  // namespace engine
