// The bending strip: texture coordinates and positions of the pairs (straight, bent, rotated),
// the once-a-frame memory of the previous shape, the round trip of the point mappings, the bent
// origin, and bad pair counts and bends.
#include <cmath>
#include <limits>
#include <string>

#include "Qel.h"
#include "QelMath.h"
#include "QuadStrip.h"
#include "Renderable.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

class QuadStripTest : public fxtest::SkinFixture {
protected:
    // Read as (left, top, bottom, right), the skin is 64 wide and 16 high, with u from 0.25 to
    // 0.75 and v from 0 to 0.25.
    QuadStripTest() : SkinFixture(128, 64, IntRect(32, 0, 16, 96)) {}   // 64 x 16 of a 128 x 64 texture
    // Every test starts with the frame as its skin; withPairs then rebuilds the vertices for a new
    // pair count.
    void SetUp() override { strip.setSkin(&frame); }
    void withPairs(int32_t n) {
        strip.pairCount = n;
        strip.rebuild();
    }
    const Vertex& vertex(int i) const { return strip.vertexBuffer.vertices[i]; }

    QuadStrip strip;
};

}  // namespace

TEST_F(QuadStripTest, StraightPairsRunFromRightToLeft) {
    withPairs(3);
    EXPECT_EQ(strip.width, 64.0f);
    EXPECT_EQ(strip.height, 16.0f);
    ASSERT_EQ(strip.vertexBuffer.count, 6);
    struct Row { float x, u; };
    // Pairs are 64 / (3 - 1) = 32 apart, starting at the right end at x 32. u falls evenly from
    // the frame's right edge, 0.75, to its left edge, 0.25.
    const Row rows[] = {{32, 0.75f}, {0, 0.5f}, {-32, 0.25f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vertex(2 * i).x, rows[i].x) << i;
        EXPECT_EQ(vertex(2 * i + 1).x, rows[i].x) << i;
        // Even vertices form the upper edge at half the height, +8, with v 0; odd vertices form
        // the lower edge at -8 with the frame's bottom v.
        EXPECT_EQ(vertex(2 * i).y, 8.0f) << i;
        EXPECT_EQ(vertex(2 * i + 1).y, -8.0f) << i;
        EXPECT_FLOAT_EQ(vertex(2 * i).u, rows[i].u) << i;
        EXPECT_EQ(vertex(2 * i).v, 0.0f) << i;
        EXPECT_EQ(vertex(2 * i + 1).v, 0.25f) << i;
        EXPECT_EQ(vertex(2 * i).color, 0xffffffffu) << i;
        EXPECT_EQ(vertex(2 * i).z, 0.0f) << i;
    }
}

TEST_F(QuadStripTest, RotatedFrameLaysVAlongTheStrip) {
    strip.bRotated = true;
    withPairs(2);
    // With bRotated, the frame's width and height swap, v runs along the pairs and u runs across
    // each pair.
    EXPECT_EQ(strip.width, 16.0f);
    EXPECT_EQ(strip.height, 64.0f);
    EXPECT_EQ(vertex(0).v, 0.0f);
    EXPECT_EQ(vertex(2).v, 0.25f);
    EXPECT_EQ(vertex(0).u, 0.25f);
    EXPECT_EQ(vertex(1).u, 0.75f);
    EXPECT_EQ(vertex(0).x, 8.0f);
    EXPECT_EQ(vertex(0).y, 32.0f);
}

TEST_F(QuadStripTest, OnePairLiesAtTheRightEnd) {
    // A single pair takes the right end and the right-edge u, not the middle.
    withPairs(1);
    ASSERT_EQ(strip.vertexBuffer.count, 2);
    EXPECT_EQ(vertex(0).x, 32.0f);
    EXPECT_FLOAT_EQ(vertex(0).u, 0.75f);
}

