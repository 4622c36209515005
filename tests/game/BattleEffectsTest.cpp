// The local effects and their rules, one object at a time: the exhaust's thrust and particles, the
// arrival rings' pulse and flare-out, the ring effect's edges, the sparks' push away from straight
// down, the flash's life; and the orbit angle of the shields.
#include <cmath>

#include "AddonPanShield.h"
#include "BattleSupport.h"
#include "EffectFlash.h"
#include "EffectRing.h"
#include "EffectSparks.h"
#include "ExhaustSpaceship.h"
#include "ExhaustSpaceshipParticle.h"
#include "ClientEffects.h"
#include "ShipAttachmentRings.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battleeffectstest {

namespace {

constexpr float kPi = 3.14159265358979323846f;

class BattleEffects : public ::testing::Test {
protected:
    BattleEffects() { battletest::registerBattleResources(); }
    qeltest::BareEngine engine;
};

}  // namespace

TEST_F(BattleEffects, ExhaustThrust) {
    struct Case {
        float length, thrust;
        float flameLength, width, emission, flicker;
    };
    const Case cases[] = {
        {32, 2.0f, 64, 2.0f, 200, 0.25f},
        {16, 0.5f, 16, 0.5f, 50, 0.0625f},
        {16, 1.0f, 16, 1.0f, 100, 0.125f},
        {10, 4.0f, 40, 4.0f, 400, 0.25f},
    };
    for (const Case& c : cases) {
        ExhaustSpaceship exhaust;
        exhaust.setThrust(c.length, c.thrust);
        EXPECT_FLOAT_EQ(exhaust.flameLength, c.flameLength) << c.thrust;
        EXPECT_FLOAT_EQ(exhaust.widthFactor, c.width) << c.thrust;
        EXPECT_FLOAT_EQ(exhaust.emissionDistance, c.emission) << c.thrust;
        // At the flicker's peak (64 t = pi / 2) the flame is widest.
        exhaust.tick(kPi / 128.0, 0.0);
        EXPECT_NEAR(exhaust.scale.x, (1.0f + c.flicker) * c.width, 1e-4f) << c.thrust;
    }
}

TEST_F(BattleEffects, ExhaustParticlesLeaveBackwardsAndFadeTowardsTheEdges) {
    ExhaustSpaceship exhaust;
    exhaust.position = Vector(100, 50, 0);
    exhaust.rotation.z = kPi / 2;   // facing up: particles leave downwards
    ExhaustSpaceshipParticle& p = *exhaust.particles[0];
    exhaust.emit(p, 0.0f);
    EXPECT_EQ(p.brightness, 255);
    EXPECT_FLOAT_EQ(p.scale.x, 0.5f);
    EXPECT_NEAR(p.start.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.end.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.end.y, 50.0f - 100.0f, 1e-3f);
    exhaust.emit(p, -1.0f);
    EXPECT_EQ(p.brightness, 32);
    EXPECT_NEAR(p.scale.x, 0.25f, 1e-5f);
    // From one side of the flame (a quarter of its length off the centre line).
    EXPECT_NEAR(std::hypot(p.start.x - 100.0f, p.start.y - 50.0f), 4.0f, 1e-3f);
}

TEST_F(BattleEffects, ExhaustRestartHidesEveryParticleUntilItsPhaseRunsOut) {
    ExhaustSpaceship exhaust;
    for (int i = 0; i < 3; ++i) exhaust.tick(i / 64.0, 1.0 / 64.0);
    exhaust.restart();
    for (ExhaustSpaceshipParticle* p : exhaust.particles) {
        EXPECT_TRUE(p->bHidden);
        EXPECT_GE(p->phase, 0.0f);
        EXPECT_LT(p->phase, 1.0f);
    }
    // Within one crossing (1 / 1.3 s) every particle has been emitted again.
    for (int i = 0; i < 52; ++i) exhaust.tick(i / 64.0, 1.0 / 64.0);
    for (ExhaustSpaceshipParticle* p : exhaust.particles) EXPECT_FALSE(p->bHidden);
}

using BattleEffectsDeathTest = BattleEffects;

TEST_F(BattleEffectsDeathTest, ExhaustColourIndexBelowFour) {
    ExhaustSpaceship exhaust;
    EXPECT_QEL_FATAL(exhaust.colorizeExhaust(4, 0xffffffffu), "colorIndex<4");
}

