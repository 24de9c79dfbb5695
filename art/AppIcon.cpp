#include "art/AppIcon.h"

#include "art/Bitmap.h"
#include "art/Sdf.h"

namespace art {

engine::SpritePtr DrawAppIcon(int size) {
    using engine::Color;
    using engine::Vec2;
    Bitmap icon(size, size);
    icon.CentreView(size / 2.0f);  // shape space from -1 to 1
    icon.Fill([](Vec2 p) { return Sdf::Box(p, {0.96f, 0.96f}, 0.22f); }, Color::Hex(0x0B1026));
    const Color wall = Color::Hex(0x3CC8FF);
    // Four walls already shortened by a few hits, slid off the middle as a drag leaves them.
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.12f, 0.70f}, {0.42f, 0.055f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.12f, -0.70f}, {0.42f, 0.055f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{-0.70f, -0.10f}, {0.055f, 0.36f}, 0.05f); }, wall, 2);
    icon.Fill([](Vec2 p) { return Sdf::Box(p - Vec2{0.70f, -0.10f}, {0.055f, 0.36f}, 0.05f); }, wall, 2);
    const Vec2 ball{0.18f, 0.16f};
    icon.Glow([ball](Vec2 p) { return Sdf::Circle(p - ball, 0.17f); }, Color::Hex(0xFF5A5A, 0.6f), 0.07f);
    icon.Fill([ball](Vec2 p) { return Sdf::Circle(p - ball, 0.17f); }, Color::Hex(0xFF5A5A), 2);
    return icon.ToSprite(1);
}

}  // namespace art
