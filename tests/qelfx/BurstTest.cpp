// Flares and bursts: the skins they pick, the fan rolls foreseen from the seed, the flight and
// frames of the particles, the spark streaks, and the end of every effect (also for empty
// bursts and for rates that could never end).
#include <cmath>
#include <limits>
#include <string>

#include "BurstFan.h"
#include "BurstParticle.h"
#include "EffectResources.h"
#include "ExplosionBurst.h"
#include "Flare.h"
#include "GlintBurst.h"
#include "GlintParticle.h"
#include "ParticleBurst.h"
#include "QelMath.h"
#include "SmokeBurst.h"
#include "SparkBurst.h"
#include "SparkParticle.h"
#include "TestSupport.h"

using fxtest::EffectResources;
using fxtest::RollMirror;
using qeltest::BareEngine;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class BurstTest : public testing::Test {
protected:
    // Every test starts from seed 4242, so a RollMirror made from randomSeed predicts each value
    // the effects roll, in the order they roll them.
    void SetUp() override { randomSeed = 4242; }
    // A layer holds the effect; its tick removes what has ended. Returns the frames until the
    // layer is empty (limit + 1 when it never is).
    int runUntilGone(QelBase* effect, double dt, int limit) {
        // Every frame ticks the layer with the same dt; the count stops at the first frame after
        // which the layer has no child.
        layer.addTail(effect);
        for (int frame = 1; frame <= limit; ++frame) {
            layer.tick(0.0, dt);
            if (!layer.firstChild) return frame;
        }
        return limit + 1;
    }
    // dynamic_cast yields null when the found resource is not a Skin.
    Skin* skin(const wchar_t* name) { return dynamic_cast<Skin*>(theEngine->resourceManager->find(name, true)); }

    // The engine is declared first, so it is built before resources and layer and destroyed after
    // them; the EffectResources destructor reaches theEngine's resource manager.
    BareEngine engine;
    EffectResources resources;
    QelBase layer;
};

}  // namespace

// Sizes up to 2 take the small flare's frames and keep the size; 2.5 takes the big flare and
// stores half, 1.25. The frame is clamped into the small texture's four, so 99 shows the last and
// -4 the first.
TEST_F(BurstTest, FlarePicksItsSkinBySize) {
    Texture* small = dynamic_cast<Texture*>(theEngine->resourceManager->find(L"flareSmall", true));
    struct Row { float size; int32_t frame; Skin* expected; float stored; };
    const Row rows[] = {
        {1.0f, 2, small->skins[2], 1.0f},
        {2.0f, 0, small->skins[0], 2.0f},
        {2.5f, 1, skin(L"flareBig:0"), 1.25f},
        {1.0f, 99, small->skins[3], 1.0f},   // out of range: the last frame
        {1.0f, -4, small->skins[0], 1.0f},
    };
    for (const Row& r : rows) {
        Flare f(0x80ff8040u, r.frame, 5, 6, 7, r.size, 6.0);
        EXPECT_EQ(f.pSkin, r.expected) << r.size << " frame " << r.frame;
        EXPECT_EQ(f.size, r.stored) << r.size;
        EXPECT_EQ(f.position, Vector(5, 6, 7));
        EXPECT_EQ(f.color, 0x80ff8040u);
    }
}

TEST_F(BurstTest, FlareShrinksWithAFlickerAndEnds) {
    Flare* f = new Flare(0xffffffffu, 0, 0, 0, 0, 1.0f, 4.0);
    RollMirror mirror(randomSeed);
    f->tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(f->progress, 0.5f);
    EXPECT_FLOAT_EQ(f->scale.x, 0.5f * (0.75f + 0.5f * mirror.roll()));
    EXPECT_EQ(f->scale.x, f->scale.y);
    EXPECT_FALSE(f->bMarkedForDeletion);
    EXPECT_EQ(runUntilGone(f, 0.125, 10), 2);   // progress 1.0 still shows, 1.5 ends
}

// Rates 0, -2 and NaN would never reach the end, so the flare is removed in its first frame.
TEST_F(BurstTest, FlareWithARateThatNeverEndsGoesAtOnce) {
    for (double rate : {0.0, -2.0, kNaN}) EXPECT_EQ(runUntilGone(new Flare(0xffffffffu, 0, 0, 0, 0, 1, rate), 0.1, 5), 1) << rate;
}

