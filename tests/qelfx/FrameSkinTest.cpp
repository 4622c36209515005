// The nine-slice box and the rippling grid: layout of the vertices and texture coordinates, the
// natural size, the rows drawn, the warp, and degenerate sizes and counts.
#include <cmath>
#include <limits>
#include <string>

#include "BoxSkin.h"
#include "GridWarp.h"
#include "Qel.h"
#include "Renderable.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

class FrameSkinTest : public fxtest::SkinFixture {
protected:
    // IntRect takes left, top, bottom, right here, as in EffectResources, so the frame is 128 wide
    // and 64 tall.
    FrameSkinTest() : SkinFixture(128, 128, IntRect(0, 0, 64, 128)) {}   // the upper half of a 128 x 128 texture
};

}  // namespace

// Three rows of four columns, each row a strip of top and bottom pairs, make 3 × 4 × 2 = 24.
// Borders 16, 8, 4, 32 on 128 × 64 put the inner corners at u 16/128, v 8/128 and at (128 - 32) /
// 128, (64 - 4) / 128.
TEST_F(FrameSkinTest, BoxKeepsItsBordersAtAnySize) {
    BoxSkin box(&frame);
    ASSERT_EQ(box.vertexBuffer.count, 24);
    box.setBorders(16, 8, 4, 32);   // left, top, bottom, right
    EXPECT_EQ(box.width, 128.0f);   // back to the natural size
    EXPECT_EQ(box.height, 64.0f);
    EXPECT_FLOAT_EQ(box.innerTopLeft.u, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(box.innerTopLeft.v, 8.0f / 128.0f);
    EXPECT_FLOAT_EQ(box.innerBottomRight.u, 96.0f / 128.0f);
    EXPECT_FLOAT_EQ(box.innerBottomRight.v, 60.0f / 128.0f);
    box.setSize(300, 100);
    // Centred on 300 × 100, the column edges are -150, -150 + 16, 150 - 32 and 150, and the row
    // edges 50, 50 - 8, -50 + 4 and -50: the borders keep their pixel sizes.
    const float xs[4] = {-150, -134, 118, 150};
    const float ys[4] = {50, 42, -46, -50};
    const float us[4] = {0, 0.125f, 0.75f, 1};
    // v ends at 0.5 because the frame holds the top 64 rows of the 128-tall texture.
    const float ts[4] = {0, 8.0f / 128, 60.0f / 128, 0.5f};
    const Vertex* v = box.vertexBuffer.vertices;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string at = "row " + std::to_string(r) + " column " + std::to_string(c);
            // Vertex 8r + 2c is the top of column c in row r, and the next one is its bottom.
            const Vertex& up = v[8 * r + 2 * c];
            const Vertex& down = v[8 * r + 2 * c + 1];
            EXPECT_EQ(up.x, xs[c]) << at;
            EXPECT_EQ(down.x, xs[c]) << at;
            EXPECT_EQ(up.y, ys[r]) << at;
            EXPECT_EQ(down.y, ys[r + 1]) << at;
            EXPECT_FLOAT_EQ(up.u, us[c]) << at;
            EXPECT_FLOAT_EQ(up.v, ts[r]) << at;
            EXPECT_FLOAT_EQ(down.v, ts[r + 1]) << at;
            EXPECT_EQ(up.color, 0xffffffffu) << at;
            EXPECT_EQ(up.z, 0.0f) << at;
        }
}

// Each axis on its own falls back to its natural 128 or 64 when given zero, a negative size or
// NaN.
TEST_F(FrameSkinTest, BoxSizeOfNothingIsTheSourceSize) {
    BoxSkin box(&frame);
    box.setBorders(25, 15, 15, 25);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row { float w, h, W, H; };
    const Row rows[] = {{0, 0, 128, 64}, {-5, 30, 128, 30}, {40, -1, 40, 64}, {nan, nan, 128, 64}};
    for (const Row& r : rows) {
        box.setSize(r.w, r.h);
        EXPECT_EQ(box.width, r.W) << r.w;
        EXPECT_EQ(box.height, r.H) << r.h;
    }
}

TEST_F(FrameSkinTest, BoxBordersCountInArtPixels) {
    // hq2x is set before the box is built, so the borders are read in art pixels.
    theEngine->hq2x = 2;   // the double-resolution art: two pixels per border unit
    BoxSkin box(&frame);
    box.setBorders(8, 4, 0, 0);
    EXPECT_FLOAT_EQ(box.innerTopLeft.u, 16.0f / 256.0f);
    EXPECT_FLOAT_EQ(box.innerTopLeft.v, 8.0f / 256.0f);
}

