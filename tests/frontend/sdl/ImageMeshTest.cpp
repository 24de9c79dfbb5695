// The shapes UI images become: radial rings, bars and nine slices, checked on the triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/sdl/ImageMesh.h"

namespace {

using engine::Rect;
using engine::Vec2;
using frontend::Affine2D;
using frontend::GeometryBatch;
using frontend::ImageMesh;
using frontend::Rgba;

struct Coverage {
    double area = 0;
    Vec2 centroid;
};

// Area and centroid of what the batch would fill (positions in the identity map are local units).
Coverage Measure(const GeometryBatch& batch) {
    Coverage c;
    double cx = 0, cy = 0;
    const auto& v = batch.vertices();
    const auto& idx = batch.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
        const double area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        cx += area * (a.x + b.x + d.x) / 3;
        cy += area * (a.y + b.y + d.y) / 3;
    }
    if (c.area > 0) c.centroid = {static_cast<float>(cx / c.area), static_cast<float>(cy / c.area)};
    return c;
}

// Every vertex samples the texture where it lies in the rectangle (v runs down from the top row).
void ExpectUvsFollowPositions(const GeometryBatch& batch, const Rect& r) {
    for (const auto& p : batch.vertices()) {
        EXPECT_NEAR(p.u, (p.x - r.x) / r.width, 1e-4);
        EXPECT_NEAR(p.v, 1 - (p.y - r.y) / r.height, 1e-4);
    }
}

const Rect SQUARE{-50, -50, 100, 100};

TEST(ImageMeshTest, RadialFillCoversItsShareOfTheSquare) {
    // At multiples of an eighth of a turn the swept share of a square equals the fill amount.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                GeometryBatch batch(nullptr);
                ImageMesh::Radial(batch, {}, SQUARE, amount, origin, clockwise, {});
                SCOPED_TRACE(testing::Message() << "amount " << amount << " origin " << origin << " cw " << clockwise);
                EXPECT_NEAR(Measure(batch).area, amount * 100 * 100, 1e-2);
                ExpectUvsFollowPositions(batch, SQUARE);
            }
        }
    }
}

TEST(ImageMeshTest, RadialFillStartsAtItsOriginAndTurnsTheAskedWay) {
    // A quarter turn lands in one quadrant: which one says where it started and which way it went.
    const struct {
        int origin;
        bool clockwise;
        int sx, sy;  // signs of the quadrant's centre
    } cases[] = {
        {0, true, -1, -1},
        {1, true, 1, -1},
        {2, true, 1, 1},
        {3, true, -1, 1},
        {0, false, 1, -1},
        {1, false, 1, 1},
        {2, false, -1, 1},
        {3, false, -1, -1},
    };
    for (const auto& c : cases) {
        GeometryBatch batch(nullptr);
        ImageMesh::Radial(batch, {}, SQUARE, 0.25f, c.origin, c.clockwise, {});
        const Vec2 centre = Measure(batch).centroid;
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " cw " << c.clockwise);
        EXPECT_GT(centre.x * c.sx, 10);
        EXPECT_GT(centre.y * c.sy, 10);
    }
}

TEST(ImageMeshTest, RadialFillAtTheEnds) {
    GeometryBatch empty(nullptr), full(nullptr), over(nullptr);
    ImageMesh::Radial(empty, {}, SQUARE, 0, 2, true, {});
    ImageMesh::Radial(full, {}, SQUARE, 1, 2, true, {});
    ImageMesh::Radial(over, {}, SQUARE, 7, 2, true, {});
    EXPECT_TRUE(empty.indices().empty());
    EXPECT_NEAR(Measure(full).area, 100 * 100, 1e-3);
    EXPECT_NEAR(Measure(over).area, 100 * 100, 1e-3);
}

TEST(ImageMeshTest, LinearFillGrowsFromTheChosenEnd) {
    const Rect bar{0, 0, 200, 20};
    const struct {
        bool vertical, fromEnd;
        float amount;
        Rect expected;
    } cases[] = {
        {false, false, 0.25f, {0, 0, 50, 20}}, {false, true, 0.25f, {150, 0, 50, 20}}, {true, false, 0.5f, {0, 0, 200, 10}}, {true, true, 0.5f, {0, 10, 200, 10}}, {false, false, 1.5f, {0, 0, 200, 20}},  // clamped
    };
    for (const auto& c : cases) {
        GeometryBatch batch(nullptr);
        ImageMesh::Linear(batch, {}, bar, c.amount, c.vertical, c.fromEnd, {});
        ASSERT_EQ(batch.vertices().size(), 4u);
        const auto& v = batch.vertices();
        EXPECT_FLOAT_EQ(v[0].x, c.expected.x);
        EXPECT_FLOAT_EQ(v[0].y, c.expected.y);
        EXPECT_FLOAT_EQ(v[2].x, c.expected.xMax());
        EXPECT_FLOAT_EQ(v[2].y, c.expected.yMax());
        ExpectUvsFollowPositions(batch, bar);
    }
    GeometryBatch none(nullptr);
    ImageMesh::Linear(none, {}, bar, 0, false, false, {});
    EXPECT_TRUE(none.vertices().empty());
}

