// The other meshes: the cropped strip skin, the ring between two radii and the tapering strip,
// with the empty and degenerate cases.
#include <cmath>
#include <limits>

#include "FlareRing.h"
#include "Qel.h"
#include "QelMath.h"
#include "Renderable.h"
#include "StripSkin.h"
#include "TaperStrip.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

class MeshSkinTest : public fxtest::SkinFixture {
protected:
    // The rect reads (left, top, bottom, right), so the skin is 64 wide and 32 high, and its
    // texture coordinates reach 0.5 in both u and v.
    MeshSkinTest() : SkinFixture(128, 64, IntRect(0, 0, 32, 64)) {}   // 64 x 32 of a 128 x 64 texture
};

class MeshSkinWholeTextureTest : public fxtest::SkinFixture {
protected:
    // The frame spans u from 0 to 1, which the wrapping ring test asserts before relying on it.
    MeshSkinWholeTextureTest() : SkinFixture(64, 64, IntRect(0, 0, 64, 64)) {}   // the whole texture
};

}  // namespace

TEST_F(MeshSkinTest, StripSkinCopiesAndCrops) {
    StripSkin s;
    // copySkin takes the frame's size and puts the origin x at half the width, as the next checks
    // show.
    s.copySkin(&frame);
    EXPECT_EQ(s.width, 64.0f);
    EXPECT_EQ(s.height, 32.0f);
    EXPECT_EQ(s.origin, Vector(32, 0, 0));
    struct Row { float left, right, x0, x1, u0, u1; };
    // Each row crops from the whole source, not from the previous crop, so the NaN row gets the
    // full width back. Example: left 16 and right 8 put the left edge at -32 + 16 = -16 and the
    // right at 32 - 8 = 24, with u at 16/128 = 0.125 and 56/128 = 0.4375.
    const Row rows[] = {
        {0, 0, -32, 32, 0, 0.5f},          // the whole source
        {16, 8, -16, 24, 0.125f, 0.4375f},
        {40, 24, 8, 8, 0.3125f, 0.3125f},  // both cuts cover the width: zero width
        {-5, 100, -32, -32, 0, 0},         // clamped
        {std::numeric_limits<float>::quiet_NaN(), 0, -32, 32, 0, 0.5f},
    };
    // Vertices 0 and 2 make the left edge, and 1 and 3 the right edge.
    for (const Row& r : rows) {
        s.cropHorizontal(r.left, r.right);
        const Vertex* v = s.vertexBuffer.vertices;
        EXPECT_FLOAT_EQ(v[0].x, r.x0) << r.left;
        EXPECT_FLOAT_EQ(v[2].x, r.x0) << r.left;
        EXPECT_FLOAT_EQ(v[1].x, r.x1) << r.left;
        EXPECT_FLOAT_EQ(v[3].x, r.x1) << r.left;
        EXPECT_FLOAT_EQ(v[0].u, r.u0) << r.left;
        EXPECT_FLOAT_EQ(v[3].u, r.u1) << r.left;
    }
    // A top cut of 8 lowers the top edge from 16 to 8, and a bottom cut of 16 raises the bottom
    // edge from -16 to 0; v becomes 8/64 = 0.125 at the top and 16/64 = 0.25 at the bottom.
    s.cropVertical(8, 16);
    const Vertex* v = s.vertexBuffer.vertices;
    EXPECT_FLOAT_EQ(v[0].y, 8.0f);
    EXPECT_FLOAT_EQ(v[1].y, 8.0f);
    EXPECT_FLOAT_EQ(v[2].y, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.125f);
    EXPECT_FLOAT_EQ(v[3].v, 0.25f);
}

TEST_F(MeshSkinTest, StripSkinWithoutSourceDoesNothing) {
    StripSkin s;
    // Crops before any source, a null source and a zero-size quad must all be ignored, leaving the
    // vertices at zero.
    s.cropHorizontal(1, 1);
    s.cropVertical(1, 1);
    s.copySkin(nullptr);
    Quad empty;   // zero size source
    s.copySkin(&empty);
    s.cropHorizontal(3, 3);
    EXPECT_EQ(s.vertexBuffer.vertices[0].x, 0.0f);
}

TEST_F(MeshSkinTest, RingPairsAndClosingPair) {
    // Four segments plus a closing pair that repeats the first angle give 5 pairs, so 10 vertices.
    FlareRing ring(4);
    ASSERT_EQ(ring.vertexBuffer.count, 10);
    ring.copySkin(&frame, 2.0f);
    // The width stays 0 until setRadii, which sets width and height to twice the outer radius: 2 *
    // 20 = 40.
    EXPECT_EQ(ring.width, 0.0f);
    ring.setRadii(10, 20);
    EXPECT_EQ(ring.width, 40.0f);
    EXPECT_EQ(ring.height, 40.0f);
    const Vertex* v = ring.vertexBuffer.vertices;
    // The frame is the left half of its texture: u runs across it and back, never into the other half.
    const float l = frame.uvTopLeft.u, r = frame.uvBottomRight.u;
    ASSERT_LT(r, 1.0f);
    struct Row { int k; float ix, iy, ox, oy, u; };
    // Even vertices lie on the inner radius and odd ones on the outer radius, a quarter turn apart
    // and counterclockwise from +x. With a repeat of 2, the inner u goes from the left edge to the
    // middle, to the right edge and back. v is 0 inside and the frame's bottom v of 0.5 outside.
    const Row rows[] = {{0, 10, 0, 20, 0, l}, {1, 0, 10, 0, 20, (l + r) / 2}, {2, -10, 0, -20, 0, r},
                        {3, 0, -10, 0, -20, (l + r) / 2}, {4, 10, 0, 20, 0, l}};
    for (const Row& r : rows) {
        EXPECT_NEAR(v[2 * r.k].x, r.ix, 1e-4f) << r.k;
        EXPECT_NEAR(v[2 * r.k].y, r.iy, 1e-4f) << r.k;
        EXPECT_NEAR(v[2 * r.k + 1].x, r.ox, 1e-4f) << r.k;
        EXPECT_NEAR(v[2 * r.k + 1].y, r.oy, 1e-4f) << r.k;
        EXPECT_FLOAT_EQ(v[2 * r.k].u, r.u) << r.k;
        EXPECT_EQ(v[2 * r.k].v, 0.0f) << r.k;
        EXPECT_EQ(v[2 * r.k + 1].v, 0.5f) << r.k;
        EXPECT_EQ(v[2 * r.k].color, 0xffffffffu) << r.k;
    }
}

