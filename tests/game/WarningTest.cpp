// Warnings on the playfield: the cone's wedge (its point, its far edge, its texture at its own
// scale), how warning beams and cones end (life, the followed object gone, or never), and the
// zone ring laid round its radius, top edge outwards; and the lock-on cone a beam gun shows when
// debugging.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "ClientEffects.h"
#include "EffectDangerZone.h"
#include "EffectSafeZone.h"
#include "EffectWarningBeam.h"
#include "EffectWarningCone.h"
#include "FlareRing.h"
#include "Matrix.h"
#include "OutletContinuous.h"
#include "Quad.h"
#include "QelMath.h"
#include "TaperStrip.h"
#include "Texture.h"
#include "VertexBuffer.h"
#include "ThrowSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace warningtest {

using namespace throwtest;

TEST(Warning, ConeOpensFromItsPointAlongItsRotation) {
    ThrowGame g;   // the game's art
    Quad* source = ClientEffects::quad(L"warningBeam:1");
    struct Case {
        float length;
        float halfAngle;
        float farWidth;
    };
    const Case cases[] = {{600.0f, QEL_PI / 8.0f, 229.61f}, {1.414f * 800.0f, QEL_PI / 32.0f, 110.87f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EffectWarningCone::farWidth(c.length, c.halfAngle), c.farWidth, 0.01f) << c.length;
        EffectWarningCone cone(source, c.length, c.halfAngle);
        const Vector at(100.0f, 50.0f, 0.0f), turned(0.0f, 0.0f, QEL_PI_2);
        cone.setTransform(nullptr, &at, &turned, nullptr, nullptr);
        ASSERT_EQ(cone.pSkin, cone.strip);
        ASSERT_EQ(cone.strip->count, 16) << "pairs with the detail on";
        const Vertex* v = cone.strip->vertexBuffer.vertices;
        auto world = [&](int32_t i) { return transformPoint(Vector(v[i].x, v[i].y, 0.0f), cone.Xform); };
        // The last pair is the point, at the cone's position; the first the far edge, a length
        // away along the rotation (straight up here) and spread across it.
        for (int32_t i : {30, 31}) {
            EXPECT_NEAR(world(i).x, 100.0f, 0.01f) << c.length;
            EXPECT_NEAR(world(i).y, 50.0f, 0.01f) << c.length;
        }
        EXPECT_NEAR(world(0).y, 50.0f + c.length, 0.05f) << c.length;
        EXPECT_NEAR(world(1).y, 50.0f + c.length, 0.05f) << c.length;
        EXPECT_NEAR(std::fabs(world(0).x - world(1).x), c.farWidth, 0.05f) << c.length;
        EXPECT_NEAR(world(0).x + world(1).x, 200.0f, 0.05f) << c.length;
        // The texture lies at its own scale: one repeat per texture width along the cone.
        const float repeats = c.length / static_cast<float>(source->pTexture->width);
        EXPECT_NEAR(v[0].u - v[30].u, repeats, 0.001f) << c.length;
    }
}

TEST(Warning, BeamsAndConesEndWithTheirLifeOrTheirObject) {
    ThrowGame g;
    enum Follow { NOTHING, LIVE_OBJECT, OBJECT_GOES };
    struct Case {
        const char* what;
        double life;
        Follow follow;
        double endsAfter;   // seconds of ticks of 1/64 s; 0 for never within ten
    };
    const Case cases[] = {
        {"no life and nothing followed: it stays", 0.0, NOTHING, 0.0},
        {"a life of one second", 1.0, NOTHING, 1.0},
        {"following a live object with no life: it stays", 0.0, LIVE_OBJECT, 0.0},
        {"the followed object goes at 0.5 s with life left: it goes on the next tick", 5.0, OBJECT_GOES, 0.5 + 1.0 / 64},
    };
    const double dt = 1.0 / 64.0;
    for (const Case& c : cases) {
        for (bool isCone : {false, true}) {
            const std::string what = std::string(isCone ? "cone: " : "beam: ") + c.what;
            std::unique_ptr<Renderable> warning;
            std::unique_ptr<QelBase> followed(c.follow == NOTHING ? nullptr : new QelBase());
            if (isCone) {
                auto* cone = new EffectWarningCone(ClientEffects::quad(L"warningBeam:1"), 600.0f, QEL_PI / 8.0f);
                cone->life = c.life;
                if (followed) cone->follow(followed.get());
                warning.reset(cone);
            } else {
                auto* beam = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
                beam->setLength(480.0f);
                beam->life = c.life;
                if (followed) beam->follow(followed.get());
                warning.reset(beam);
            }
            double t = 0.0, endedAt = 0.0;
            for (int32_t i = 0; i < 640 && endedAt == 0.0; ++i) {
                if (c.follow == OBJECT_GOES && t >= 0.5) followed.reset();
                warning->tick(t, dt);
                t += dt;
                if (warning->bMarkedForDeletion) endedAt = t;
            }
            if (c.endsAfter == 0.0) EXPECT_EQ(endedAt, 0.0) << what;
            else EXPECT_NEAR(endedAt, c.endsAfter, 1e-9) << what;
        }
    }
}