TEST_F(QuadStripTest, BadPairCountsGiveAnEmptyStrip) {
    // Zero, negative and the smallest int32 all leave the buffer empty, and bending or drawing the
    // empty strip must not fail.
    for (int32_t n : {0, -5, std::numeric_limits<int32_t>::min()}) {
        withPairs(n);
        EXPECT_EQ(strip.vertexBuffer.count, 0) << n;
        strip.setBend(1.0f);
        strip.setBend(0.0f);
        Renderable r;
        strip.draw(&r);
    }
    // The largest count must still give a non-empty buffer.
    withPairs(std::numeric_limits<int32_t>::max());
    EXPECT_GT(strip.vertexBuffer.count, 0);
}

TEST_F(QuadStripTest, BendHalfATurnCurlsAboutTheLeftEnd) {
    withPairs(8);
    const Vertex lastStraight = vertex(15);
    // The radius is the strip length divided by the bend, 64 / π ≈ 20.37, and the left-end pair
    // (vertices 14 and 15) stays where it was when straight.
    strip.setBend(QEL_PI);
    const float radius = 64.0f / QEL_PI;
    EXPECT_FLOAT_EQ(strip.radius, radius);
    EXPECT_NEAR(vertex(14).x, -32.0f, 1e-4f);
    EXPECT_NEAR(vertex(14).y, 8.0f, 1e-4f);
    EXPECT_NEAR(vertex(15).x, lastStraight.x, 1e-4f);
    EXPECT_NEAR(vertex(15).y, lastStraight.y, 1e-4f);
    // The right end curls half a turn about a centre at (-32, radius) and comes back over the left
    // end with upper and lower swapped; for example, vertex 0 lands at 2 * 20.37 - 8 ≈ 32.74.
    EXPECT_NEAR(vertex(0).x, -32.0f, 1e-3f);
    EXPECT_NEAR(vertex(0).y, 2.0f * radius - 8.0f, 1e-3f);
    EXPECT_NEAR(vertex(1).y, 2.0f * radius + 8.0f, 1e-3f);
}

TEST_F(QuadStripTest, TinyBendsAreStraightAndRepeatedBendsLayOutOnce) {
    withPairs(4);
    strip.setBend(1.0f);
    // Bends this small snap to exactly 0 and restore the straight layout; the NaN and infinity
    // below do the same.
    strip.setBend(0.0005f);
    EXPECT_EQ(strip.bend, 0.0f);
    EXPECT_EQ(vertex(0).x, 32.0f);
    EXPECT_EQ(vertex(0).y, 8.0f);
    // setBend writes the vertex buffer only when the bend changes, so two equal calls count as one
    // write.
    theEngine->statVBufferWrites = 0;
    strip.setBend(0.7f);
    strip.setBend(0.7f);
    EXPECT_EQ(theEngine->statVBufferWrites, 1);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        strip.setBend(bad);
        EXPECT_EQ(strip.bend, 0.0f);
    }
}

TEST_F(QuadStripTest, MappingsRoundTripForBothDirections) {
    withPairs(8);
    for (float b : {1.2f, -1.2f, 2.5f, -0.4f}) {
        strip.setBend(b);
        for (Vector p : {Vector(0, 0, 3), Vector(20, 5, 0), Vector(-30, -7, 1), Vector(32, 8, 0)}) {
            // A bent mapping flattens z to 0. skinToLocal must undo localToSkin for positive and
            // negative bends, including 2.5, which is past a half turn of this length.
            const Vector drawn = strip.localToSkin(p);
            EXPECT_EQ(drawn.z, 0.0f);
            const Vector back = strip.skinToLocal(drawn);
            const std::string what = "bend " + std::to_string(b) + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << what;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << what;
        }
    }
    // A mapped pair corner is the bent vertex.
    strip.setBend(1.0f);
    const Vector corner = strip.localToSkin(Vector(32, 8, 0));
    EXPECT_NEAR(corner.x, vertex(0).x, 1e-4f);
    EXPECT_NEAR(corner.y, vertex(0).y, 1e-4f);
    // Straight: unchanged, z kept.
    strip.setBend(0.0f);
    // With no bend the mapping is the identity and keeps z, unlike the bent case.
    EXPECT_EQ(strip.localToSkin(Vector(3, 4, 5)), Vector(3, 4, 5));
}

