// The client effects of the heavy shots and the super weapon as their edge cases give them: the
// rocket trail's emission and fading, the energy pull's growing streak count, the portal's phases
// and tilt, the flame smoke's colours and stretch.
#include <cmath>

#include "EffectEnergyPull.h"
#include "EffectFlameSmoke.h"
#include "EffectFlameSmokeParticle.h"
#include "EffectPortal.h"
#include "ExhaustRocket.h"
#include "ExhaustRocketParticle.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "TestSupport.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace satelliteeffectstest {

namespace {

constexpr float kPi = 3.14159265358979323846f;

TEST(SatelliteEffects, RocketTrailEmitsAcrossItsLineAndFades) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    ExhaustRocket trail;
    // Starts invisible; every puff has shown within a quarter second.
    for (ExhaustRocketParticle* p : trail.particles) EXPECT_TRUE(p->bHidden);
    trail.position = Vector(100, 50, 0);
    trail.angle = 0.5f;
    trail.width = 16.0f;
    trail.speed = 0.0f;
    for (int i = 0; i < 17; ++i) trail.tick(0.0, 1.0 / 64.0);
    for (ExhaustRocketParticle* p : trail.particles) EXPECT_FALSE(p->bHidden);

    struct Case {
        float r, scale, fadeRate, offset;   // offset along the line's normal (angle + pi/2)
    };
    const Case cases[] = {{0.0f, 1.0f, 4.0f, 0.0f}, {-0.999f, 0.50079f, 7.996f, -7.992f}, {0.5f, 0.8536f, 6.0f, 4.0f}};
    for (const Case& c : cases) {
        ExhaustRocketParticle& p = *trail.particles[0];
        trail.respawnAt(p, c.r);
        EXPECT_NEAR(p.scale.x, c.scale, 1e-3f) << c.r;
        EXPECT_NEAR(p.fadeRate, c.fadeRate, 1e-3f) << c.r;
        EXPECT_NEAR(p.position.x, 100.0f + std::cos(0.5f + kPi / 2) * c.offset, 1e-3f) << c.r;
        EXPECT_NEAR(p.position.y, 50.0f + std::sin(0.5f + kPi / 2) * c.offset, 1e-3f) << c.r;
    }
    // With speed 0 a puff stays where it was emitted and only fades.
    ExhaustRocketParticle& p = *trail.particles[0];
    trail.respawnAt(p, 0.0f);
    const Vector at = p.position;
    trail.tick(0.0, 0.125);   // age 0 -> 0.5
    trail.tick(0.0, 0.0);
    EXPECT_EQ(p.position.x, at.x);
    EXPECT_EQ(p.position.y, at.y);
    EXPECT_EQ(p.color >> 24, static_cast<UColor>(127));
}

TEST(SatelliteEffects, EnergyPullStreaksGrowWithAgeUpTo50) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    EffectEnergyPull pull(0, Vector(0, 0, 0), 0.0f, 6.0, 2.0f, 1.0);
    struct Case {
        double age;
        int32_t limit;
    };
    const Case cases[] = {{0.0, 1}, {0.5, 16}, {1.0, 49}, {1.03, 50}, {10.0, 50}};
    for (const Case& c : cases) EXPECT_EQ(pull.particleLimit(c.age), c.limit) << c.age;
    EXPECT_NE(EffectEnergyPull::particleSkin(0), nullptr);
    EXPECT_EQ(EffectEnergyPull::particleSkin(3), nullptr);   // draws nothing
    EXPECT_EQ(EffectEnergyPull::ownColour(7), 0xffffffffu);
    // It spawns one streak a tick while under its limit, and grows to its size in 1 / grow rate.
    double clock = 0.0;
    for (int i = 0; i < 64; ++i) {
        clock += 1.0 / 64.0;
        pull.tick(clock, 1.0 / 64.0);
    }
    EXPECT_NEAR(pull.scale.x, 2.0f, 1e-5f);
    EXPECT_GT(pull.getCount(), 20u);
    EXPECT_LE(pull.getCount(), 50u);
}