TEST_F(MeshSkinWholeTextureTest, RingOnAWholeTextureRepeatsByWrapping) {
    ASSERT_EQ(frame.uvTopLeft.u, 0.0f);
    ASSERT_EQ(frame.uvBottomRight.u, 1.0f);
    FlareRing ring(4);
    ring.copySkin(&frame, 2.0f);
    // Outer u rises by 2 / 4 = 0.5 per pair up to 2 instead of turning back, so the texture has to
    // wrap.
    const float expected[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    for (int k = 0; k <= 4; ++k) EXPECT_FLOAT_EQ(ring.vertexBuffer.vertices[2 * k + 1].u, expected[k]) << k;
}

TEST_F(MeshSkinTest, RingWithoutSegmentsKeepsOnePairInPlace) {
    // Zero and negative segment counts both fall back to one pair, and draw and updateGeometry
    // must cope with it.
    for (int32_t n : {0, -3}) {
        FlareRing ring(n);
        ASSERT_EQ(ring.vertexBuffer.count, 2) << n;
        ring.copySkin(&frame, 1.0f);
        ring.setRadii(5, 7);
        EXPECT_EQ(ring.vertexBuffer.vertices[0].u, 0.0f);
        // 14 is twice the outer radius of 7.
        EXPECT_EQ(ring.width, 14.0f);
        Renderable r;
        ring.draw(&r);
        ring.updateGeometry();   // no four-corner layout on a two-vertex buffer
    }
}

TEST_F(MeshSkinTest, TaperStripNarrowsTowardsItsEnd) {
    TaperStrip taper(3);
    ASSERT_EQ(taper.vertexBuffer.count, 6);
    taper.copySkin(&frame);
    EXPECT_EQ(taper.width, 64.0f);
    // The strip runs from x = 50 to -50. Its half thickness grows from 4 / 2 = 2 at the right end
    // to 20 / 2 = 10 at the left, and is 6 halfway.
    taper.layout(100, 20, 4);
    EXPECT_EQ(taper.width, 100.0f);
    EXPECT_EQ(taper.height, 20.0f);
    const Vertex* v = taper.vertexBuffer.vertices;
    struct Row { float x, t, u; };
    // u falls from the frame's right edge, 0.5 at x = 50, to 0 at x = -50. Upper vertices take +t
    // and v 0, lower ones take -t and the frame's bottom v of 0.5.
    const Row rows[] = {{50, 2, 0.5f}, {0, 6, 0.25f}, {-50, 10, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[2 * i].x, rows[i].x) << i;
        EXPECT_FLOAT_EQ(v[2 * i].y, rows[i].t) << i;
        EXPECT_FLOAT_EQ(v[2 * i + 1].y, -rows[i].t) << i;
        EXPECT_FLOAT_EQ(v[2 * i].u, rows[i].u) << i;
        EXPECT_EQ(v[2 * i].v, 0.0f) << i;
        EXPECT_EQ(v[2 * i + 1].v, 0.5f) << i;
    }
    // A tiled texture lies under the strip at its own size.
    taper.bPixelMapped = true;
    taper.textureOffset = TexCoord(10, 0);
    // In pixel-mapped mode u = (x - offset u) / texture width: (50 - 10) / 128 at the right end
    // and (-50 - 10) / 128 at the left.
    taper.layout(100, 20, 4);
    EXPECT_FLOAT_EQ(v[0].u, 40.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[4].u, -60.0f / 128.0f);
}

TEST_F(MeshSkinTest, TaperStripOfOnePairOrNone) {
    TaperStrip one(1);
    one.copySkin(&frame);
    // A single pair sits at the right end: x = 30 / 2, y = 6 / 2, and u is the frame's right edge,
    // 0.5.
    one.layout(30, 10, 6);
    EXPECT_EQ(one.vertexBuffer.vertices[0].x, 15.0f);
    EXPECT_EQ(one.vertexBuffer.vertices[0].y, 3.0f);
    EXPECT_EQ(one.vertexBuffer.vertices[0].u, 0.5f);
    // A negative pair count gives an empty buffer, which copySkin, layout and draw must all
    // accept.
    TaperStrip none(-2);
    EXPECT_EQ(none.vertexBuffer.count, 0);
    none.copySkin(&frame);
    none.layout(30, 10, 6);
    Renderable r;
    none.draw(&r);
}
