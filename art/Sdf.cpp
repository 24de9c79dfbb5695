#include "art/Sdf.h"

namespace art {

float Sdf::Arc(Vec2 p, float r, float width, float from, float to) {
    float angle = std::atan2(p.y, p.x) * engine::RAD_TO_DEG;
    float span = engine::mathf::Repeat(to - from, 360.0f);
    if (span == 0 && to != from) span = 360.0f;
    if (engine::mathf::Repeat(angle - from, 360.0f) <= span) return Ring(p, r, width);
    // Outside the sweep the nearest point is one of the two round caps.
    Vec2 a = Vec2::FromAngle(from) * r, b = Vec2::FromAngle(to) * r;
    return std::min((p - a).Length(), (p - b).Length()) - width * 0.5f;
}

float Sdf::Ellipse(Vec2 p, float a, float b) {
    // Scale the distance of the stretched circle by the gradient length: good to a fraction of a
    // pixel near the edge.
    float k0 = Vec2{p.x / a, p.y / b}.Length();
    if (k0 < 1e-6f) return -std::min(a, b);
    float k1 = Vec2{p.x / (a * a), p.y / (b * b)}.Length();
    return k0 * (k0 - 1.0f) / k1;
}

float Sdf::Polygon(Vec2 p, const std::vector<Vec2>& v) {
    if (v.size() < 2) return 1e9f;
    float d = Vec2::Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = Vec2::Dot(e, e);
        float h = len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 b = w - e * h;
        d = std::min(d, Vec2::Dot(b, b));
        // Even-odd crossing test for the sign.
        bool cross = (v[i].y > p.y) != (v[j].y > p.y);
        if (cross && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
    }
    float dist = std::sqrt(d);
    return inside ? -dist : dist;
}

float Sdf::Star(Vec2 p, int points, float outer, float inner) {
    // Fold the point into half of one tip's sector; there the edge is the segment tip-valley.
    float sector = 2.0f * engine::PI / static_cast<float>(std::max(points, 2));
    float angle = std::atan2(p.x, p.y);  // 0 straight up
    angle = engine::mathf::Repeat(angle + sector * 0.5f, sector) - sector * 0.5f;
    float r = p.Length();
    Vec2 q{std::fabs(std::sin(angle)) * r, std::cos(angle) * r};
    Vec2 tip{0, outer}, valley{std::sin(sector * 0.5f) * inner, std::cos(sector * 0.5f) * inner};
    Vec2 edge = valley - tip, w = q - tip;
    float h = std::clamp(Vec2::Dot(w, edge) / Vec2::Dot(edge, edge), 0.0f, 1.0f);
    float dist = (w - edge * h).Length();
    // Inside when on the centre's side of the edge line.
    float side = edge.x * w.y - edge.y * w.x;
    return side < 0 ? -dist : dist;
}

float Sdf::Heart(Vec2 p, float size) {
    // Two lobes tangent to the upper edges of a square stood on its corner; 1.96 s tall, centred.
    float s = size / 1.96f;
    Vec2 q{std::fabs(p.x), p.y + 0.07f * s};
    float lobe = Circle(q - Vec2{0.42f * s, 0.42f * s}, 0.64f * s);
    float body = Box(Rotate(Vec2{q.x, q.y + 0.05f * s}, 45.0f), Vec2{0.6f * s, 0.6f * s});
    // Only the lower half of the turned square belongs to the heart; the lobes cover the top.
    body = Intersect(body, q.y - 0.55f * s);
    return Union(lobe, body);
}

float Sdf::Bolt(Vec2 p) {
    static const std::vector<Vec2> bolt = {{0.15f, 1.0f}, {-0.55f, -0.05f}, {-0.05f, -0.05f}, {-0.3f, -1.0f}, {0.55f, 0.2f}, {0.05f, 0.2f}, {0.45f, 1.0f}};
    return Polygon(p, bolt);
}

}  // namespace art
