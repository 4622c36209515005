// ElectricityArcSkin: the rest shape a layout gives (envelope, amplitudes, texture run, bow), the
// band's width with and without taper, and how jitter and wave knots move.
#include <cmath>

#include <gtest/gtest.h>

#include "ElectricityArcSkin.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace electricityarcskintest {

namespace {

constexpr float kElectricityArcSkinPi = 3.14159265f;
constexpr double kElectricityArcSkinStep = 1.0 / 64.0;

class ArcSkin : public testing::Test {
protected:
    ArcSkin() {
        source.width = 64.0f;
        source.height = 10.0f;
        source.uvTopLeft = TexCoord(0.25f, 0.5f);
        source.uvBottomRight = TexCoord(0.5f, 0.75f);
    }
    qeltest::BareEngine engine;
    Quad source;   // a 64 x 10 frame from u 0.25 to 0.5, v 0.5 to 0.75 (no texture needed)
};

float centreY(const ElectricityArcSkin& a, int32_t i) {
    return (a.vertexBuffer.vertices[2 * i].y + a.vertexBuffer.vertices[2 * i + 1].y) / 2.0f;
}
float bandWidth(const ElectricityArcSkin& a, int32_t i) {
    return a.vertexBuffer.vertices[2 * i].y - a.vertexBuffer.vertices[2 * i + 1].y;
}

}  // namespace

TEST_F(ArcSkin, LayoutLaysTheRestShape) {
    ElectricityArcSkin arc(ElectricityArcSkin::MODE_WAVE, 16);
    arc.setSkin(&source);
    ASSERT_EQ(arc.vertexBuffer.count, 32);
    EXPECT_EQ(arc.height, 10.0f);
    arc.layout(128.0f, 1.0f, 1.0f);
    EXPECT_EQ(arc.width, 128.0f);
    for (int32_t i = 0; i < 16; ++i) {
        const float e = std::sin(kElectricityArcSkinPi * i / 15.0f);
        const ElectricityArcSkin::Knot& k = arc.knots[i];
        EXPECT_NEAR(k.amplitude, 128.0f / 16.0f * e, 1e-4) << i;
        EXPECT_NEAR(k.restX, 64.0f - 128.0f * i / 15.0f, 1e-4) << i;   // from +L/2 to -L/2
        EXPECT_NEAR(k.restY, -e * 16.0f, 1e-4) << i;                   // a bow of 1 sags L/8
        EXPECT_NEAR(k.u, 0.75f + (0.25f - 0.75f) * i / 15.0f, 1e-5) << i;   // two frames' worth of u
        EXPECT_NEAR(k.phase, 2.0f * kElectricityArcSkinPi * i / 15.0f, 1e-5) << i;      // one wave cycle along the arc
        EXPECT_FLOAT_EQ(arc.vertexBuffer.vertices[2 * i].v, 0.5f);
        EXPECT_FLOAT_EQ(arc.vertexBuffer.vertices[2 * i + 1].v, 0.75f);
    }
    struct Case { float length; float width; };
    const Case lengths[] = {{-50.0f, 0.0f}, {0.0f, 0.0f}, {32.0f, 32.0f}};
    for (const Case& c : lengths) {
        arc.layout(c.length, 1.0f, 0.0f);
        EXPECT_EQ(arc.width, c.width) << c.length;
        EXPECT_NEAR(arc.knots[15].u, 0.25f, 1e-6);
        EXPECT_TRUE(std::isfinite(arc.knots[7].amplitude));
    }
    // One knot: no envelope, sits at +L/2.
    ElectricityArcSkin one(ElectricityArcSkin::MODE_WAVE, 1);
    one.setSkin(&source);
    one.layout(100.0f, 1.0f, 1.0f);
    EXPECT_EQ(one.knots[0].amplitude, 0.0f);
    EXPECT_EQ(one.knots[0].restX, 50.0f);
    EXPECT_EQ(one.knots[0].restY, 0.0f);
}