TEST(Warning, ZoneRingLiesAcrossItsRadius) {
    ThrowGame g;
    const float h = ClientEffects::quad(L"warningStrip:0")->frameHeight();
    ASSERT_GT(h, 0.0f);
    EffectDangerZone danger(Vector(10.0f, 20.0f, 0.0f), 0.0f, 150.0f);
    EffectSafeZone safe(Vector(-10.0f, 0.0f, 0.0f), 0.0f, 90.0f);
    struct Case {
        EffectWarningStrip* zone;
        float radius;
        UColor colour;
    };
    const Case cases[] = {{&danger, 150.0f, 0xff0040ffu}, {&safe, 90.0f, 0xff00ff00u}};
    for (const Case& c : cases) {
        FlareRing* ring = dynamic_cast<FlareRing*>(c.zone->pSkin);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->segments, 64) << "segments with the detail on";
        // Each pair: the frame's top edge on the outside, its bottom edge on the inside.
        const Vertex* v = ring->vertexBuffer.vertices;
        EXPECT_NEAR(std::hypot(v[0].x, v[0].y), c.radius + h / 2, 0.01f);
        EXPECT_NEAR(std::hypot(v[1].x, v[1].y), c.radius - h / 2, 0.01f);
        EXPECT_EQ(v[0].v, ring->uvTopLeft.v);
        EXPECT_EQ(v[1].v, ring->uvBottomRight.v);
        EXPECT_EQ(c.zone->ringColour, c.colour);
    }
}

TEST(Warning, BeamGunDebugConeSpansItsLockOnWidth) {
    ThrowGame g;
    struct Case {
        float aim;
        float width;
    };
    const Case cases[] = {{0.0f, 0.2f}, {QEL_PI_2, 0.5f}, {-2.0f, 0.0f}};
    for (const Case& c : cases) {
        OutletContinuous outlet;   // no ship: the muzzle is its position, the aim its offset
        outlet.position = Vector(30.0f, -40.0f, 0.0f);
        outlet.angleOffset = c.aim;
        outlet.beamWidth = c.width;
        VertexBuffer triangle;
        outlet.fillDebugCone(triangle);
        ASSERT_EQ(triangle.count, 3);
        const Vertex* v = triangle.vertices;
        EXPECT_FLOAT_EQ(v[0].x, 30.0f);
        EXPECT_FLOAT_EQ(v[0].y, -40.0f);
        EXPECT_EQ(v[0].color, 0x20ffff00u) << "translucent at the apex";
        for (int32_t i : {1, 2}) {
            const float dx = v[i].x - 30.0f, dy = v[i].y + 40.0f;
            EXPECT_NEAR(std::hypot(dx, dy), 400.0f, 0.01f) << c.aim;
            const float off = std::remainder(std::atan2(dy, dx) - c.aim, 2.0f * QEL_PI);
            EXPECT_NEAR(std::fabs(off), c.width / 2, 1e-4f) << c.aim;
            EXPECT_EQ(v[i].color, 0x40ffffffu);
        }
        EXPECT_NEAR(std::remainder(std::atan2(v[1].y + 40.0f, v[1].x - 30.0f) -
                                       std::atan2(v[2].y + 40.0f, v[2].x - 30.0f), 2.0f * QEL_PI),
                    -c.width, 1e-4f)
            << "the corners lie on either side of the aim";
    }
}

}  // namespace warningtest