TEST_F(QuadStripTest, PreviousShapeIsTheOneBeforeTheFramesFirstChange) {
    withPairs(8);
    // The shape saved as previous is the one in force before the first setBend of a new
    // frameCount; later calls in the same frame leave it alone.
    theEngine->frameCount = 10;
    strip.setBend(1.0f);
    theEngine->frameCount = 11;
    strip.setBend(0.5f);
    strip.setBend(0.25f);   // same frame: the saved shape stays
    EXPECT_EQ(strip.previousBend, 1.0f);
    // 64 / 1: the radius of frame 10's bend of 1.
    EXPECT_FLOAT_EQ(strip.previousRadius, 64.0f);
    const Vector p(10, 2, 0);
    const Vector before = strip.localToSkinPrevious(p);
    // The current shape is swapped to bend 1 to compute the expected previous mapping, then put
    // back to 0.25 with radius 64 / 0.25 = 256.
    strip.bend = 1.0f;
    strip.radius = 64.0f;
    const Vector expected = strip.localToSkin(p);
    strip.bend = 0.25f;
    strip.radius = 256.0f;
    EXPECT_EQ(before, expected);
    EXPECT_NEAR(strip.skinToLocalPrevious(before).x, 10.0f, 1e-3f);
    // A later frame without setBend: the current shape serves as the previous one.
    theEngine->frameCount = 12;
    const Vector now = strip.localToSkin(p);
    EXPECT_NEAR(strip.skinToLocalPrevious(now).x, 10.0f, 1e-3f);
}

TEST_F(QuadStripTest, BentOriginAndBounds) {
    withPairs(4);
    struct Row { int32_t anchor; Vector origin; };
    // As the rows show, anchors 0 and 5 give the centre, 6 the middle of the right end, 1 the
    // lower left corner and 9 the upper right corner.
    const Row straight[] = {{5, Vector(0, 0, 0)}, {0, Vector(0, 0, 0)}, {6, Vector(32, 0, 0)}, {1, Vector(-32, -8, 0)},
                            {9, Vector(32, 8, 0)}};
    for (const Row& r : straight) {
        // The origin is reset to a non-zero value each time, so every check proves that
        // setBentOrigin wrote it.
        strip.origin = Vector(1, 1, 1);
        strip.setBentOrigin(r.anchor);
        EXPECT_EQ(strip.origin, r.origin) << r.anchor;
    }
    strip.setBend(QEL_PI);
    strip.setBentOrigin(4);   // the left end does not move with the bend
    EXPECT_NEAR(strip.origin.x, -32.0f, 1e-4f);
    EXPECT_NEAR(strip.origin.y, 0.0f, 1e-4f);
    // Anchors 10 and -1 lie outside the range and leave the origin set by anchor 4 untouched.
    strip.setBentOrigin(10);
    strip.setBentOrigin(-1);
    EXPECT_NEAR(strip.origin.x, -32.0f, 1e-4f);
    // After half a turn, the top is the curled right end's lower vertex at 8 + 2 * radius = 8 +
    // 128 / π, while the left edge stays at x -32.
    const Vector corner = strip.boundingCorner();
    EXPECT_EQ(corner.x, -32.0f);
    EXPECT_FLOAT_EQ(corner.y, 8.0f + 128.0f / QEL_PI);
}

TEST_F(QuadStripTest, WithoutTextureNothingIsLaidOut) {
    QuadStrip bare;
    // A null skin leaves the width at 0, and with no width the bend changes no mapping.
    bare.setSkin(nullptr);
    bare.rebuild();
    EXPECT_EQ(bare.width, 0.0f);
    bare.setBend(2.0f);
    EXPECT_EQ(bare.localToSkin(Vector(1, 1, 0)), Vector(1, 1, 0));   // no width: unchanged
}
