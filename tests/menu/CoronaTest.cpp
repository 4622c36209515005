// The glow disc: the fan's half sizes from the source frame, the rim on the centre until it is
// animated, the wobble's extremes, the arc of shapeCone, and the corona's clock-driven rim.
#include <cmath>

#include "Corona.h"
#include "CoronaMesh.h"
#include "MenuTestSupport.h"
#include "Texture.h"

namespace {

// A texture without pixels whose one quad frames a rectangle of texture pixels.
struct FrameSource {
    FrameSource(int32_t textureW, int32_t textureH, const IntRect& rect) : texture(textureW, textureH, 0) {
        quad.pTexture = &texture;
        quad.frameRect = rect;
        texture.pixelToUV(rect, quad.uvTopLeft, quad.uvBottomRight);
        quad.updateGeometry();
    }
    Texture texture;
    Quad quad;
};

class CoronaFixture : public testing::Test {
protected:
    qeltest::BareEngine engine;
};

TEST_F(CoronaFixture, HalfSizesComeFromTheFrameOverTheArtScale) {
    struct Case { int32_t hq2x; int32_t w, h; float halfW, halfH; };
    const Case cases[] = {
        {1, 100, 60, 50, 30},
        {2, 201, 121, 50, 30},   // (201 / 2) / 2, each division truncating
        {1, 0, 0, 0, 0},
        {1, 7, 3, 3, 1},
    };
    for (const Case& c : cases) {
        theEngine->hq2x = c.hq2x;
        FrameSource source(256, 256, IntRect(10, 20, 20 + c.h, 10 + c.w));
        CoronaMesh mesh(64);
        mesh.setTexture(&source.quad);
        EXPECT_FLOAT_EQ(mesh.halfWidth(), c.halfW) << c.w << " x " << c.h << " at scale " << c.hq2x;
        EXPECT_FLOAT_EQ(mesh.halfHeight(), c.halfH) << c.w << " x " << c.h << " at scale " << c.hq2x;
        mesh.animateRim(0.0f);
        EXPECT_FLOAT_EQ(mesh.vertexBuffer.vertices[1].x, 1.375f * c.halfW);
    }
}

TEST_F(CoronaFixture, TheFanMapsTheEllipseInscribedInTheFrameAndStartsAsAPoint) {
    theEngine->hq2x = 1;
    FrameSource source(256, 128, IntRect(64, 32, 96, 192));   // 128 x 64 at (64, 32)
    CoronaMesh mesh(64);
    ASSERT_EQ(mesh.vertexBuffer.count, 66);
    mesh.setTexture(&source.quad);
    const Vertex* v = mesh.vertexBuffer.vertices;
    EXPECT_EQ(mesh.pTexture, &source.texture);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);     // centre of the frame in texture coordinates
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.75f);    // first rim vertex on the +x axis: the frame's right edge
    EXPECT_FLOAT_EQ(v[1].v, 0.5f);
    EXPECT_NEAR(v[17].u, 0.5f, 1e-6);  // a quarter turn on: the frame's bottom edge
    EXPECT_NEAR(v[17].v, 0.75f, 1e-6);
    for (int32_t i = 0; i < 66; ++i) {
        EXPECT_EQ(v[i].x, 0.0f) << i;
        EXPECT_EQ(v[i].y, 0.0f) << i;
        EXPECT_EQ(v[i].z, 0.0f) << i;
        EXPECT_EQ(v[i].color, 0xffffffffu) << i;
    }
    EXPECT_EQ(v[65].u, v[0].u);   // the closing vertex copies the centre
}