// With top and bottom both 0 only the middle strip's 8 vertices are drawn, otherwise all 24; the
// renderable's colour still reaches vertex 23.
TEST_F(FrameSkinTest, BoxDrawsOnlyTheMiddleRowWithoutTopAndBottom) {
    BoxSkin box(&frame);
    Renderable r;
    r.color = 0x80402010u;
    struct Row { int32_t top, bottom, vertices; };
    const Row rows[] = {{0, 0, 8}, {10, 0, 24}, {0, 10, 24}, {10, 10, 24}};
    for (const Row& row : rows) {
        box.setBorders(10, row.top, row.bottom, 10);
        // Reset before each draw so the count covers that draw alone.
        theEngine->statVertices = 0;
        box.draw(&r);
        EXPECT_EQ(theEngine->statVertices, row.vertices) << row.top << "," << row.bottom;
        EXPECT_EQ(box.vertexBuffer.vertices[23].color, 0x80402010u);
    }
}

TEST_F(FrameSkinTest, BoxWithoutSourceDoesNotCrash) {
    BoxSkin box(nullptr);
    box.setBorders(1, 2, 3, 4);
    box.setSize(10, 10);
    EXPECT_EQ(box.width, 10.0f);
    Renderable r;
    box.draw(&r);
}

// Four columns and two rows give 5 × 3 points, drawn as two strips of five pairs, 20 vertices,
// spaced 32 apart from (-64, 32).
TEST_F(FrameSkinTest, GridStartsAsTheUndistortedSource) {
    GridWarp grid(&frame, 4, 2);
    ASSERT_EQ(grid.vertexBuffer.count, 2 * 5 * 2);
    EXPECT_EQ(grid.width, 128.0f);
    EXPECT_EQ(grid.height, 64.0f);
    const Vertex* v = grid.vertexBuffer.vertices;
    // Row strip 1, pair 3: points (1, 3) and (2, 3).
    const Vertex& a = v[2 * 5 + 6];
    const Vertex& b = v[2 * 5 + 7];
    // x = -64 + 3 × 32 and y = 32 - 32 for row 1, -32 for row 2; u is 3/4, and v is 32/128 and
    // 64/128 within the upper half.
    EXPECT_EQ(a.x, 32.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(b.y, -32.0f);
    EXPECT_FLOAT_EQ(a.u, 0.75f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_EQ(a.color, 0xffffffffu);
}

// Each point moves 5 along angle 0.5 + column / 4 × 1 + row / 2 × 2, and the size grows by twice
// the amplitude, to 128 + 10 and 64 + 10.
TEST_F(FrameSkinTest, WarpMovesEveryPointOnItsCircle) {
    GridWarp grid(&frame, 4, 2);
    grid.warp(0.5, 5.0f, 1.0f, 2.0f);
    EXPECT_EQ(grid.width, 138.0f);
    EXPECT_EQ(grid.height, 74.0f);
    for (int32_t i = 0; i <= 2; ++i)
        for (int32_t j = 0; j <= 4; ++j) {
            const size_t k = static_cast<size_t>(i * 5 + j);
            const double angle = 0.5 + j / 4.0 + i / 2.0 * 2.0;
            EXPECT_NEAR(grid.workGrid[k].x - grid.baseGrid[k].x, std::cos(angle) * 5.0, 1e-4) << i << "," << j;
            EXPECT_NEAR(grid.workGrid[k].y - grid.baseGrid[k].y, std::sin(angle) * 5.0, 1e-4) << i << "," << j;
        }
    grid.warp(3.0, 0.0f, 7.0f, 7.0f);   // amplitude 0: undistorted again
    for (size_t k = 0; k < grid.workGrid.size(); ++k) EXPECT_EQ(grid.workGrid[k].x, grid.baseGrid[k].x) << k;
}

// One cell is a single strip of two pairs with corners at ±64 and ±32, and drawing it sends 4
// vertices.
TEST_F(FrameSkinTest, OneCellGridIsOneQuadStrip) {
    GridWarp grid(&frame, 1, 1);
    ASSERT_EQ(grid.vertexBuffer.count, 4);
    const Vertex* v = grid.vertexBuffer.vertices;
    EXPECT_EQ(v[0].x, -64.0f);
    EXPECT_EQ(v[0].y, 32.0f);
    EXPECT_EQ(v[1].y, -32.0f);
    EXPECT_EQ(v[2].x, 64.0f);
    Renderable r;
    theEngine->statVertices = 0;
    grid.draw(&r);
    EXPECT_EQ(theEngine->statVertices, 4);
}

// Zero columns still leave one point per line: 3 rows give 3 strips of one pair, 6 vertices. Zero
// or negative rows give none, and INT_MAX columns are capped at 1025 points per line, 2050
// vertices.
TEST_F(FrameSkinTest, DegenerateGridsDoNotCrash) {
    struct Row { int32_t columns, rows, vertices; };
    const Row rows[] = {{0, 0, 0}, {0, 3, 6}, {3, 0, 0}, {-4, -4, 0}, {std::numeric_limits<int32_t>::max(), 1, 2050}};
    for (const Row& r : rows) {
        GridWarp grid(&frame, r.columns, r.rows);
        EXPECT_EQ(grid.vertexBuffer.count, r.vertices) << r.columns << "x" << r.rows;
        grid.warp(1.0, 2.0f, 1.0f, 1.0f);
        Renderable renderable;
        grid.draw(&renderable);
    }
    GridWarp bare(nullptr, 2, 2);
    bare.warp(0.0, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(bare.width, 2.0f);
}
