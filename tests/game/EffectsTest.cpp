// The client-side effects of the flow: feathers, debris and burning streaks, the galaxy's glints,
// light rays, and the key glow's timeline on both peers.
#include <cmath>
#include <memory>

#include "EffectBurst.h"
#include "EffectBurstStreak.h"
#include "EffectDebris.h"
#include "EffectDebrisShard.h"
#include "EffectFeathers.h"
#include "EffectLightshard.h"
#include "FlowSupport.h"
#include "Galaxy.h"
#include "GalaxyGlint.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Corona.h"
#include "KeyGlow.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "TestSupport.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace effectstest {

using namespace gametest;
using namespace flowtest;

namespace {

constexpr double kStep = 1.0 / 64.0;
constexpr float kEffectsPi = 3.14159265f;

// Ticks a local effect the way its layer does, for the seconds; false once it marked itself.
template <class Effect>
bool tickFor(Effect& e, double seconds, double& clock) {
    const int32_t frames = static_cast<int32_t>(std::lround(seconds / kStep));
    for (int32_t i = 0; i < frames; ++i) {
        clock += kStep;
        e.tick(clock, kStep);
        if (e.bMarkedForDeletion) return false;
    }
    return true;
}

}  // namespace

TEST(Effects, FeatherTypesScaleAndStretchTheirLife) {
    qeltest::BareEngine engine;
    struct Case {
        int32_t type;
        float scaleFactor;
        double lifeFactor;
        UColor colour;
    };
    const Case cases[] = {{3, 1.0f, 1.0, 0xffffffffu}, {0, 2.0f, 2.0, 0xffffffffu}, {1, 2.0f, 2.0, 0xff6adbffu},
                          {4, 1.0f, 1.0, 0xff6adbffu}, {6, 0.5f, 1.0, 0xff6adbffu}};
    randomSeed = 1234;
    EffectFeathers plain(3, Vector(), 0.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        randomSeed = 1234;   // the same draws as the plain feather
        EffectFeathers f(c.type, Vector(), 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(f.featherScale, plain.featherScale * c.scaleFactor) << "type " << c.type;
        EXPECT_DOUBLE_EQ(f.life, plain.life * c.lifeFactor) << "type " << c.type;
        EXPECT_EQ(f.color, c.colour) << "type " << c.type;
    }
}

TEST(Effects, FeatherFliesOutSinksAndShrinksAwayAtTheEndOfItsLife) {
    qeltest::BareEngine engine;
    EffectFeathers f(3, Vector(10, 20, 0), 0.0f, kEffectsPi / 2.0f, 100.0f);
    f.life = 1.25;   // 0.85 of it is a whole number of frames
    double clock = 0.0;
    ASSERT_TRUE(tickFor(f, 1.0, clock));
    // Up 100 in the first second while sinking 64, swaying by 0.8 of the sway at 0.8 of its life.
    EXPECT_NEAR(f.position.y, 20.0f + 36.0f, 1e-3);
    const float swayNow = 16.0f * static_cast<float>(std::cos(f.timeInState * f.swayFrequency + f.swayPhase));
    EXPECT_NEAR(f.position.x, 10.0f + swayNow * 0.8f, 1e-3);
    ASSERT_TRUE(tickFor(f, 4 * kStep, clock));   // at 0.85 of its life: still full size
    EXPECT_NEAR(f.scale.x, f.featherScale, 1e-3);
    ASSERT_TRUE(tickFor(f, 12 * kStep, clock));   // at its life: gone to nothing
    EXPECT_NEAR(f.scale.x, 0.0f, 1e-3);
    EXPECT_FALSE(tickFor(f, kStep, clock));
}

TEST(Effects, DebrisAndBurstContainersEndWithTheirLastPieceOrAtOnceWhenEmpty) {
    qeltest::BareEngine engine;
    struct Case {
        bool bFade;
        double seconds;
        bool bAlive;
    };
    // A piece without fade that stays in view lives on; with fade it is gone once age x rate
    // passes 1.5 (the rate is 1 to 1.5 times the time scale of 1).
    const Case cases[] = {{false, 5.0, true}, {true, 0.9, true}, {true, 1.6, false}};
    for (const Case& c : cases) {
        EffectDebris debris(0, 3, c.bFade, Vector(), 0.0f, kEffectsPi / 2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0, 0.0);
        for (BasicLink* l = debris.firstChild; l; l = l->next) static_cast<QelBase*>(l)->bSkipVisibility = 1;
        double clock = 0.0;
        EXPECT_EQ(tickFor(debris, c.seconds, clock), c.bAlive) << "fade " << c.bFade << " after " << c.seconds;
    }
    EffectDebris none(7, 0, true, Vector(), 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0, 0.0);
    double clock = 0.0;
    EXPECT_FALSE(tickFor(none, kStep, clock));
    EffectBurst empty(nullptr, 0, 1, Vector(), 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0, 0.0);
    EXPECT_FALSE(tickFor(empty, kStep, clock));
}

TEST(Effects, BurstColourSetsFallBackToGrey) {
    const EffectBurst::ColourSet grey = EffectBurst::colourSet(99);
    EXPECT_EQ(grey.c0, 0xffccccccu);
    EXPECT_EQ(grey.c1, 0xff606060u);
    for (int32_t set : {0, -1, 7}) EXPECT_EQ(EffectBurst::colourSet(set).c0, grey.c0) << "set " << set;
    EXPECT_EQ(EffectBurst::colourSet(1).c2 >> 24, 0u);   // late fire puffs are transparent
}

TEST(Effects, StreakEmitsEveryIntervalWhileItsClockRuns) {
    qeltest::BareEngine engine;
    std::unique_ptr<Texture> smoke(new Texture(16, 16, 0)), explosion(new Texture(16, 16, 0));
    theEngine->resourceManager->addResource(L"smoke", smoke.get());
    theEngine->resourceManager->addResource(L"explosion", explosion.get());
    {
        EffectBurstStreak streak(0xffffffffu, 0x00ffffffu, 0xff606060u, 0xffccccccu, Vector(), 0.0f, kEffectsPi / 2.0f, 300.0f,
                                 1.0f, 0.5, 0.0);
        double clock = 0.0;
        ASSERT_TRUE(tickFor(streak, 2.0, clock));
        // 2 s of flight at one puff pair every 0.075 s, the first in the first frame.
        EXPECT_NEAR(streak.puffsEmitted, 27, 1);
        const int32_t emitted = streak.puffsEmitted;
        tickFor(streak, 0.5, clock);
        EXPECT_EQ(streak.puffsEmitted, emitted);   // its clock has run through: it only waits
    }
}

TEST(Effects, LightshardAndGlintGrowAndFade) {
    qeltest::BareEngine engine;
    EffectLightshard ray(Vector(), 0.0f, 100.0f, 1.0);
    double clock = 0.0;
    ray.tick(0.0, 0.2);
    EXPECT_EQ(ray.color >> 24, 204u);
    ray.tick(0.0, 0.3);
    EXPECT_NEAR(ray.scale.x, 50.0f, 1e-3);
    EXPECT_NEAR(ray.scale.y, 50.0f, 1e-3);
    EXPECT_NEAR(ray.scale.z, 100.0f, 1e-3);
    EXPECT_EQ(ray.color >> 24, 255u);
    EXPECT_FALSE(tickFor(ray, 0.52, clock));

    GalaxyGlint glint(Vector(), 0.0f);
    glint.rate = 0.5f;
    glint.tick(0.0, 1.0);
    EXPECT_NEAR(glint.scale.x, 1.0f, 1e-4);
    EXPECT_FALSE(glint.bMarkedForDeletion);
    glint.tick(0.0, 1.0);
    EXPECT_TRUE(glint.bMarkedForDeletion);
}

TEST(Effects, GalaxyTwinklesFromItsSecondTickOn) {
    qeltest::BareEngine engine;
    Galaxy galaxy;
    galaxy.tick(0.01, 0.01);
    EXPECT_EQ(galaxy.glintsSpawned, 0);
    EXPECT_GE(galaxy.nextGlintTime, 0.11 - 1e-9);
    EXPECT_LE(galaxy.nextGlintTime, 0.51);
    double clock = 0.01;
    tickFor(galaxy, 10.0, clock);
    // One every 0.1 to 0.5 s.
    EXPECT_GE(galaxy.glintsSpawned, 20);
    EXPECT_LE(galaxy.glintsSpawned, 100);
}

TEST(Effects, KeyGlowShinesFifteenSecondsFadesAndIsRemovedOnEveryPeer) {
    ProfileAccess profile;   // saves stay in this test
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    KeyGlow* glow = new KeyGlow();
    as(game.server(), [&] {
        THEROLE->registerObject(glow);
        glow->setSize(64.0f);
        QelBase::rpcNetConstruct(glow);
        QelBase::rpcNetPostConstruct(glow);
        QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_EFFECTSTOP), glow);
    });
    const int32_t id = glow->objectUID;
    game.runFor(1.0);
    KeyGlow* copy = twin<KeyGlow>(game.client(), glow);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(glow->state, KeyGlow::PHASE_SHINING);
    EXPECT_EQ(copy->state, KeyGlow::PHASE_SHINING);
    EXPECT_NEAR(copy->level.value, 1.0f, 1e-3);       // faded in within half a second
    EXPECT_EQ(glow->halo->scale.x, 0.0f);             // the server never scales its halo
    EXPECT_GT(copy->halo->scale.x, 0.0f);
    game.runFor(14.5);
    EXPECT_EQ(copy->state, KeyGlow::PHASE_FADING);
    game.runFor(1.0);
    EXPECT_EQ(game.server()->objectMap.count(id), 0u);
    game.run(2);
    EXPECT_EQ(game.client()->objectMap.count(id), 0u);
}

}  // namespace effectstest