TEST_F(CoronaFixture, TheRimWobblesWithinItsBoundsAndClosesOnTheFirstRimVertex) {
    theEngine->hq2x = 1;
    FrameSource source(256, 256, IntRect(0, 0, 60, 100));
    CoronaMesh mesh(64);
    mesh.setTexture(&source.quad);
    for (float phase : {0.0f, 1.0f, 2.5f, 100.0f}) {
        mesh.animateRim(phase);
        const Vertex* v = mesh.vertexBuffer.vertices;
        float smallest = 10.0f, largest = 0.0f;
        for (int32_t i = 1; i <= 64; ++i) {
            const float a = (static_cast<float>(i - 1) / 64.0f) * 6.2831855f;
            // The radius factor, measured along the vertex's own angle.
            const float r = std::fabs(std::cos(a)) > 0.5f ? v[i].x / (std::cos(a) * 50.0f) : v[i].y / (std::sin(a) * 30.0f);
            smallest = std::min(smallest, r);
            largest = std::max(largest, r);
        }
        EXPECT_GE(smallest, 0.625f - 1e-5f) << "phase " << phase;
        EXPECT_LE(largest, 1.375f + 1e-5f) << "phase " << phase;
        EXPECT_GT(largest - smallest, 0.3f) << "phase " << phase;   // it really wobbles
        EXPECT_EQ(v[65].x, v[1].x) << "phase " << phase;
        EXPECT_EQ(v[65].y, v[1].y) << "phase " << phase;
        EXPECT_EQ(v[65].u, v[1].u) << "phase " << phase;
    }
    mesh.animateRim(0.0f);
    EXPECT_FLOAT_EQ(mesh.vertexBuffer.vertices[1].x, 68.75f);   // both cosines 1
    EXPECT_FLOAT_EQ(mesh.vertexBuffer.vertices[1].y, 0.0f);
}

TEST_F(CoronaFixture, ShapeConeLaysTheRimOnAnArc) {
    theEngine->hq2x = 1;
    FrameSource source(256, 256, IntRect(0, 0, 100, 100));
    CoronaMesh mesh(64);
    mesh.setTexture(&source.quad);
    mesh.shapeCone(0.0f, 1.0f);
    const Vertex* v = mesh.vertexBuffer.vertices;
    EXPECT_NEAR(v[1].x, 0.0f, 1e-4);     // both ends of the arc on the centre (sin 0, sin pi)
    EXPECT_NEAR(v[64].x, 0.0f, 1e-4);
    for (int32_t i = 1; i <= 64; ++i) {
        EXPECT_GE(v[i].x, -1e-4f) << i;   // a quarter turn around +x: all on the right
        EXPECT_LE(std::hypot(v[i].x, v[i].y), 50.0f + 1e-3f) << i;
    }
    EXPECT_EQ(v[65].x, v[0].x);

    CoronaMesh single(1);   // one segment: t is 0, the fan still has three vertices
    ASSERT_EQ(single.vertexBuffer.count, 3);
    single.setTexture(&source.quad);
    single.shapeCone(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(single.vertexBuffer.vertices[1].x, 0.0f);
    EXPECT_FLOAT_EQ(single.vertexBuffer.vertices[1].y, 0.0f);
}

TEST_F(CoronaFixture, TheRimFollowsTheClockAndATurnSpeedOfZeroNeverTurns) {
    theEngine->hq2x = 1;
    FrameSource source(256, 256, IntRect(0, 0, 100, 100));
    Corona slow(&source.quad, 0.0f, 1.0);
    Corona fast(&source.quad, 0.0f, 4.0);
    slow.rotation.z = 3.0f;
    slow.tick(2.0, 0.5);
    fast.tick(0.5, 0.5);
    EXPECT_EQ(slow.rotation.z, 3.0f);
    // The phase is time times rim speed, not accumulated: both have phase 2.
    for (int32_t i = 0; i < 66; ++i) {
        EXPECT_EQ(slow.mesh()->vertexBuffer.vertices[i].x, fast.mesh()->vertexBuffer.vertices[i].x) << i;
        EXPECT_EQ(slow.mesh()->vertexBuffer.vertices[i].y, fast.mesh()->vertexBuffer.vertices[i].y) << i;
    }
    const float before = slow.mesh()->vertexBuffer.vertices[1].x;
    slow.tick(2.0, 0.5);
    EXPECT_EQ(slow.mesh()->vertexBuffer.vertices[1].x, before);   // same clock, same shape
    slow.tick(3.0, 1.0);
    EXPECT_NE(slow.mesh()->vertexBuffer.vertices[1].x, before);

    Corona turning(&source.quad, 0.5f, 1.0);
    turning.tick(1.0, 0.25);
    EXPECT_FLOAT_EQ(turning.rotation.z, 0.125f);
    EXPECT_TRUE(turning.bOwnsSkin);
    EXPECT_NE(turning.mesh(), nullptr);
}

}  // namespace