TEST(ImageMeshTest, SlicedCornersKeepTheirSize) {
    GeometryBatch batch(nullptr);
    ImageMesh::Sliced(batch, {}, {0, 0, 400, 100}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f}, {});
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 16u);  // a 4 × 4 grid, rows from the bottom
    const float xs[4] = {0, 20, 370, 400}, ys[4] = {0, 10, 60, 100};
    const float us[4] = {0, 0.2f, 0.7f, 1}, vs[4] = {1, 0.9f, 0.4f, 0};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const auto& p = v[j * 4 + i];
            EXPECT_FLOAT_EQ(p.x, xs[i]);
            EXPECT_FLOAT_EQ(p.y, ys[j]);
            EXPECT_FLOAT_EQ(p.u, us[i]);
            EXPECT_FLOAT_EQ(p.v, vs[j]);
        }
    EXPECT_NEAR(Measure(batch).area, 400 * 100, 1e-2);
}

TEST(ImageMeshTest, SlicedRectSmallerThanItsBordersShrinksThemEvenly) {
    // A 44-unit bar with 60-unit round caps: the caps shrink alike on both axes and stay inside.
    GeometryBatch batch(nullptr);
    ImageMesh::Sliced(batch, {}, {0, 0, 760, 44}, {64, 60, 64, 60}, {0.25f, 0.47f, 0.25f, 0.47f}, {});
    const auto& v = batch.vertices();
    const float k = 44.0f / 120.0f;
    EXPECT_NEAR(v[1].x, 64 * k, 1e-3);
    EXPECT_NEAR(v[4].y, 60 * k, 1e-3);
    for (int i = 0; i + 1 < 4; ++i) EXPECT_LE(v[i].x, v[i + 1].x);
    for (int j = 0; j + 1 < 4; ++j) EXPECT_LE(v[j * 4].y, v[(j + 1) * 4].y);
    EXPECT_NEAR(Measure(batch).area, 760 * 44, 1e-2);
}

TEST(ImageMeshTest, MapsThroughTheElementsTransform) {
    // Rotated a quarter turn and doubled, then moved: the quad's corners follow.
    const Affine2D m = Affine2D::TRS({100, 50}, 90, {2, 2});
    GeometryBatch batch(nullptr);
    ImageMesh::Simple(batch, m, {0, 0, 10, 5}, {});
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The batch may start the quad at any corner; the corners themselves are what counts.
    auto hasCorner = [&](float x, float y) {
        return std::any_of(v.begin(), v.end(), [&](const auto& p) { return std::fabs(p.x - x) < 1e-4f && std::fabs(p.y - y) < 1e-4f; });
    };
    EXPECT_TRUE(hasCorner(100, 50));  // (0, 0)
    EXPECT_TRUE(hasCorner(100, 70));  // (10, 0) → (0, 20) + (100, 50)
    EXPECT_TRUE(hasCorner(90, 70));   // (10, 5) → (-10, 20) + (100, 50)
    EXPECT_TRUE(hasCorner(90, 50));   // (0, 5) → (-10, 0) + (100, 50)
}

TEST(ImageMeshTest, FitAspectCentresTheLargestFit) {
    EXPECT_EQ(ImageMesh::FitAspect({0, 0, 200, 100}, 1), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageMesh::FitAspect({0, 0, 100, 200}, 2), (Rect{0, 75, 100, 50}));
    EXPECT_EQ(ImageMesh::FitAspect({0, 0, 100, 200}, 0), (Rect{0, 0, 100, 200}));  // no sprite shape: unchanged
}

TEST(ImageMeshTest, CoverAspectCentresTheSmallestCover) {
    EXPECT_EQ(ImageMesh::CoverAspect({0, 0, 200, 100}, 1), (Rect{0, -50, 200, 200}));
    EXPECT_EQ(ImageMesh::CoverAspect({0, 0, 100, 200}, 2), (Rect{-150, 0, 400, 200}));
    EXPECT_EQ(ImageMesh::CoverAspect({10, 20, 90, 160}, 0.5625f), (Rect{10, 20, 90, 160}));  // already that shape
    EXPECT_EQ(ImageMesh::CoverAspect({0, 0, 100, 200}, 0), (Rect{0, 0, 100, 200}));          // no sprite shape: unchanged
}

// A covering picture drawn only over its rectangle samples the middle of the texture.
TEST(ImageMeshTest, APartOfACoverMapsToTheMiddleOfTheTexture) {
    const Rect shown{0, 0, 200, 100};
    GeometryBatch batch(nullptr);
    ImageMesh::Part(batch, {}, ImageMesh::CoverAspect(shown, 1), shown, {});
    ASSERT_EQ(batch.vertices().size(), 4u);
    for (const auto& p : batch.vertices()) {
        EXPECT_TRUE(p.x == 0 || p.x == 200) << p.x;
        EXPECT_NEAR(p.u, p.x / 200, 1e-4);
        EXPECT_TRUE(std::fabs(p.v - 0.25f) < 1e-4 || std::fabs(p.v - 0.75f) < 1e-4) << p.v;
    }
}

TEST(ImageMeshTest, InvisibleColourDrawsNothing) {
    GeometryBatch batch(nullptr);
    const Rgba clear{255, 255, 255, 0};
    ImageMesh::Simple(batch, {}, SQUARE, clear);
    ImageMesh::Radial(batch, {}, SQUARE, 0.5f, 0, true, clear);
    ImageMesh::Sliced(batch, {}, SQUARE, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, clear);
    EXPECT_TRUE(batch.vertices().empty());
}

}  // namespace