// Each glint takes three rolls: s = 2r - 1 in [-1, 1), then a reach between 10 and 30 cut by cos(s
// × π/2) towards the fan's sides along angle 1 + 0.5 s around (10, 20), then a spin over a full
// turn.
TEST_F(BurstTest, GlintsFollowTheFanRolls) {
    RollMirror mirror(randomSeed);
    GlintBurst* burst = new GlintBurst(3, 0xff00ff00u, 10, 20, 1, 10, 30, 1.0f, 1.0f, 2.0);
    ASSERT_EQ(burst->getCount(), 3u);
    for (BasicLink* l = burst->firstChild; l; l = l->next) {
        GlintParticle* g = static_cast<GlintParticle*>(l);
        const float s = 2.0f * mirror.roll() - 1.0f;
        const float distance = (10.0f + mirror.roll() * 20.0f) * std::cos(s * QEL_PI_2);
        const float angle = 1.0f + s * 0.5f;
        EXPECT_NEAR(g->end.x, 10.0f + std::cos(angle) * distance, 1e-4f);
        EXPECT_NEAR(g->end.y, 20.0f + std::sin(angle) * distance, 1e-4f);
        EXPECT_EQ(g->end.z, 1.0f);
        EXPECT_FLOAT_EQ(g->spin, mirror.roll() * M_2PI);
        EXPECT_EQ(g->pSkin, skin(L"glint:0"));
        EXPECT_EQ(g->color, 0xff00ff00u);
        EXPECT_TRUE(g->bSkipVisibility);
    }
    delete burst;
}

// Reach 100 at rate 2: a 0.25 s tick gives t = 0.5 and x = 100 × (1 - 0.5²) = 75, slowing at the
// end; scale falls to 1.125 with z kept at 1, and rotation moves 2.0 past the spin.
TEST_F(BurstTest, GlintFliesWithASlowEndAndShrinks) {
    GlintParticle* g = new GlintParticle(0xffffffffu, Vector(0, 0, 0), 100, 0, 2.0);
    const float spin = g->spin;
    g->tick(0.0, 0.25);   // t = 0.5
    EXPECT_NEAR(g->position.x, 75.0f, 1e-3f);
    EXPECT_NEAR(g->scale.x, 1.5f - 1.5f * 0.25f, 1e-6f);
    EXPECT_EQ(g->scale.z, 1.0f);
    EXPECT_NEAR(g->rotation.z, spin + 2.0f, 1e-5f);
    EXPECT_EQ(runUntilGone(g, 0.25, 5), 2);   // t = 1 still shows, t = 1.5 ends
}

// With the second argument true each particle takes four rolls, one fewer than in the next test; s
// becomes the direction s × π, covering the whole turn, and equal minimum and maximum reach put
// every end on the circle of radius 50.
TEST_F(BurstTest, FullCircleFanIsNotShortened) {
    RollMirror mirror(randomSeed);
    ParticleBurst* burst = new ParticleBurst(16, true, 0xffffffffu, resources.texture(4), 0, 0, 0, 50, 50, 0.0f, M_2PI,
                                             1.0, 1.0, 1, 1);
    for (BasicLink* l = burst->firstChild; l; l = l->next) {
        BurstParticle* p = static_cast<BurstParticle*>(l);
        const float s = 2.0f * mirror.roll() - 1.0f;
        mirror.roll();
        mirror.roll();
        mirror.roll();
        EXPECT_NEAR(std::hypot(p->end.x, p->end.y), 50.0f, 1e-3f);
        EXPECT_NEAR(p->rotation.z, s * QEL_PI, 1e-5f);   // turned along its flight
    }
    delete burst;
}

// With the second argument false each particle takes five rolls: two for its flight, then a rate
// in [0.3, 0.6), a scale in [3, 4) and a spin over a full turn; the skin is chosen only by the
// first tick.
TEST_F(BurstTest, ParticleRatesAndScalesComeFromTheirRolls) {
    RollMirror mirror(randomSeed);
    ParticleBurst* burst = new ParticleBurst(4, false, 0xffffffffu, resources.texture(4), 0, 0, 0, 10, 100, 0.0f, M_2PI,
                                             0.3, 0.6, 3, 4);
    for (BasicLink* l = burst->firstChild; l; l = l->next) {
        BurstParticle* p = static_cast<BurstParticle*>(l);
        mirror.roll();
        mirror.roll();
        EXPECT_FLOAT_EQ(static_cast<float>(p->rate), 0.3f + mirror.roll() * static_cast<float>(0.6 - 0.3));
        EXPECT_FLOAT_EQ(p->scale.x, 3.0f + mirror.roll() * 1.0f);
        EXPECT_FLOAT_EQ(p->rotation.z, mirror.roll() * M_2PI);
        EXPECT_EQ(p->pSkin, nullptr);   // no skin before the first tick
    }
    delete burst;
}