TEST(SatelliteEffects, PortalOpensAndClosesOverTwoSecondsAndTiltsAcrossTheView) {
    struct Case {
        int32_t phase;
        double age;
        float share;
    };
    const Case cases[] = {{EffectPortal::STATE_OPENING, 0.0, 0.0f}, {EffectPortal::STATE_OPENING, 1.0, 0.5f},
                          {EffectPortal::STATE_OPENING, 2.0, 1.0f}, {EffectPortal::STATE_OPENING, 5.0, 1.0f},
                          {EffectPortal::STATE_OPEN, 0.3, 1.0f},    {EffectPortal::STATE_CLOSING, 0.0, 1.0f},
                          {EffectPortal::STATE_CLOSING, 1.0, 0.5f}, {EffectPortal::STATE_CLOSING, 3.0, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(EffectPortal::openShare(c.phase, c.age), c.share) << c.phase << " " << c.age;
    for (bool flip : {false, true}) {
        const float base = flip ? -kPi / 4 : kPi / 4;
        EXPECT_FLOAT_EQ(EffectPortal::tiltAt(flip, 0.0f), base - kPi / 4);
        EXPECT_FLOAT_EQ(EffectPortal::tiltAt(flip, 1.0f), base + kPi / 4);
    }
    // A live portal: half open after a second with its swirls; closing from full size whenever
    // it is switched, down to nothing in two seconds, keeping what swirls are left.
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    EffectPortal portal(0xffff8000u, true, Vector(0, 0, 0), 0.0f, 2.0f);
    double clock = 0.0;
    auto run = [&](int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            clock += 1.0 / 64.0;
            portal.tick(clock, 1.0 / 64.0);
        }
    };
    run(64);
    EXPECT_NEAR(portal.scale.x, 1.0f, 0.02f);
    EXPECT_GT(portal.getCount(), 0u);
    EXPECT_LE(portal.getCount(), static_cast<uint32_t>(EffectPortal::MAXSWIRLS_OPENING));
    portal.setState(EffectPortal::STATE_CLOSING, true, 0.0);
    run(1);
    EXPECT_NEAR(portal.scale.x, 2.0f, 0.02f);
    run(128);
    EXPECT_EQ(portal.scale.x, 0.0f);
    EXPECT_FALSE(portal.bMarkedForDeletion);
}

TEST(SatelliteEffects, FlameSmokeTurnsRedThenGreyAndRoundsOff) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    EffectFlameSmokeParticle puff(static_cast<Texture*>(nullptr), Vector(0, 0, 0), Vector(100, 0, 0), 1.0, 2.0f);
    puff.tick(0.25, 0.25);
    EXPECT_EQ(puff.color, 0xff0000ffu);   // pure red at a quarter of its life
    EXPECT_FLOAT_EQ(puff.scale.x, (6.0f - 5.0f * 0.25f) * 2.0f);
    puff.tick(1.0, 0.75);
    EXPECT_EQ(puff.color, 0xff404040u);   // dark grey at its end, one size long
    EXPECT_FLOAT_EQ(puff.scale.x, 2.0f);
    EXPECT_FLOAT_EQ(puff.scale.y, 2.0f);
    EXPECT_FLOAT_EQ(puff.position.x, 100.0f);
    EXPECT_FALSE(puff.bMarkedForDeletion);
    puff.tick(1.1, 0.1);
    EXPECT_TRUE(puff.bMarkedForDeletion);
    // The container goes with its last puff.
    EffectFlameSmoke smoke(3, Vector(0, 0, 0), 0.0f, 300.0f, 350.0f, 0.0f, kPi / 32, 1.0, 1.5, 0.75f, 1.25f);
    EXPECT_EQ(smoke.getCount(), 3u);
    double clock = 0.0;
    for (int i = 0; i < 80 && !smoke.bMarkedForDeletion; ++i) {
        clock += 1.0 / 64.0;
        smoke.tick(clock, 1.0 / 64.0);
    }
    EXPECT_TRUE(smoke.bMarkedForDeletion);
}

}  // namespace

}  // namespace satelliteeffectstest
