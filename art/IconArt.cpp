/*
 * Draws the interface icons and a few related sprites as white shapes on clear pictures. Most come
 * from a table pairing a sprite name with a signed distance function, negative inside the shape,
 * in a space centred on the picture with y up. AddRecipes wraps each row in a deferred call to
 * Solid, while the spinner and the arena pictures have their own painters because they mix several
 * alphas. Shapes are built by joining and cutting simpler ones, and taking a number off a distance
 * grows the shape by that much. The functions here keep no state but constant point lists.
 */
#include "art/IconArt.h"

#include <cmath>

#include "art/Bitmap.h"
#include "art/Glyphs.h"
#include "art/Sdf.h"

namespace art {

namespace {

using S = Sdf;
using Dist = std::function<float(Vec2)>;

const Color WHITE = Color::White();

// Passing SIZE as the pixels per unit makes the finished sprite exactly one world unit wide,
// whatever UNIT_PIXELS is. That second scale only sets how large the shape is drawn within the
// picture.
engine::SpritePtr Solid(const Dist& shape, int supersample = 1) {
    Bitmap bmp(IconArt::SIZE, IconArt::SIZE);
    bmp.CentreView(IconArt::UNIT_PIXELS);
    bmp.Fill(shape, WHITE, supersample);
    return bmp.ToSprite(IconArt::SIZE);
}

// ---- shapes reused by several icons ----

float Speaker(Vec2 p) {
    // The point list is static because the function runs for every sample of every pixel; it is
    // built on the first call and only read afterwards. The other polygons here do the same.
    static const std::vector<Vec2> body = {{-0.8f, -0.22f}, {-0.47f, -0.22f}, {-0.1f, -0.56f}, {-0.1f, 0.56f}, {-0.47f, 0.22f}, {-0.8f, 0.22f}};
    // Taking 0.06 off the distance pushes the outline out by that much and rounds its corners, so
    // the points are placed slightly inside the wanted edge.
    return S::Polygon(p, body) - 0.06f;
}

float Bell(Vec2 p) {
    static const std::vector<Vec2> flare = {{-0.46f, 0.2f}, {0.46f, 0.2f}, {0.68f, -0.44f}, {-0.68f, -0.44f}};
    float dome = S::Circle(p - Vec2{0, 0.2f}, 0.46f);
    // The flare's top edge is as wide as the dome, 0.46 either side of the middle at the same
    // height of 0.2, so the smooth union has no step to hide.
    float body = S::SmoothUnion(dome, S::Polygon(p, flare), 0.12f);
    float lip = S::Box(p - Vec2{0, -0.5f}, {0.8f, 0.08f}, 0.08f);
    float clapper = S::Circle(p - Vec2{0, -0.76f}, 0.14f);
    float knob = S::Circle(p - Vec2{0, 0.74f}, 0.1f);
    return S::Union(S::Union(S::SmoothUnion(body, lip, 0.06f), clapper), knob);
}

// A thick arrow pointing along +x on the line y = `y`.
float ArrowRight(Vec2 p, float y, float left, float right, float width) {
    // The shaft stops 0.6 r short of the tip so that its round end stays within the head. With
    // width 0.26, r is 0.13: the shaft's cap reaches 0.052 past `right`, while the head's strokes
    // reach 0.13 past it. Callers must leave room for that overhang.
    float r = width * 0.5f, head = 0.34f;
    float shaft = S::Segment(p, {left, y}, {right - r * 0.6f, y}, r);
    float up = S::Segment(p, {right, y}, {right - head, y + head}, r);
    float down = S::Segment(p, {right, y}, {right - head, y - head}, r);
    return S::Union(shaft, S::Union(up, down));
}

float Trophy(Vec2 p) {
    // The circle gives the round bottom and the box the straight walls above it. The circle would
    // rise to 0.86, so it is cut at 0.8, which is also the top of the box, to leave a flat rim.
    float bowl = S::Union(S::Intersect(S::Circle(p - Vec2{0, 0.3f}, 0.56f), p.y - 0.8f),
                          S::Box(p - Vec2{0, 0.56f}, {0.56f, 0.24f}));
    // Each handle is a half circle centred on the cup's wall at x = -0.56 or 0.56, so only the
    // outward half is drawn and its ends meet the wall.
    float handles = S::Union(S::Arc(p - Vec2{-0.56f, 0.46f}, 0.22f, 0.1f, 90, 270),
                             S::Arc(p - Vec2{0.56f, 0.46f}, 0.22f, 0.1f, -90, 90));
    float stem = S::Box(p - Vec2{0, -0.4f}, {0.09f, 0.22f});
    float base = S::Union(S::Box(p - Vec2{0, -0.62f}, {0.26f, 0.07f}, 0.02f),
                          S::Box(p - Vec2{0, -0.78f}, {0.42f, 0.08f}, 0.03f));
    return S::Union(S::Union(S::SmoothUnion(bowl, stem, 0.1f), handles), base);
}

float Gem(Vec2 p) {
    static const std::vector<Vec2> outline = {
        {-0.86f, 0.26f}, {-0.46f, 0.68f}, {0.46f, 0.68f}, {0.86f, 0.26f}, {0, -0.8f}};
    float gem = S::Polygon(p, outline) - 0.03f;
    // The facet lines are cut out of the gem as clear gaps, since a one-colour icon cannot show
    // them as darker lines. The first runs from -1 to 1, past the outline at 0.89, so that it
    // splits the gem right to its edges.
    float cuts = S::Segment(p, {-1, 0.26f}, {1, 0.26f}, 0.035f);
    cuts = S::Union(cuts, S::Segment(p, {-0.3f, 0.26f}, {0, -0.78f}, 0.035f));
    cuts = S::Union(cuts, S::Segment(p, {0.3f, 0.26f}, {0, -0.78f}, 0.035f));
    cuts = S::Union(cuts, S::Segment(p, {-0.16f, 0.7f}, {-0.3f, 0.26f}, 0.035f));
    cuts = S::Union(cuts, S::Segment(p, {0.16f, 0.7f}, {0.3f, 0.26f}, 0.035f));
    return S::Subtract(gem, cuts);
}

float Snail(Vec2 p) {
    float foot = S::Segment(p, {-0.82f, -0.52f}, {0.74f, -0.52f}, 0.13f);
    float neck = S::Segment(p, {-0.7f, -0.52f}, {-0.66f, 0.0f}, 0.15f);
    float horns = S::Union(S::Segment(p, {-0.7f, 0.0f}, {-0.86f, 0.4f}, 0.04f),
                           S::Segment(p, {-0.64f, 0.0f}, {-0.5f, 0.42f}, 0.04f));
    horns = S::Union(horns, S::Union(S::Circle(p - Vec2{-0.86f, 0.42f}, 0.075f), S::Circle(p - Vec2{-0.5f, 0.44f}, 0.075f)));
    float body = S::Union(S::Union(foot, neck), horns);
    Vec2 q = p - Vec2{0.14f, 0.08f};
    float shell = S::Circle(q, 0.54f);
    // The spiral groove: points whose radius is a whole number of turns along the spiral.
    float spacing = 0.17f;
    // The angle as a fraction of a turn, from -0.5 to 0.5. It jumps by a whole turn across the
    // negative x axis, but the groove uses only the distance to the nearest whole number, so no
    // seam shows there.
    float turn = std::atan2(q.y, q.x) / (2.0f * engine::PI);
    // At angle 0 the groove's centre lies at radii 0, 0.17, 0.34 and so on; half a turn round,
    // where `turn` is 0.5, it lies at 0.085 and 0.255. The radius grows by one spacing per turn.
    float t = q.Length() / spacing - turn;
    // Multiplying by the spacing turns the fraction back into shape units, and 0.032 is half the
    // groove's width. The distance is measured along the radius, not square to the spiral, so it
    // is only approximate; the snail's table rows ask for supersampling.
    float groove = std::fabs(t - std::round(t)) * spacing - 0.032f;
    // The groove ends at radius 0.42, leaving a solid rim out to the shell's edge at 0.54.
    groove = S::Intersect(groove, q.Length() - 0.42f);
    shell = S::Subtract(shell, groove);
    // A thin gap keeps the shell apart from the foot.
    shell = S::Subtract(shell, body - 0.06f);
    // The body goes back in at its true size. The shell was cut with a copy grown by 0.06, so that
    // margin stays clear between the two.
    return S::Union(shell, body);
}

float Swap(Vec2 p) {
    // Negating the point turns the picture by half a turn, so the second arrow lies at y = -0.34
    // and points left.
    return S::Union(ArrowRight(p, 0.34f, -0.72f, 0.72f, 0.18f), ArrowRight(-p, 0.34f, -0.72f, 0.72f, 0.18f));
}

float FastBall(Vec2 p) {
    float ball = S::Circle(p - Vec2{0.38f, 0}, 0.44f);
    float lines = S::Segment(p, {-0.72f, 0.3f}, {-0.1f, 0.3f}, 0.075f);
    lines = S::Union(lines, S::Segment(p, {-0.88f, 0}, {-0.16f, 0}, 0.075f));
    lines = S::Union(lines, S::Segment(p, {-0.72f, -0.3f}, {-0.1f, -0.3f}, 0.075f));
    // The streaks are trimmed by a circle 0.12 larger than the ball, which leaves an even gap
    // along the ball's curve. Without it the streaks would run up close to the ball at uneven
    // distances.
    return S::Union(ball, S::Subtract(lines, S::Circle(p - Vec2{0.38f, 0}, 0.56f)));
}

float Eye(Vec2 p) {
    // The overlap of two large circles forms the almond. Its half height is 1.12 - 0.62 = 0.5, and
    // its corners lie where the circles cross, about 0.93 either side of the middle.
    float almond = S::Intersect(S::Circle(p - Vec2{0, -0.62f}, 1.12f), S::Circle(p - Vec2{0, 0.62f}, 1.12f));
    float pupil = S::Subtract(S::Circle(p, 0.33f), S::Circle(p - Vec2{0.12f, 0.12f}, 0.1f));
    return S::Union(S::Stroke(almond, 0.14f), pupil);
}

// Wedges of the prize wheel: every other 45 degree sector, filled.
float WheelWedges(Vec2 p, float radius) {
    float r = p.Length();
    // Adding a full turn moves the angle to 180..540, so the sector number below is never negative
    // and its remainder is 0 or 1. A full turn is eight sectors, so odd and even stay as they
    // were: -10 degrees becomes 350, sector 7, and 10 becomes 370, sector 8.
    float angle = std::atan2(p.y, p.x) * engine::RAD_TO_DEG + 360.0f;
    float inSector = engine::mathf::Repeat(angle, 45.0f);
    bool filled = static_cast<int>(std::floor(angle / 45.0f)) % 2 == 0;
    // The angle to the nearer of the sector's two borders, at most 22.5 degrees. A point 40
    // degrees into its sector is 5 degrees from the next one.
    float toEdge = std::min(inSector, 45.0f - inSector) * engine::DEG_TO_RAD;
    float side = r * std::sin(toEdge) - 0.025f;
    return S::Intersect(r - radius, filled ? -side : side);
}

// The arena in miniature: four walls around a ball, the walls in `lit` drawn bright.
engine::SpritePtr Arena(bool top, bool bottom, bool left, bool right) {
    Bitmap bmp(IconArt::SIZE, IconArt::SIZE);
    bmp.CentreView(IconArt::UNIT_PIXELS);
    const Color dim = WHITE.WithAlpha(0.3f);
    // Each wall is a separate fill because lit and dim walls differ in alpha, and one Fill call
    // paints a single colour.
    auto wall = [&](Vec2 centre, Vec2 half, bool lit) {
        bmp.Fill([=](Vec2 p) { return S::Box(p - centre, half, 0.06f); }, lit ? WHITE : dim);
    };
    wall({0, 0.8f}, {0.6f, 0.11f}, top);
    wall({0, -0.8f}, {0.6f, 0.11f}, bottom);
    wall({-0.8f, 0}, {0.11f, 0.6f}, left);
    wall({0.8f, 0}, {0.11f, 0.6f}, right);
    bmp.Fill([](Vec2 p) { return S::Circle(p - Vec2{0.1f, 0.08f}, 0.17f); }, WHITE);
    return bmp.ToSprite(IconArt::SIZE);
}

engine::SpritePtr Spinner() {
    Bitmap bmp(IconArt::SIZE, IconArt::SIZE);
    bmp.CentreView(IconArt::UNIT_PIXELS);
    // The arc runs from the top anticlockwise to 380 degrees, which leaves a 70 degree gap between
    // 20 and 90.
    const float from = 90.0f, span = 290.0f;
    // The arc fades in from its tail so it reads as spinning.
    bmp.FillShaded([&](Vec2 p) { return S::Arc(p, 0.68f, 0.22f, from, from + span); },
                   [&](Vec2 p) {
                       // The angle is measured from the arc's start and wrapped, because atan2
                       // jumps from 180 to -180 in the middle of the arc. Halfway along, at 235
                       // degrees, atan2 gives -125; less 90 that is -215, which wraps to 145, and
                       // 145 / 290 = 0.5.
                       float along = engine::mathf::Repeat(std::atan2(p.y, p.x) * engine::RAD_TO_DEG - from, 360.0f) / span;
                       // Alpha climbs from 0.15 at the tail to 1 at the head, so the halfway point
                       // gets 0.575. Angles beyond the span are held at the end value.
                       return WHITE.WithAlpha(0.15f + 0.85f * std::clamp(along, 0.0f, 1.0f));
                   });
    return bmp.ToSprite(IconArt::SIZE);
}

// One table row. A row that gives only a name and a shape takes one sample per pixel; a
// supersample of n costs n x n calls of the shape for each pixel.
struct IconShape {
    const char* name;
    Dist shape;
    int supersample = 1;
};

// Builds the table afresh on each call. Some shapes are listed under two names, such as Snail,
// Swap and Eye, so a change to one of those functions alters both sprites.
std::vector<IconShape> Shapes() {
    return {
        {"icon_play",
         [](Vec2 p) {
             static const std::vector<Vec2> tri = {{-0.44f, -0.66f}, {0.74f, 0}, {-0.44f, 0.66f}};
             // The triangle's centre of area is at (-0.44 - 0.44 + 0.74) / 3, about -0.047, so the
             // shift of 0.04 to the right brings it close to the picture's centre.
             return S::Polygon(p - Vec2{0.04f, 0}, tri) - 0.12f;
         }},
        {"icon_pause",
         [](Vec2 p) {
             return S::Union(S::Box(p - Vec2{-0.32f, 0}, {0.17f, 0.68f}, 0.09f),
                             S::Box(p - Vec2{0.32f, 0}, {0.17f, 0.68f}, 0.09f));
         }},
        {"icon_check",
         [](Vec2 p) {
             // Both strokes use the same point as their elbow, and their round ends fill the
             // outside of the bend.
             return S::Union(S::Segment(p, {-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.13f),
                             S::Segment(p, {-0.2f, -0.42f}, {0.66f, 0.5f}, 0.13f));
         }},
        {"icon_lock",
         [](Vec2 p) {
             float body = S::Box(p - Vec2{0, -0.3f}, {0.64f, 0.5f}, 0.16f);
             Vec2 c{0, 0.26f};
             // Above y = 0.26 the shackle is a circle's upper half, below it two straight legs.
             // Both formulas give the same distance at that height because the legs stand at the
             // circle's radius, 0.38. The legs run on to -0.1, inside the body, whose top is at
             // 0.2.
             float shackle = p.y > c.y ? std::fabs((p - c).Length() - 0.38f)
                                       : std::min(S::Segment(p, {-0.38f, 0.26f}, {-0.38f, -0.1f}, 0),
                                                  S::Segment(p, {0.38f, 0.26f}, {0.38f, -0.1f}, 0));
             // Up to here the shackle is a bare line; this gives it a half width of 0.085.
             shackle -= 0.085f;
             float keyhole = S::Union(S::Circle(p - Vec2{0, -0.22f}, 0.13f), S::Box(p - Vec2{0, -0.42f}, {0.055f, 0.16f}, 0.03f));
             return S::Subtract(S::Union(body, shackle), keyhole);
         }},
        {"icon_heart", [](Vec2 p) { return S::Heart(p, 1.62f); }},
        {"icon_eye", Eye},
        {"eye", Eye},
        {"icon_sound_on",
         [](Vec2 p) {
             Vec2 q = p - Vec2{0.06f, 0};
             // Both waves are centred on x = -0.1, the front of the speaker's cone, and open to
             // the right around angle 0.
             float waves = S::Union(S::Arc(q - Vec2{-0.1f, 0}, 0.4f, 0.13f, -48, 48),
                                    S::Arc(q - Vec2{-0.1f, 0}, 0.7f, 0.13f, -50, 50));
             return S::Union(Speaker(q), waves);
         }},
        {"icon_sound_off",
         [](Vec2 p) {
             Vec2 q = p - Vec2{0.0f, 0};
             float cross = S::Union(S::Segment(q, {0.28f, -0.24f}, {0.76f, 0.24f}, 0.075f),
                                    S::Segment(q, {0.28f, 0.24f}, {0.76f, -0.24f}, 0.075f));
             return S::Union(Speaker(q), cross);
         }},
        {"icon_notifications_on", Bell},
        {"icon_notifications_off",
         [](Vec2 p) {
             // The bell is first cut along the diagonal with a stroke of half width 0.17, then the
             // slash of half width 0.075 is laid in the cut. That leaves 0.095 clear on either
             // side, without which white would run into white.
             float cut = S::Segment(p, {-0.9f, 0.9f}, {0.9f, -0.9f}, 0.17f);
             float slash = S::Segment(p, {-0.78f, 0.78f}, {0.78f, -0.78f}, 0.075f);
             return S::Union(S::Subtract(Bell(p), cut), slash);
         }},
        {"icon_shop",
         [](Vec2 p) {
             static const std::vector<Vec2> bag = {{-0.58f, 0.32f}, {0.58f, 0.32f}, {0.7f, -0.8f}, {-0.7f, -0.8f}};
             float body = S::Polygon(p, bag) - 0.08f;
             // The handle's ends stop at y = 0.22, below the bag's top edge at 0.4, so they are
             // hidden in the body.
             float handle = S::Arc(p - Vec2{0, 0.22f}, 0.32f, 0.12f, 0, 180);
             float holes = S::Union(S::Circle(p - Vec2{-0.32f, 0.1f}, 0.065f), S::Circle(p - Vec2{0.32f, 0.1f}, 0.065f));
             return S::Subtract(S::Union(body, handle), holes);
         }},
        {"icon_designs",
         [](Vec2 p) {
             float blob = S::Ellipse(p - Vec2{0, 0.02f}, 0.9f, 0.78f);
             // The notch is centred just inside the rim and reaches beyond it, so it opens the
             // outline instead of making another closed hole.
             float notch = S::Circle(p - Vec2{0.64f, -0.5f}, 0.3f);
             float holes = S::Circle(p - Vec2{0.24f, -0.32f}, 0.13f);
             for (Vec2 c : {Vec2{-0.46f, 0.2f}, Vec2{-0.12f, 0.46f}, Vec2{0.3f, 0.38f}, Vec2{-0.42f, -0.26f}})
                 holes = S::Union(holes, S::Circle(p - c, 0.14f));
             return S::Subtract(S::Subtract(blob, notch), holes);
         }},
        {"icon_challenge", Trophy},
        {"icon_plus",
         [](Vec2 p) {
             return S::Union(S::Segment(p, {-0.66f, 0}, {0.66f, 0}, 0.15f), S::Segment(p, {0, -0.66f}, {0, 0.66f}, 0.15f));
         }},
        {"icon_exclamation",
         [](Vec2 p) {
             static const std::vector<Vec2> stem = {{-0.17f, 0.72f}, {0.17f, 0.72f}, {0.09f, -0.24f}, {-0.09f, -0.24f}};
             // The circles have the stem's half widths at its ends, 0.17 at the top and 0.09 at
             // the bottom, so they round it off without a bulge.
             float bar = S::Union(S::Polygon(p, stem), S::Union(S::Circle(p - Vec2{0, 0.72f}, 0.17f),
                                                                S::Circle(p - Vec2{0, -0.24f}, 0.09f)));
             return S::Union(bar, S::Circle(p - Vec2{0, -0.66f}, 0.16f));
         }},
        {"icon_wheel",
         [](Vec2 p) {
             // The wheel sits 0.08 low to make room for the pointer, which is placed with `p` and
             // so does not move with it.
             Vec2 c = p - Vec2{0, -0.08f};
             float ring = S::Ring(c, 0.72f, 0.14f);
             // Wedges end at 0.56 and the ring begins at 0.65, so a clear band separates them. The
             // hub covers the point where the wedges would narrow to nothing.
             float wedges = S::Union(WheelWedges(c, 0.56f), S::Circle(c, 0.14f));
             static const std::vector<Vec2> pointer = {{-0.17f, 0.94f}, {0.17f, 0.94f}, {0, 0.6f}};
             return S::Union(S::Union(ring, wedges), S::Polygon(p, pointer) - 0.02f);
         },
         2},
        {"icon_gift",
         [](Vec2 p) {
             float body = S::Box(p - Vec2{0, -0.45f}, {0.62f, 0.42f}, 0.06f);
             float lid = S::Box(p - Vec2{0, 0.2f}, {0.76f, 0.16f}, 0.06f);
             // The ribbon is a vertical slot cut through both body and lid; its half height of 2
             // is simply more than the icon needs.
             float box = S::Subtract(S::Union(body, lid), S::Box(p, {0.07f, 2.0f}));
             // Folding x onto its positive side lets one tilted loop draw both halves of the bow.
             Vec2 q{std::fabs(p.x), p.y};
             float bow = S::Stroke(S::Ellipse(S::Rotate(q - Vec2{0.22f, 0.54f}, 28.0f), 0.24f, 0.13f), 0.1f);
             return S::Union(box, bow);
         }},
        {"icon_arrow_right", [](Vec2 p) { return ArrowRight(p, 0, -0.7f, 0.7f, 0.26f); }},
        {"icon_arrow_left", [](Vec2 p) { return ArrowRight(Vec2{-p.x, p.y}, 0, -0.7f, 0.7f, 0.26f); }},
        {"icon_back",
         [](Vec2 p) {
             float r = 0.075f;
             // The arc's ends fall at y = 0.32 and -0.52, where the two straight strokes begin.
             // Arc takes a full width and Segment a half width, hence 2 * r; change one without
             // the other and the joints show a step.
             float arc = S::Arc(p - Vec2{0.2f, -0.1f}, 0.42f, 2 * r, -90, 90);
             float top = S::Segment(p, {0.2f, 0.32f}, {-0.6f, 0.32f}, r);
             float bottom = S::Segment(p, {0.2f, -0.52f}, {-0.36f, -0.52f}, r);
             float head = S::Union(S::Segment(p, {-0.64f, 0.32f}, {-0.32f, 0.64f}, r),
                                   S::Segment(p, {-0.64f, 0.32f}, {-0.32f, 0.0f}, r));
             return S::Union(S::Union(arc, top), S::Union(bottom, head));
         }},
        {"icon_replay",
         [](Vec2 p) {
             float arc = S::Arc(p, 0.6f, 0.17f, 90, 15);
             // The arrowhead is centred on height 0.6, where the arc begins at the top of its
             // circle, and points right.
             static const std::vector<Vec2> head = {{-0.04f, 0.9f}, {0.36f, 0.6f}, {-0.04f, 0.3f}};
             return S::Union(arc, S::Polygon(p, head) - 0.03f);
         }},
        {"icon_share",
         [](Vec2 p) {
             Vec2 a{0.44f, 0.56f}, b{-0.48f, 0}, c{0.44f, -0.56f};
             float links = S::Union(S::Segment(p, a, b, 0.075f), S::Segment(p, b, c, 0.075f));
             float dots = S::Union(S::Circle(p - a, 0.24f), S::Union(S::Circle(p - b, 0.24f), S::Circle(p - c, 0.24f)));
             return S::Union(links, dots);
         }},
        {"icon_home",
         [](Vec2 p) {
             float roof = S::Union(S::Segment(p, {-0.82f, -0.02f}, {0, 0.76f}, 0.11f), S::Segment(p, {0, 0.76f}, {0.82f, -0.02f}, 0.11f));
             static const std::vector<Vec2> house = {{-0.54f, -0.82f}, {0.54f, -0.82f}, {0.54f, 0.08f}, {0, 0.58f}, {-0.54f, 0.08f}};
             // The door reaches down to -0.86, past the house's bottom edge at -0.84, so it is
             // open below instead of leaving a thin sill. It is cut before the roof is joined,
             // which keeps the roof whole.
             float body = S::Subtract(S::Polygon(p, house) - 0.02f, S::Box(p - Vec2{0, -0.58f}, {0.15f, 0.28f}, 0.05f));
             return S::Union(roof, body);
         }},
        {"icon_close",
         [](Vec2 p) {
             return S::Union(S::Segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.14f), S::Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.14f));
         }},
        {"icon_clock",
         [](Vec2 p) {
             float hands = S::Union(S::Segment(p, {0, 0}, {0, 0.46f}, 0.075f), S::Segment(p, {0, 0}, {0.34f, -0.16f}, 0.075f));
             return S::Union(S::Ring(p, 0.76f, 0.14f), S::Union(hands, S::Circle(p, 0.11f)));
         }},
        {"icon_video",
         [](Vec2 p) {
             float body = S::Box(p - Vec2{-0.18f, 0}, {0.52f, 0.42f}, 0.12f);
             static const std::vector<Vec2> lens = {{0.3f, 0}, {0.84f, 0.36f}, {0.84f, -0.36f}};
             static const std::vector<Vec2> play = {{-0.34f, 0.2f}, {-0.34f, -0.2f}, {0.0f, 0}};
             // The lens tip lies at 0.3, inside the body's right edge at 0.34, so the two join.
             // The play mark is cut from the body alone.
             return S::Union(S::Subtract(body, S::Polygon(p, play) - 0.02f), S::Polygon(p, lens) - 0.04f);
         }},
        {"icon_diamond", Gem},
        {"icon_star", [](Vec2 p) { return S::Star(p - Vec2{0, -0.04f}, 5, 0.86f, 0.4f) - 0.06f; }},
        {"icon_skull", Glyphs::Skull},
        {"icon_lightning", [](Vec2 p) { return S::Bolt(p / 0.9f) * 0.9f - 0.03f; }},
        {"icon_snail", Snail, 3},
        {"event_barslowdown", Snail, 3},
        {"icon_swap", Swap},
        {"event_barsinverted", Swap},
        {"icon_two_balls",
         [](Vec2 p) {
             float back = S::Circle(p - Vec2{0.36f, 0.3f}, 0.42f);
             float front = S::Circle(p - Vec2{-0.3f, -0.28f}, 0.44f);
             // The back ball is cut with the front one grown by 0.1, so a clear rim shows which
             // lies in front.
             return S::Union(S::Subtract(back, front - 0.1f), front);
         }},
        {"icon_moon",
         [](Vec2 p) {
             float crescent = S::Subtract(S::Circle(p - Vec2{-0.1f, 0}, 0.78f), S::Circle(p - Vec2{0.3f, 0.26f}, 0.62f));
             // The star fits inside the circle cut from the moon: its points reach at most about
             // 0.36 from that circle's centre, whose radius is 0.62.
             return S::Union(crescent, S::Star(p - Vec2{0.4f, 0.2f}, 4, 0.24f, 0.07f));
         }},
        {"icon_fast", FastBall},
        {"event_fastball", FastBall},
        {"icon_shrink",
         [](Vec2 p) {
             Vec2 q = S::Mirror(p);
             float arrow = S::Segment(q, {0.84f, 0.84f}, {0.4f, 0.4f}, 0.08f);
             arrow = S::Union(arrow, S::Segment(q, {0.36f, 0.36f}, {0.36f, 0.72f}, 0.08f));
             arrow = S::Union(arrow, S::Segment(q, {0.36f, 0.36f}, {0.72f, 0.36f}, 0.08f));
             return S::Union(arrow, S::Circle(p, 0.17f));
         }},
        {"icon_x2",
         [](Vec2 p) {
             Vec2 q = p - Vec2{0.08f, 0};
             float r = 0.1f;
             float cross = S::Union(S::Segment(q, {-0.88f, -0.4f}, {-0.4f, 0.08f}, r), S::Segment(q, {-0.88f, 0.08f}, {-0.4f, -0.4f}, r));
             Vec2 c{0.32f, 0.28f};
             float bow = S::Arc(q - c, 0.3f, 2 * r, -35, 165);
             // The point where the bow ends, about (0.57, 0.11), so that the diagonal starts there
             // without a gap. The angle and radius must match those given to the arc above.
             Vec2 bend = c + Vec2::FromAngle(-35) * 0.3f;
             float two = S::Union(bow, S::Union(S::Segment(q, bend, {-0.02f, -0.62f}, r), S::Segment(q, {-0.02f, -0.62f}, {0.66f, -0.62f}, r)));
             return S::Union(cross, two);
         }},
        {"icon_gear",
         [](Vec2 p) {
             // Eight teeth: the point turned back to the nearest tooth's angle meets one box.
             const float step = 3.14159265f / 4;
             const float a = std::atan2(p.y, p.x);
             // A point at 50 degrees is 1.11 steps round, which rounds to 1, so it is turned back
             // by 45 and tested at 5 degrees.
             const float turn = -std::round(a / step) * step;
             const Vec2 q{p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)};
             // The tooth starts at 0.54, inside the disc of radius 0.6, so no gap opens at its
             // root.
             float gear = S::Union(S::Circle(p, 0.6f), S::Box(q - Vec2{0.7f, 0}, {0.16f, 0.15f}, 0.05f));
             return S::Subtract(gear, S::Circle(p, 0.24f));
         }},
        {"icon_music",
         [](Vec2 p) {
             float heads = S::Union(S::Ellipse(p - Vec2{-0.5f, -0.52f}, 0.26f, 0.2f), S::Ellipse(p - Vec2{0.42f, -0.36f}, 0.26f, 0.2f));
             // Each stem runs just inside the right edge of its note head, at -0.24 and 0.68, and
             // ends where the beam begins or stops.
             float stems = S::Union(S::Segment(p, {-0.27f, -0.5f}, {-0.27f, 0.56f}, 0.07f),
                                    S::Segment(p, {0.65f, -0.34f}, {0.65f, 0.72f}, 0.07f));
             float beam = S::Segment(p, {-0.27f, 0.56f}, {0.65f, 0.72f}, 0.12f);
             return S::Union(heads, S::Union(stems, beam));
         }},
        {"icon_motion",
         [](Vec2 p) {
             float ball = S::Circle(p - Vec2{0.36f, 0}, 0.44f);
             float lines = S::Union(S::Segment(p, {-0.86f, 0.3f}, {-0.26f, 0.3f}, 0.07f),
                                    S::Union(S::Segment(p, {-0.86f, 0}, {-0.14f, 0}, 0.07f),
                                             S::Segment(p, {-0.86f, -0.3f}, {-0.26f, -0.3f}, 0.07f)));
             return S::Union(ball, lines);
         }},
        {"icon_fullscreen",
         [](Vec2 p) {
             const Vec2 q{std::fabs(p.x), std::fabs(p.y)};  // one corner, mirrored to all four
             float corner = S::Union(S::Segment(q, {0.3f, 0.78f}, {0.78f, 0.78f}, 0.09f),
                                     S::Segment(q, {0.78f, 0.3f}, {0.78f, 0.78f}, 0.09f));
             return S::Union(corner, S::Box(p, {0.3f, 0.2f}, 0.06f));
         }},
        {"icon_records",
         [](Vec2 p) {
             static const std::vector<Vec2> cup = {{-0.56f, 0.78f}, {0.56f, 0.78f}, {0.34f, 0.02f}, {-0.34f, 0.02f}};
             float body = S::Polygon(p, cup) - 0.05f;
             // With x folded, the one arc gives a handle on either side.
             const Vec2 side{std::fabs(p.x), p.y};
             float handle = S::Arc(side - Vec2{0.56f, 0.46f}, 0.24f, 0.09f, -90, 90);
             float stem = S::Box(p - Vec2{0, -0.22f}, {0.08f, 0.22f});
             float base = S::Box(p - Vec2{0, -0.62f}, {0.44f, 0.12f}, 0.05f);
             return S::Union(S::Union(body, handle), S::Union(stem, base));
         }},
        {"highscore",
         [](Vec2 p) {
             static const std::vector<Vec2> crown = {{-0.76f, -0.46f}, {-0.84f, 0.4f}, {-0.4f, 0.02f}, {0, 0.58f}, {0.4f, 0.02f}, {0.84f, 0.4f}, {0.76f, -0.46f}};
             float body = S::Polygon(p, crown) - 0.04f;
             // The balls are centred about 0.1 above the crown's three outer points and overlap
             // them, so they stay attached.
             float tips = S::Union(S::Circle(p - Vec2{-0.84f, 0.5f}, 0.11f),
                                   S::Union(S::Circle(p - Vec2{0, 0.7f}, 0.11f), S::Circle(p - Vec2{0.84f, 0.5f}, 0.11f)));
             float band = S::Box(p - Vec2{0, -0.7f}, {0.8f, 0.1f}, 0.05f);
             return S::Union(S::Union(body, tips), band);
         }},
    };
}

}  // namespace

// Only adds to the list; nothing is painted until a recipe is called.
void IconArt::AddRecipes(SpriteRecipes& out) {
    for (IconShape& icon : Shapes()) {
        // The shape and sample count are copied into the recipe because the table is a temporary
        // that is gone after the loop. Capturing `icon` by reference would leave the recipe
        // pointing at freed memory.
        Dist shape = icon.shape;
        int ss = icon.supersample;
        out.push_back({icon.name, [shape, ss] { return Solid(shape, ss); }});
    }
    out.push_back({"icon_loading", Spinner});
    // The flags are in the order top, bottom, left, right, and each name must agree with the wall
    // its flag lights.
    out.push_back({"hit_bars_all", [] { return Arena(true, true, true, true); }});
    out.push_back({"hit_bars_top", [] { return Arena(true, false, false, false); }});
    out.push_back({"hit_bars_bottom", [] { return Arena(false, true, false, false); }});
    out.push_back({"hit_bars_left", [] { return Arena(false, false, true, false); }});
    out.push_back({"hit_bars_right", [] { return Arena(false, false, false, true); }});
}

}  // namespace art