// Reach 10 at rate 1: the frame index rises with t, the particle is still alive at exactly t = 1
// with x = 10, and the next tick past 1 marks it for deletion.
TEST_F(BurstTest, BurstParticleStepsThroughTheFrames) {
    Texture* frames = resources.texture(4);   // 4 frames
    BurstParticle p(false, 0xffffffffu, frames, Vector(0, 0, 0), 10, 0, 1.0, 1);
    struct Row { double step; int frame; };
    const Row rows[] = {{0.1, 0}, {0.2, 0}, {0.1, 1}, {0.3, 2}, {0.3, 3}};   // t 0.1 0.3 0.4 0.7 1.0
    for (const Row& r : rows) {
        p.tick(0.0, r.step);
        EXPECT_EQ(p.pSkin, frames->skins[static_cast<size_t>(r.frame)]) << p.timeInState;
        EXPECT_FALSE(p.bMarkedForDeletion);
    }
    EXPECT_NEAR(p.position.x, 10.0f, 1e-4f);
    p.tick(0.0, 0.01);
    EXPECT_TRUE(p.bMarkedForDeletion);
}

// Null frames leave the skin null while the flight still runs: t = 0.5 gives 10 × (1 - 0.25) =
// 7.5. Rates 0, -1, NaN and infinity end the burst in its first frame.
TEST_F(BurstTest, ParticleWithoutFramesOrUsableRateDoesNotCrash) {
    BurstParticle bare(false, 0xffffffffu, nullptr, Vector(), 10, 0, 1.0, 1);
    bare.tick(0.0, 0.5);
    EXPECT_EQ(bare.pSkin, nullptr);
    EXPECT_NEAR(bare.position.x, 7.5f, 1e-4f);
    for (double rate : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(runUntilGone(new ParticleBurst(3, false, 0, resources.texture(4), 0, 0, 0, 1, 2, 0, 1, rate, rate, 1, 1),
                               0.1, 5),
                  1)
            << rate;
    }
}

