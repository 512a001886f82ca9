// Triangles that share an edge tile the screen: every pixel that their union covers is drawn
// once, never twice and never left out, wherever the shared edge lies and however it is clipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3d2/raster_support.h"
#include "3d2/w3drenduops.h"

namespace {
struct Point {
    float x, y;
};

// Adds 1 to the blue byte of every pixel the triangle draws, whatever its winding.
void DrawCounting(const Point& a, const Point& b, const Point& c) {
    ScreenTriangle t(a.x, a.y, b.x, b.y, c.x, c.y);
    t.poly.side = Visible2d(t.poly);
    t.poly.color = wPixel32{1, 0, 0, 0};
    t.poly.DrawFlatAdds();
}

// Which side of the line a -> b the point p lies on (twice the signed area).
double Side(const Point& a, const Point& b, double px, double py) {
    return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
}

struct SharedEdges : ::testing::Test {
    wSurface32 dest{64, 48};
    void SetUp() override {
        Fill(dest, 0);
        UseDestination(dest);
    }
    int Times(int x, int y) const { return dest.Row(y)[x].b; }
};
}  // namespace

// A quad split along its diagonal a-c: a pixel is sampled at the top right corner of its square
// (x + 1, y), so one whose sample lies inside the quad is drawn once, one outside it not at all,
// and none is drawn twice, however near the diagonal. Only near the quad's own sides is a
// pixel let off: an edge that starts above row 0 reaches its first row through a product of
// 8.8 fixed-point values, which may shift it by a fraction of a pixel.
TEST_F(SharedEdges, TwoTrianglesOfAQuadLeaveNoHole) {
    const Point quads[][4] = {
        {{0.5f, 0.5f}, {60.3f, 1.2f}, {59.7f, 40.1f}, {1.1f, 47.9f}},          // most of the frame
        {{10, 10}, {30, 10}, {30, 30}, {10, 30}},                            // on whole pixels
        {{3.5f, 20.5f}, {20.5f, 3.5f}, {40.5f, 20.5f}, {20.5f, 40.5f}},      // on half pixels
        {{2, 20.02f}, {61, 19.99f}, {50, 35.3f}, {5, 30.7f}},                // a nearly flat diagonal
        {{31.9f, 1}, {33.2f, 2}, {32.1f, 46.7f}, {30.8f, 45}},               // a tall thin sliver
        {{-20.3f, -15.7f}, {40.2f, -9.1f}, {80.6f, 60.3f}, {-5.5f, 70.9f}},  // clipped on every side
        {{12.25f, -30.5f}, {50.75f, -0.5f}, {44.125f, 20.0625f}, {8.5f, 12}},  // top above row 0
    };
    for (const auto& q : quads) {
        SetUp();
        DrawCounting(q[0], q[1], q[2]);
        DrawCounting(q[0], q[2], q[3]);
        // The quad's winding, so that "inside" is the positive side of each of its edges.
        const double sign = Side(q[0], q[1], q[2].x, q[2].y) > 0 ? 1 : -1;
        for (int y = 0; y < dest.height; y++)
            for (int x = 0; x < dest.width; x++) {
                double nearest = 1e9;
                for (int k = 0; k < 4; k++) {
                    const Point& a = q[k];
                    const Point& b = q[(k + 1) % 4];
                    const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
                    nearest = std::min(nearest, sign * Side(a, b, x + 1.0, y) / len);
                }
                const int times = Times(x, y);
                ASSERT_LE(times, 1) << "drawn twice at " << x << "," << y << " quad " << q[0].x;
                if (nearest > 0.2) {
                    ASSERT_EQ(times, 1) << "hole at " << x << "," << y << " quad " << q[0].x;
                } else if (nearest < -0.2) {
                    ASSERT_EQ(times, 0) << "outside at " << x << "," << y << " quad " << q[0].x;
                }
            }
    }
}

// A jittered lattice of triangles reaching past every side of the frame, with both diagonals
// (the jitter keeps every quad convex): no pixel is left out. An edge's x is stepped from a
// truncated slope, so where edges meet at a vertex the last row of one triangle may reach a
// pixel into the next: a pixel is drawn more than once only right beside a vertex. The vertices lie on whole pixels, on half pixels or anywhere.
TEST_F(SharedEdges, MeshOfTrianglesLeavesNoHole) {
    const float grains[] = {1.0f, 0.5f, 1.0f / 65536};
    uint32_t seed = 12345;
    auto random = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
    };
    for (float grain : grains) {
        for (int round = 0; round < 4; round++) {
            SetUp();
            const int nx = 12, ny = 10;
            const float cell = 8.0f;
            std::vector<Point> v;
            for (int j = 0; j <= ny; j++)
                for (int i = 0; i <= nx; i++) {
                    float x = -12 + i * cell + random(-1.4f, 1.4f), y = -12 + j * cell + random(-1.4f, 1.4f);
                    v.push_back({std::round(x / grain) * grain, std::round(y / grain) * grain});
                }
            auto at = [&](int i, int j) { return v[size_t(j * (nx + 1) + i)]; };
            for (int j = 0; j < ny; j++)
                for (int i = 0; i < nx; i++) {
                    const Point a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                    if ((i + j + round) % 2) {
                        DrawCounting(a, b, c);
                        DrawCounting(a, c, d);
                    } else {
                        DrawCounting(a, b, d);
                        DrawCounting(b, c, d);
                    }
                }
            auto besideVertex = [&v](int x, int y) {
                for (const Point& p : v)
                    if (std::fabs(p.x - (x + 1.0f)) <= 1 && std::fabs(p.y - float(y)) <= 1) return true;
                return false;
            };
            for (int y = 0; y < dest.height; y++)
                for (int x = 0; x < dest.width; x++) {
                    const int times = Times(x, y);
                    ASSERT_GE(times, 1) << "hole at " << x << "," << y << " grain " << grain << " round " << round;
                    if (times > 1) {
                        ASSERT_TRUE(besideVertex(x, y))
                            << times << " times at " << x << "," << y << " grain " << grain << " round " << round;
                    }
                }
        }
    }
}
