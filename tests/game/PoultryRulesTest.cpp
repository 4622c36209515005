// The poultry's rules that need no game: grid snapping, chicken face and wing frames, the aimed
// bolt's direction, the food draw, eggshell cracks and spin, the split table, frame clamps.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Astronaut.h"
#include "BulletBossInvaderChunk.h"
#include "BulletDroppings.h"
#include "Devirov.h"
#include "Egg.h"
#include "Eggshell.h"
#include "FoodBubble.h"
#include "GroupDelay.h"
#include "GroupMultiplicity.h"
#include "Invader.h"
#include "ZoravarMetal.h"

#include "BossChick.h"
#include "BossChickA.h"
#include "BossInfiniChick.h"
#include "BossInfiniChickB.h"
#include "BossSuperChick.h"
#include "Chick.h"
#include "ChickUncounted.h"
#include "ZoravarUncounted.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace poultryrulestest {

namespace {
// Pi in single precision, so the expected angles are built in the same float arithmetic as the
// results they are compared with inside small tolerances.
constexpr float kPoultryRulesPi = 3.14159265358979323846f;
// NaN and infinity feed the face and aim cases, which must still give an in-range frame or a
// finite angle.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

// Each case snaps x and y to multiples of cell, with exact halves going away from zero: with cell
// 10, 5 gives 10, -5 gives -10 and -15 gives -20, while 14.9 gives 10 and 4.99 gives 0.
TEST(InvaderGrid, SnapsToTheNearestCellWithHalvesAwayFromZero) {
    struct Case {
        float cell, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {10, 14.9f, -15.0f, 10, -20}, {10, 5, -5, 10, -10}, {10, 0, 0, 0, 0},     {10, 4.99f, -4.99f, 0, 0},
        {10, 15, 25, 20, 30},         {10, -14.9f, 0, -10, 0}, {5, 7.4f, 7.5f, 5, 10}, {20, -31, 29, -40, 20},
    };
    for (const Case& c : cases) {
        // The depth of 3 is passed in only to check that snapping leaves z alone.
        const Vector v = Invader::snapToGrid(c.cell, Vector(c.x, c.y, 3.0f));
        EXPECT_EQ(v.x, c.wantX) << c.cell << " " << c.x;
        EXPECT_EQ(v.y, c.wantY) << c.cell << " " << c.y;
        EXPECT_EQ(v.z, 3.0f) << "depth is kept";
    }
}

TEST(InvaderGrid, ShownPositionStepsWhileTheTrueOneGlides) {
    // A navigator moving from 0 to 20: shown 0 below 5, 10 from 5 to below 15, 20 from 15 on.
    for (int32_t i = 0; i <= 200; ++i) {
        const float x = static_cast<float>(i) * 0.1f;
        // The cut points sit just under 5 and 15, so an x that lands on exactly 5.0 or 15.0
        // already counts as the upper cell, matching the halves-away-from-zero rule above.
        const float want = x < 4.9999f ? 0.0f : (x < 14.9999f ? 10.0f : 20.0f);
        EXPECT_EQ(Invader::snapValue(10.0f, x), want) << x;
    }
}

// The cases fit a rule where variant v owns frames 2v and 2v+1 and the whole part of time picks
// between them: variant 5 at 7.9 s has floor 7, odd, so frame 11.
TEST(InvaderFrames, PairOfTheVariantFlipsEveryWholeSecond) {
    struct Case {
        int32_t variant;
        double time;
        int32_t frame;
    };
    const Case cases[] = {{0, 0.0, 0}, {0, 0.99, 0}, {0, 1.0, 1}, {0, 2.5, 0}, {3, 0.2, 6}, {3, 1.2, 7}, {5, 7.9, 11}};
    for (const Case& c : cases) EXPECT_EQ(Invader::frameAt(c.variant, c.time), c.frame) << c.variant << " " << c.time;
}

TEST(InvaderStrength, HitPointsAndPointsGrowWithTheWaveInThePlanet) {
    struct Case {
        int32_t wave, hp, points;
    };
    // These cases fit steps of 60 hit points and 100 points per wave from a base of 500 and 1000:
    // wave 9 gives 500 + 540 = 1040 and 1000 + 900 = 1900.
    const Case cases[] = {{0, 500, 1000}, {5, 800, 1500}, {9, 1040, 1900}};
    for (const Case& c : cases) {
        EXPECT_EQ(Invader::hitPointsFor(c.wave), c.hp) << c.wave;
        EXPECT_EQ(Invader::pointsFor(c.wave), c.points) << c.wave;
    }
}

TEST(ChickenFace, ColumnAndRowStayInsideTheGridWhateverTheGaze) {
    // A full 15 x 15 sheet: every gaze must land on a skin of its own row and column.
    struct Case {
        Vector gaze;
        int32_t index;
    };
    // The index is row * 15 + column, with x from -1 to 1 mapped left to right and y from 1 to -1
    // mapped top to bottom, so the centre (0, 0) is 7 * 15 + 7 = 112. Gazes beyond the unit range,
    // including infinities, are clamped to an edge.
    const Case cases[] = {
        {Vector(0, 0, 0), 112},          // straight ahead: column 7, row 7
        {Vector(-1, 1, 0), 0},           // top left
        {Vector(1, 1, 0), 14},           // right edge: column 14, not 15 (the next row's start)
        {Vector(-1, -1, 0), 210},        // bottom edge: row 14
        {Vector(1, -1, 0), 224},         // the last skin
        {Vector(3, -7, 0), 224},         // beyond the range
        {Vector(-5, 9, 0), 0},
        {Vector(kNaN, kNaN, 0), 112},    // no gaze at all looks ahead
        {Vector(kInf, -kInf, 0), 224},
    };
    for (const Case& c : cases) {
        const int32_t index = Devirov::faceFrame(c.gaze, 225);
        EXPECT_EQ(index, c.index) << c.gaze.x << "," << c.gaze.y;
        // Beyond the exact index, these two checks hold for every case that the column and row
        // both fall inside the 15 by 15 grid.
        EXPECT_LT(index % Devirov::FACE_COLUMNS, Devirov::FACE_COLUMNS);
        EXPECT_LT(index / Devirov::FACE_COLUMNS, Devirov::FACE_ROWS);
    }
    // Along the right edge every row keeps column 14.
    for (int32_t k = 0; k <= 20; ++k) {
        // y runs from 1 down to -1 in steps of 0.1, so all 21 samples cover every row along x = 1.
        const float y = 1.0f - 0.1f * static_cast<float>(k);
        EXPECT_EQ(Devirov::faceFrame(Vector(1.0f, y, 0.0f), 225) % 15, 14) << y;
    }
}

TEST(ChickenFace, SmallerSheetsAreLimitedToTheirLastSkin) {
    struct Case {
        Vector gaze;
        int32_t skins, index;
    };
    // The first two cases pin the top-left skin and the result of 3 for the centre gaze, which
    // would be 112 on a full sheet, capped at the last of 4 skins. An x of -0.8 lands on column 1
    // on the 15-wide grid. One skin and zero skins both give 0.
    const Case cases[] = {{Vector(0, 0, 0), 4, 3}, {Vector(-1, 1, 0), 4, 0}, {Vector(-0.8f, 1, 0), 4, 1},
                          {Vector(1, -1, 0), 1, 0}, {Vector(0, 0, 0), 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Devirov::faceFrame(c.gaze, c.skins), c.index) << c.skins;
}

TEST(ChickenWings, TriangleWaveRunsToTheLastSkinAndBack) {
    struct Case {
        float phase;
        int32_t skins, frame;
    };
    // The cases fit a rise to the last skin at phase 0.5 and a fall back to 0 after it, truncated
    // to a whole frame. At 0.7 the wave is 0.6 of the way up, and 0.6 * 3 = 1.8 gives frame 1. A
    // sheet of one skin, or none, stays on frame 0.
    const Case cases[] = {{0.0f, 4, 0}, {0.2f, 4, 1}, {0.4f, 4, 2}, {0.5f, 4, 3}, {0.7f, 4, 1}, {0.99f, 4, 0},
                          {0.5f, 1, 0}, {0.3f, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Devirov::wingFrame(c.phase, c.skins), c.frame) << c.phase << " " << c.skins;
}

TEST(ChickenBody, FrameWrapsIntoTheTexture) {
    struct Case {
        int32_t frame, skins, want;
    };
    // Negative frames wrap upward rather than mirroring: -1 and -9 both give 3 with 4 skins, and
    // 47 gives 47 mod 4 = 3. Zero skins gives 0 instead of dividing by zero.
    const Case cases[] = {{-1, 4, 3}, {9, 4, 1}, {4, 4, 0}, {-9, 4, 3}, {47, 4, 3}, {0, 4, 0}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Devirov::wrapFrame(c.frame, c.skins), c.want) << c.frame;
}

TEST(ArmouredChickenAim, LeansAtMostAnEighthOfATurnAndNeverGivesNaN) {
    const float down = 3.0f * kPoultryRulesPi / 2.0f;   // travel angle pi/2 plus pi
    struct Case {
        Vector toShip;
        float want;
    };
    // The lean toward the ship is capped at pi / 8 on each side of the travel angle. A ship 45
    // degrees off is cut to down +/- pi / 8, with positive x leaning positive. A ship 10 right and
    // 100 below leans atan2(10, 100) of about 0.0997, which stays under the cap. A zero or NaN
    // offset in the plane keeps the travel angle.
    const Case cases[] = {
        {Vector(0, -100, 0), down},                   // straight below
        {Vector(100, -100, 0), down + kPoultryRulesPi / 8},       // 45 degrees off: the lean is cut
        {Vector(-100, -100, 0), down - kPoultryRulesPi / 8},
        {Vector(10, -100, 0), down + std::atan2(10.0f, 100.0f)},
        {Vector(0, 0, 0), down},                      // the ship exactly on the chicken
        {Vector(0, 0, 25), down},                     // on it, only at another depth
        {Vector(kNaN, 0, 0), down},
    };
    for (const Case& c : cases) {
        const float a = ZoravarMetal::aimAngle(down, c.toShip);
        ASSERT_TRUE(std::isfinite(a)) << c.toShip.x << "," << c.toShip.y;
        EXPECT_NEAR(a, c.want, 1e-4f) << c.toShip.x << "," << c.toShip.y;
        // Every case must give a finite offset of length 10, even when the aim came from a NaN or
        // zero vector.
        const Vector off = ZoravarMetal::launchOffset(c.toShip, a);
        ASSERT_TRUE(std::isfinite(off.x) && std::isfinite(off.y) && std::isfinite(off.z));
        EXPECT_NEAR(off.length(), 10.0f, 1e-3f);
    }
    // Exactly on it, the bolt starts 10 units down the screen.
    const Vector off = ZoravarMetal::launchOffset(Vector(), ZoravarMetal::aimAngle(down, Vector()));
    // At 3 pi / 2 the offset is (0, -10), which fits 10 units along the aim angle, with cos giving
    // x and sin giving y.
    EXPECT_NEAR(off.x, 0.0f, 1e-4f);
    EXPECT_NEAR(off.y, -10.0f, 1e-4f);
}

TEST(FoodBubbleDraw, WeightsPickTheTypes) {
    struct Case {
        int32_t r, type;
    };
    // The draw r runs from 0 to 709 over cumulative weights 100, 10, 50, 100, 100, 100, 100, 75,
    // 50 and 25. Each pair of cases sits on the first and last value of one type's range, such as
    // 100 to 109 for type 1 and 635 to 684 for type 8.
    const Case cases[] = {{0, 0},   {99, 0},  {100, 1}, {109, 1}, {110, 2}, {159, 2}, {160, 3}, {259, 3}, {260, 4},
                          {459, 5}, {460, 6}, {559, 6}, {560, 7}, {634, 7}, {635, 8}, {684, 8}, {685, 9}, {709, 9}};
    for (const Case& c : cases) EXPECT_EQ(FoodBubble::foodTypeForDraw(c.r), c.type) << c.r;
    int32_t counts[FoodBubble::FOODTYPES] = {};
    // Counting every draw from 0 to 709 shows that each type receives exactly its weight in
    // values, so the ranges leave no gaps and do not overlap.
    for (int32_t r = 0; r < 710; ++r) counts[FoodBubble::foodTypeForDraw(r)] += 1;
    const int32_t weights[] = {100, 10, 50, 100, 100, 100, 100, 75, 50, 25};
    for (int32_t t = 0; t < FoodBubble::FOODTYPES; ++t) EXPECT_EQ(counts[t], weights[t]) << t;
}

TEST(FoodBubbleDraw, EachTypeReleasesItsOwnFood) {
    const int32_t carried[] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
    for (int32_t t = 0; t < FoodBubble::FOODTYPES; ++t) EXPECT_EQ(FoodBubble::carriedItemFor(t), carried[t]) << t;
    // Any type outside 0 to 9 carries nothing, reported as -1.
    for (int32_t t : {-1, 10, 11}) EXPECT_EQ(FoodBubble::carriedItemFor(t), -1) << t;
    EXPECT_EQ(FoodBubble::squash(0.0f), 1.0f);
}

TEST(EggshellCracks, PitchFallsFromFirstToLastCrack) {
    struct Case {
        int32_t stage, stages;
        float pitch;
    };
    // With 4 stages the cracks are stages 1 to 3, and the pitch falls by 0.2 per crack from 1.15
    // to 0.75. With 6 stages crack 5 still ends at 0.75, and with 2 stages the only crack gets
    // 1.15. Stages past the end stay at 0.75, and stage 0 stays at 1.15.
    const Case cases[] = {{1, 4, 1.15f}, {2, 4, 0.95f}, {3, 4, 0.75f}, {1, 2, 1.15f}, {1, 6, 1.15f}, {5, 6, 0.75f},
                          {9, 4, 0.75f}, {0, 4, 1.15f}};
    for (const Case& c : cases) EXPECT_NEAR(Eggshell::crackPitch(c.stage, c.stages), c.pitch, 1e-5f) << c.stage;
}

TEST(EggshellSpin, OffCentreHitsTurnTheShellUpToTwoPiPerSecond) {
    struct Case {
        float spin;
        Vector n;
        float angle, want;
    };
    // The shot flies along the given angle, here straight up. The cases fit adding the cross
    // product of the hit normal with the shot direction to the current spin: a normal of (1, 0)
    // adds +1 and (0, -1) adds 0. The sum is then clamped to plus or minus 2 pi, so 6 + 1 gives 2
    // pi.
    const Case cases[] = {
        {0.0f, Vector(0, -1, 0), kPoultryRulesPi / 2, 0.0f},        // through the centre from below: no turn
        {0.0f, Vector(1, 0, 0), kPoultryRulesPi / 2, 1.0f},         // right of centre, shot flying up
        {0.0f, Vector(-1, 0, 0), kPoultryRulesPi / 2, -1.0f},
        {6.0f, Vector(1, 0, 0), kPoultryRulesPi / 2, 2 * kPoultryRulesPi},      // saturates
        {-6.0f, Vector(-1, 0, 0), kPoultryRulesPi / 2, -2 * kPoultryRulesPi},
    };
    for (const Case& c : cases) EXPECT_NEAR(Eggshell::spinAfterHit(c.spin, c.n, c.angle), c.want, 1e-5f) << c.spin;
}

TEST(AstronautSuit, StagesChangeEachPartOnce) {
    struct Case {
        int32_t stage, body, left, right;
    };
    // Each stage from 1 to 4 changes exactly one part: the body moves to 1 at stage 1, the lower
    // left to 5 at stage 2, the lower right to 6 at stage 3, and the body to 2 at stage 4.
    const Case cases[] = {{0, 0, 3, 4}, {1, 1, 3, 4}, {2, 1, 5, 4}, {3, 1, 5, 6}, {4, 2, 5, 6}};
    for (const Case& c : cases) {
        const Astronaut::StageSkins s = Astronaut::skinsAt(c.stage);
        EXPECT_EQ(s.body, c.body) << c.stage;
        EXPECT_EQ(s.lowerLeft, c.left) << c.stage;
        EXPECT_EQ(s.lowerRight, c.right) << c.stage;
    }
    // The swing runs from -pi/4 to 5pi/16 over one float cycle at rest.
    EXPECT_NEAR(Astronaut::swingAt(0.5f, 0.0f, 0.0), -kPoultryRulesPi / 4, 1e-5f);
    EXPECT_NEAR(Astronaut::swingAt(0.0f, 0.0f, 0.0), 5 * kPoultryRulesPi / 16, 1e-5f);
}

TEST(ProjectileFrames, IndicesStayInsideTheirTextures) {
    struct Case {
        float phase;
        int32_t frames, index;
    };
    // The drop frame is the phase times the frame count, truncated, so 0.26 * 4 = 1.04 gives 1. A
    // phase of 1.0 is held at the last frame, and zero frames gives -1.
    const Case drops[] = {{0.0f, 4, 0}, {0.26f, 4, 1}, {0.999f, 4, 3}, {1.0f, 4, 3}, {0.5f, 1, 0}, {0.5f, 0, -1}};
    for (const Case& c : drops) EXPECT_EQ(BulletDroppings::frameAt(c.phase, c.frames), c.index) << c.phase;
    struct Chunk {
        int32_t wanted, skins, index;
    };
    // The wanted chunk frame is clamped into 0 to skins - 1, and zero skins gives -1.
    const Chunk chunks[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 3}, {99, 4, 3}, {-2, 4, 0}, {2, 0, -1}};
    for (const Chunk& c : chunks) EXPECT_EQ(BulletBossInvaderChunk::clampFrame(c.wanted, c.skins), c.index) << c.wanted;
    struct Egg_ {
        bool chicken, variant;
        int32_t skin;
    };
    // The egg skin is 2 for the variant plus 1 for a non-chicken egg.
    const Egg_ eggs[] = {{true, false, 0}, {false, false, 1}, {true, true, 2}, {false, true, 3}};
    for (const Egg_& e : eggs) EXPECT_EQ(Egg::skinIndex(e.chicken, e.variant), e.skin);
}

TEST(DelayGroupGaps, DrawnInSinglePrecisionBetweenTheBounds) {
    // The result equals 0.4f widened, not 0.4, which shows the gap is computed in float and only
    // then returned as a double. The other cases fit min + (max - min) * r.
    EXPECT_EQ(GroupDelay::gapFor(0.4, 0.4, 0.7f), static_cast<double>(0.4f));
    EXPECT_EQ(GroupDelay::gapFor(0.0, 0.0, 0.3f), 0.0);
    EXPECT_NEAR(GroupDelay::gapFor(1.0, 3.0, 0.5f), 2.0, 1e-6);
    EXPECT_NEAR(GroupDelay::gapFor(1.0, 3.0, 0.0f), 1.0, 1e-6);
}

TEST(SplitTable, EachKindSplitsIntoTheNextSmallerOne) {
    struct Case {
        RuntimeClass* dead;
        RuntimeClass* spawned;   // null: no split
        int32_t count;
        float tangent;
    };
    // Bosses split into 2 copies at tangent speed 800. Astronaut splits into 4 Devirov at 400. The
    // three mid-size kinds split into 4 Chick at 200. Chick, ChickUncounted and Invader have no
    // table entry.
    const Case cases[] = {
        {BossSuperChick::staticClass(), BossInfiniChickB::staticClass(), 2, 800.0f},
        {BossInfiniChick::staticClass(), BossChickA::staticClass(), 2, 800.0f},
        {BossInfiniChickB::staticClass(), BossChickA::staticClass(), 2, 800.0f},
        {BossChick::staticClass(), Astronaut::staticClass(), 2, 800.0f},
        {BossChickA::staticClass(), Astronaut::staticClass(), 2, 800.0f},
        {Astronaut::staticClass(), Devirov::staticClass(), 4, 400.0f},
        {Devirov::staticClass(), Chick::staticClass(), 4, 200.0f},
        {ZoravarMetal::staticClass(), Chick::staticClass(), 4, 200.0f},
        {ZoravarUncounted::staticClass(), Chick::staticClass(), 4, 200.0f},
        {Chick::staticClass(), nullptr, 0, 0.0f},
        {ChickUncounted::staticClass(), nullptr, 0, 0.0f},
        {Invader::staticClass(), nullptr, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const GroupMultiplicity::Split* s = GroupMultiplicity::findSplit(c.dead);
        if (!c.spawned) {
            EXPECT_EQ(s, nullptr) << wideToUtf8(c.dead->name);
            continue;
        }
        // ASSERT rather than EXPECT ends the test here, so s is never dereferenced when it is
        // null.
        ASSERT_NE(s, nullptr) << wideToUtf8(c.dead->name);
        EXPECT_EQ(s->spawnedKind(), c.spawned) << wideToUtf8(c.dead->name);
        EXPECT_EQ(s->count, c.count);
        EXPECT_EQ(s->startTangent, c.tangent);
    }
}

TEST(SplitTable, CopiesLeaveByHalfOrQuarterTurns) {
    struct Case {
        int32_t i, count;
        float degrees;
    };
    // Two copies leave at 0 and 180 degrees. Four copies start at 45 degrees and step by 90.
    const Case cases[] = {{0, 2, 0}, {1, 2, 180}, {0, 4, 45}, {1, 4, 135}, {2, 4, 225}, {3, 4, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(GroupMultiplicity::splitAngle(c.i, c.count), c.degrees * kPoultryRulesPi / 180.0f, 1e-5f) << c.i << "/" << c.count;
}

}  // namespace poultryrulestest