TEST_F(BurstTest, EmptyBurstsEndOnTheirFirstTick) {
    // Counts of zero or below, INT_MIN included, make no particles, so the burst is gone after one
    // tick.
    for (int32_t count : {0, -7, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(runUntilGone(new GlintBurst(count, 0, 0, 0, 0, 1, 2, 0, 1, 1.0), 0.01, 3), 1) << count;
        EXPECT_EQ(runUntilGone(new ExplosionBurst(count, 0, 0, 0, 0, 1, 2, 0, 1, 1.0, 1.0, 1, 1), 0.01, 3), 1) << count;
    }
    // The flare of a spark burst still takes its quarter second.
    EXPECT_EQ(runUntilGone(new SparkBurst(0, 0, 0, 0, 0, 1, 2, 0, 1, 1.0, 1.0f), 0.05, 10), 5);
}

// The INT_MAX count is cut to BurstFan::kMaxParticles.
TEST_F(BurstTest, HugeCountsAreCapped) {
    GlintBurst burst(std::numeric_limits<int32_t>::max(), 0, 0, 0, 0, 1, 2, 0, 1, 1.0);
    EXPECT_EQ(burst.getCount(), static_cast<uint32_t>(BurstFan::kMaxParticles));
}

TEST_F(BurstTest, ExplosionAndSmokeUseTheirTextures) {
    ExplosionBurst explosion(10, 0xffffffffu, 0, 0, 0, 10, 100, 0, M_2PI, 0.3, 0.6, 3, 4);
    SmokeBurst smoke(2, 0xffffffffu, 0, 0, 0, 10, 100, 0, M_2PI, 0.3, 0.6, 3, 4);
    EXPECT_EQ(static_cast<BurstParticle*>(explosion.firstChild)->frames, resources.texture(4));
    EXPECT_EQ(static_cast<BurstParticle*>(smoke.firstChild)->frames, resources.texture(5));
    EXPECT_EQ(explosion.getCount(), 10u);
    // Rates 0.3 to 0.6: every particle is gone after 1 / 0.3 s.
    EXPECT_LE(runUntilGone(new ExplosionBurst(10, 0xffffffffu, 0, 0, 0, 10, 100, 0, M_2PI, 0.3, 0.6, 3, 4), 0.05, 200),
              68);
}

// Colour 0 gives the burst the default 0xff0040ff with white sparks on spark:1; a tint goes to the
// burst and its sparks, which use spark:0. A spark's x scale is 0 before its first tick.
TEST_F(BurstTest, SparkBurstColours) {
    SparkBurst plain(2, 0, 0, 0, 0, 10, 20, 0, 1, 2.0, 1.0f);
    EXPECT_EQ(plain.color, 0xff0040ffu);
    EXPECT_EQ(plain.pSkin, skin(L"flareBig:0"));
    const SparkParticle* white = static_cast<SparkParticle*>(plain.firstChild);
    EXPECT_EQ(white->pSkin, skin(L"spark:1"));
    EXPECT_EQ(white->color, 0xffffffffu);
    EXPECT_EQ(white->scale.x, 0.0f);
    SparkBurst tinted(1, 0xff336699u, 0, 0, 0, 10, 20, 0, 1, 2.0, 1.0f);
    EXPECT_EQ(tinted.color, 0xff336699u);
    const SparkParticle* spark = static_cast<SparkParticle*>(tinted.firstChild);
    EXPECT_EQ(spark->pSkin, skin(L"spark:0"));
    EXPECT_EQ(spark->color, 0xff336699u);
}

TEST_F(BurstTest, SparkStreakGrowsThenItsTailOvertakesTheHead) {
    // Skins "spark:*" are 32 wide.
    SparkParticle* s = new SparkParticle(Vector(1, 2, 0), 100, 0, 2.0, 0);
    // Rate 2 with 0.1 s gives t = 0.2 and head x = 1 + 100 × (1 - 0.8²) = 37; the streak's 36
    // units over the 32-wide skin make x scale 1.125 and y scale half that.
    s->tick(0.0, 0.1);   // t = 0.2: no tail yet
    EXPECT_NEAR(s->position.x, 1.0f + 100.0f * (1.0f - 0.64f), 1e-3f);
    EXPECT_NEAR(s->scale.x, 36.0f / 32.0f, 1e-4f);
    EXPECT_NEAR(s->scale.y, 36.0f / 64.0f, 1e-4f);
    s->tick(0.0, 0.05);   // t = 0.3
    // The tail starts at t = 0.25 with reach 125, so at t = 0.3 it is at 125 × (1 - 0.95²) ≈ 12.19
    // and the streak is 51 - 12.19 long; its longer reach lets it overtake the head.
    const double head = 100.0 * (1.0 - 0.49), tail = 125.0 * (1.0 - 0.95 * 0.95);
    EXPECT_NEAR(s->scale.x, (head - tail) / 32.0, 1e-4);
    // With rate 2 the spark lasts about 0.38 s.
    const int frames = runUntilGone(s, 0.01, 100);
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 24);
}

TEST_F(BurstTest, SparksOfNoLengthStillEnd) {
    // Reach 0 or -10 still ends within 13 frames of 0.05, that is 0.65 s.
    for (float distance : {0.0f, -10.0f}) EXPECT_LE(runUntilGone(new SparkParticle(Vector(), distance, 0, 2.0, 0), 0.05, 100), 13) << distance;
    EXPECT_EQ(runUntilGone(new SparkParticle(Vector(), 10, 0, kNaN, 0), 0.05, 100), 1);
}

// The flare's scale is 1 half-way through its quarter second and 0 at its end; render then runs
// without a device, and the loop's cap of 100 hundredths leaves room for the sparks' 0.38 s.
TEST_F(BurstTest, SparkBurstEndsAfterItsFlareAndSparks) {
    SparkBurst* burst = new SparkBurst(5, 0, 0, 0, 0, 50, 60, 0, 1, 2.0, 2.0f);   // sparks last about 0.38 s
    layer.addTail(burst);
    layer.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(burst->scale.x, 1.0f);   // half of its quarter second
    layer.tick(0.0, 0.125);
    EXPECT_EQ(burst->scale.x, 0.0f);
    burst->render();   // sparks, then the flare: no device needed
    int frames = 0;
    while (layer.firstChild && frames < 100) {
        layer.tick(0.0, 0.01);
        ++frames;
    }
    EXPECT_EQ(layer.firstChild, nullptr);
}