TEST_F(ArcSkin, TaperPinchesTheEnds) {
    struct Case { float taper; float scale; float endWidth; float middleWidth; };
    const Case cases[] = {{0.0f, 1.0f, 10.0f, 10.0f}, {0.0f, 2.0f, 20.0f, 20.0f}, {1.0f, 1.0f, 0.0f, 10.0f},
                          {0.5f, 1.0f, 5.0f, 10.0f}};
    for (const Case& c : cases) {
        ElectricityArcSkin arc(ElectricityArcSkin::MODE_STRAIGHT, 9);
        arc.setSkin(&source);
        arc.layout(200.0f, 1.0f, 0.0f);
        arc.taper = c.taper;
        arc.widthScale = c.scale;
        arc.tick(0.0, kElectricityArcSkinStep);
        EXPECT_NEAR(bandWidth(arc, 0), c.endWidth, 1e-4) << "taper " << c.taper;
        EXPECT_NEAR(bandWidth(arc, 8), c.endWidth, 1e-4) << "taper " << c.taper;
        EXPECT_NEAR(bandWidth(arc, 4), c.middleWidth, 1e-4) << "taper " << c.taper;
        EXPECT_NEAR(centreY(arc, 4), 0.0f, 1e-4);   // straight: no wobble
    }
}

TEST_F(ArcSkin, KnotsMoveByMode) {
    // Wave: the ends never move; the others run up and down at two cycles a second.
    ElectricityArcSkin wave(ElectricityArcSkin::MODE_WAVE, 16);
    wave.setSkin(&source);
    wave.layout(160.0f, 1.0f, 0.0f);
    wave.textureScroll = 0.125f;
    for (int32_t frame = 0; frame < 20; ++frame) {
        wave.tick(0.0, kElectricityArcSkinStep);
        EXPECT_NEAR(centreY(wave, 0), 0.0f, 1e-4);
        EXPECT_NEAR(centreY(wave, 15), 0.0f, 1e-4);
        const ElectricityArcSkin::Knot& k = wave.knots[5];
        EXPECT_NEAR(centreY(wave, 5), k.amplitude * std::sin(k.phase), 1e-3);
        EXPECT_EQ(wave.vertexBuffer.vertices[10].x, k.restX);   // wave knots keep their x
        EXPECT_FLOAT_EQ(wave.vertexBuffer.vertices[10].u, k.u + 0.125f);
    }
    EXPECT_NEAR(wave.knots[5].phase, 2.0f * kElectricityArcSkinPi * 5 / 15.0f + 4.0f * kElectricityArcSkinPi * 20 * kElectricityArcSkinStep, 1e-4);
    // Jitter: each knot circles its rest point at its own speed, one to four turns a second.
    ElectricityArcSkin jitter(ElectricityArcSkin::MODE_JITTER, 7);
    jitter.setSkin(&source);
    jitter.layout(256.0f, 1.0f, 0.0f);
    for (int32_t i = 1; i < 6; ++i) {
        const ElectricityArcSkin::Knot& k = jitter.knots[i];
        const float segment = 256.0f / 7.0f;
        EXPECT_GE(k.amplitude, segment * jitter.envelope(i) / 8.0f - 1e-4) << i;
        EXPECT_LE(k.amplitude, segment * jitter.envelope(i) / 4.0f + 1e-4) << i;
        EXPECT_GE(std::fabs(k.phaseSpeed), 2.0f * kElectricityArcSkinPi - 1e-4) << i;
        EXPECT_LE(std::fabs(k.phaseSpeed), 8.0f * kElectricityArcSkinPi + 1e-4) << i;
    }
    for (int32_t frame = 0; frame < 10; ++frame) {
        jitter.tick(0.0, kElectricityArcSkinStep);
        for (int32_t i = 0; i < 7; ++i) {
            const ElectricityArcSkin::Knot& k = jitter.knots[i];
            const float dx = jitter.vertexBuffer.vertices[2 * i].x - k.restX;
            const float dy = centreY(jitter, i) - k.restY;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), k.amplitude, 1e-3) << "knot " << i;
        }
    }
}

TEST_F(ArcSkin, MoreThan32KnotsIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL({ ElectricityArcSkin arc(ElectricityArcSkin::MODE_WAVE, 33); }, "numKnots<=MAXKNOTS");
}

}  // namespace electricityarcskintest
