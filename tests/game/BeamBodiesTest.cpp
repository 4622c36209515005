// The drawn beams' arithmetic: the ribbon laid along a path (widths, sides, lead-in, texture
// along the path, clamping), the crazy beam's tangents, the arcs' width by length, the laser
// flash's fade and the hum's pitch by power.
#include <cmath>

#include <gtest/gtest.h>

#include "BeamRibbon.h"
#include "BezierPath.h"
#include "EffectCrazyBeam.h"
#include "EffectLaser.h"
#include "EffectLightning.h"
#include "OutletContinuous.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace beambodiestest {

namespace {

// A straight path along +x from the origin, 512 long, and a source frame 128 x 16.
struct StraightPath {
    StraightPath() {
        source.width = 128;
        source.height = 16;
        path.addPoint(Vector(0, 0, 0), 0.0f, Vector(100, 0, 0), 0.0f);
        path.addPoint(Vector(512, 0, 0), 0.0f, Vector(100, 0, 0), 0.0f);
    }
    qeltest::BareEngine engine;
    BezierPath path;
    Quad source;
};

}  // namespace

TEST(BeamRibbon, LaysItsSectionsAlongThePath) {
    struct Case {
        const char* name;
        int32_t sections;
        float taper, sideSplit, leadIn;
        float start, end, lowest, highest;
        int32_t section;             // the section looked at
        float s, left, right;        // its distance along the path and its edges' y
    };
    const Case cases[] = {
        {"one section: full width times (1 - taper)", 1, 0.5f, 0.5f, 0, 100, 300, 0, 512, 0, 100, 4, -4},
        {"centred", 5, 0, 0.5f, 0, 0, 400, 0, 512, 2, 200, 8, -8},
        {"all on the left", 5, 0, 1.0f, 0, 0, 400, 0, 512, 2, 200, 16, 0},
        {"all on the right", 5, 0, 0.0f, 0, 0, 400, 0, 512, 2, 200, 0, -16},
        {"taper: the ends are half as wide", 3, 0.5f, 0.5f, 0, 0, 400, 0, 512, 0, 0, 4, -4},
        {"lead-in: half width 8 past the lower clamp", 3, 0, 0.5f, 1, 0, 16, 0, 512, 1, 8, 4, -4},
        {"lead-in: nothing at the clamp itself", 3, 0, 0.5f, 1, 0, 16, 0, 512, 0, 0, 0, 0},
        {"start and end clamped into lowest .. highest", 3, 0, 0.5f, 0, -100, 900, 50, 450, 2, 450, 8, -8},
    };
    StraightPath straight;
    for (const Case& c : cases) {
        BeamRibbon ribbon(c.sections);
        ribbon.setPath(&straight.path);
        ribbon.setSkin(&straight.source);
        ribbon.taper = c.taper;
        ribbon.sideSplit = c.sideSplit;
        ribbon.leadIn = c.leadIn;
        ribbon.layout(c.start, c.end, c.lowest, c.highest);
        const Vertex& l = ribbon.vertexBuffer.vertices[2 * c.section];
        const Vertex& r = ribbon.vertexBuffer.vertices[2 * c.section + 1];
        const float origin = ribbon.origin3().x;
        EXPECT_NEAR(l.x + origin, straight.path.evaluate(nullptr, true, true, c.s).x, 1e-2f) << c.name;
        EXPECT_NEAR(l.y, c.left, 1e-3f) << c.name;
        EXPECT_NEAR(r.y, c.right, 1e-3f) << c.name;
    }
}

TEST(BeamRibbon, RepeatsTheTextureAlongThePath) {
    StraightPath straight;
    BeamRibbon ribbon(9);
    ribbon.setPath(&straight.path);
    ribbon.setSkin(&straight.source);
    ribbon.bPathTexturing = true;
    ribbon.textureOffset = 0.25f;
    ribbon.layout(0, 512, 0, 512);
    EXPECT_NEAR(ribbon.vertexBuffer.vertices[0].u, 0.25f, 1e-4f);
    EXPECT_NEAR(ribbon.vertexBuffer.vertices[17].u, 4.25f, 1e-3f);
    EXPECT_NEAR(ribbon.endPoint().x, 512.0f, 1e-2f);
}

TEST(BeamBodies, TheirArithmetic) {
    // The crazy beam's tangent: half the length when short, an eighth for a screen-high beam.
    struct Tangent {
        float length, screen, k;
    };
    const Tangent tangents[] = {{0, 480, 0}, {480, 480, 60}, {960, 480, 120}, {240, 480, 75}, {100, 0, 50}};
    for (const Tangent& t : tangents)
        EXPECT_NEAR(EffectCrazyBeam::tangentLength(t.length, t.screen), t.k, 1e-3f) << t.length << " on " << t.screen;
    // The arcs grow wider with their length.
    const float widths[][2] = {{0, 0.75f}, {256, 1.0f}, {512, 1.25f}, {1024, 1.75f}};
    for (const auto& w : widths) EXPECT_FLOAT_EQ(EffectLightning::widthForLength(w[0]), w[1]) << w[0];
    // The laser flash fades slowly at first and is gone by 0.2 s.
    const double ages[][2] = {{0, 255}, {0.1, 191}, {0.1997, 0}, {0.1995, 1}, {0.5, 0}};
    for (const auto& a : ages) EXPECT_EQ(EffectLaser::alphaAt(a[0]), static_cast<int32_t>(a[1])) << a[0];
    // The hum's pitch by power.
    EXPECT_FLOAT_EQ(OutletContinuous::pitchFor(0.5f), 1.0f);
    EXPECT_NEAR(OutletContinuous::pitchFor(1.1f), 1.18f, 1e-6f);
}

}  // namespace beambodiestest