TEST(BattleRings, PulseThenFlareOut) {
    struct Case {
        double remaining;
        float outer, inner, corona;
        int32_t alpha;
    };
    const float g3 = static_cast<float>(std::cos(24.0) * 0.5 + 0.5);
    const Case cases[] = {
        {3.0, 50 + 50 * g3, 25 * g3, (50 + 50 * g3) / 100, -1},
        {3.14159265358979323846 / 8, 50, 0, 0.5f, 255},
        {0.0, 850, 400, 8.5f, 0},
        {3.14159265358979323846 / 16, 50 + 800 * 0.5f, 200, (50 + 400) / 100.0f, 127},
    };
    for (const Case& c : cases) {
        const ShipAttachmentRings::Look look = ShipAttachmentRings::lookAt(c.remaining);
        EXPECT_NEAR(look.outer, c.outer, 1e-3f) << c.remaining;
        EXPECT_NEAR(look.inner, c.inner, 1e-3f) << c.remaining;
        EXPECT_NEAR(look.coronaScale, c.corona, 1e-4f) << c.remaining;
        EXPECT_EQ(look.alpha, c.alpha) << c.remaining;
    }
    EXPECT_NEAR(g3, 0.7121f, 1e-4f);
}

TEST(BattleRingEffect, InnerEdgeFollowsAfterItsStart) {
    struct Case {
        double c, innerStart;
        bool eased;
        float outer, inner;
    };
    const Case cases[] = {
        {0.25, 0.5, false, 0.25f, 0.0f},   // a full disc in the first half
        {0.75, 0.5, false, 0.75f, 0.5f},
        {1.0, 0.5, false, 1.0f, 1.0f},
        {0.75, 1.0, false, 0.75f, 0.0f},   // the hole never opens
        {0.5, 0.5, true, 0.75f, 0.0f},
        {0.75, 0.5, true, 0.9375f, 0.75f},
        {1.4, 0.5, false, 1.0f, 1.0f},     // clamped past the end
    };
    for (const Case& k : cases) {
        float outer = -1, inner = -1;
        EffectRing::edges(k.c, k.innerStart, k.eased, outer, inner);
        EXPECT_NEAR(outer, k.outer, 1e-5f) << k.c << " " << k.innerStart << " " << k.eased;
        EXPECT_NEAR(inner, k.inner, 1e-5f) << k.c << " " << k.innerStart << " " << k.eased;
    }
}

TEST(BattleSparks, SparksAimedDownArePushedAside) {
    struct Case {
        float direction, spread, r;
        float angle;
    };
    const Case cases[] = {
        {3 * kPi / 2, kPi, 0.5f, 3 * kPi / 2 - kPi / 8},       // straight down, pushed left of it
        {3 * kPi / 2, kPi, 0.6f, 3 * kPi / 2 + 0.1f * kPi + kPi / 8},
        {3 * kPi / 2, 2 * kPi, 0.5f, 3 * kPi / 2},             // a full turn: nothing pushed
        {kPi / 2, kPi / 2, 0.9f, kPi / 2 + 0.4f * kPi / 2},    // upwards: untouched
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EffectSparks::sparkDirection(c.direction, c.spread, c.r), c.angle, 1e-5f) << c.direction << " " << c.r;
}

TEST_F(BattleEffects, FlashShrinksWithAFlickerAndEndsAfterItsLife) {
    EffectFlash flash(ClientEffects::skin(L"flareMy:0"), 0xffffffffu, 0, 0, 0, 2.0f, 8.0);
    for (int i = 0; i < 4; ++i) flash.tick(0, 1.0 / 64.0);   // age 0.5
    EXPECT_GE(flash.scale.x, 0.375f * 2.0f - 1e-5f);
    EXPECT_LE(flash.scale.x, 0.625f * 2.0f + 1e-5f);
    EXPECT_FALSE(flash.bMarkedForDeletion);
    for (int i = 0; i < 4; ++i) flash.tick(0, 1.0 / 64.0);   // age 1: not yet over
    EXPECT_FALSE(flash.bMarkedForDeletion);
    flash.tick(0, 1.0 / 64.0);
    EXPECT_TRUE(flash.bMarkedForDeletion);
}

TEST(BattleShields, OrbitAngleWrapsIntoOneTurn) {
    struct Case {
        float angle, speed;
        double dt;
        float result;
    };
    const Case cases[] = {
        {0, 3, 1.0, 3.0f},
        {6.0f, 1, 0.5, 6.5f - 2 * kPi},
        {0.5f, -1, 1.0, 2 * kPi - 0.5f},
        {0, 0, 1.0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AddonPanShield::advanceAngle(c.angle, c.speed, c.dt), c.result, 1e-5f) << c.angle << " " << c.speed;
}

}  // namespace battleeffectstest
