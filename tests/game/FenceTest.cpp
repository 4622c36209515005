// Fences in a running game of server and client: the beam between the endpoints less the inset,
// the on/off timetable with the clients' warning before each switch-on, the zaps of every circle
// across the beam while it is on, and the death that follows a lost endpoint, scoring nothing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Devirov.h"
#include "ElectricityArcSkin.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "MotionSupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace fencetestfile {
using namespace fencetest;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

namespace {
// Pi as a float, for the beam angles that the cases expect and for the half turn of the far knob.
constexpr float kFenceTestPi = 3.14159265358979323846f;

// The peers' copies of a server object, the server's first.
template <class T>
std::vector<T*> fenceCopies(PoultryWorld& w, T* serverObject) {
    std::vector<T*> all;
    // PoultryWorld::twin can give null for a peer that lacks the copy, so every caller asserts
    // each element before using it.
    for (NetRole* peer : w.peers()) all.push_back(PoultryWorld::twin(serverObject, peer));
    return all;
}
}  // namespace

// The beam starts one inset in from the first endpoint and is the distance between the endpoints
// less two insets; scale does not shrink the inset. In the level case the posts are 200 apart and
// the inset is 35, so the length is 200 - 70 = 130 and the start is -100 + 35 = -65. In the
// slanted case the posts are 200 apart, so the length is 100 and the start is (-60, -80) + (0.6,
// 0.8) * 50 = (-30, -40).
TEST(Fence, BeamSpansTheEndpointsLessTheInset) {
    struct Case {
        const char* what;
        Vector a, b;
        float inset, scale;
        Vector start;
        float angle, length;
    };
    const Case cases[] = {
        {"level, 200 apart", Vector(-100, 100, 0), Vector(100, 100, 0), 35, 1, Vector(-65, 100, 0), 0, 130},
        {"upright", Vector(0, -100, 0), Vector(0, 100, 0), 35, 1, Vector(0, -65, 0), kFenceTestPi / 2, 130},
        {"leftwards, boss size", Vector(150, 50, 0), Vector(-150, 50, 0), 60, 2, Vector(90, 50, 0), kFenceTestPi, 180},
        {"slanted 3-4-5", Vector(-60, -80, 0), Vector(60, 80, 0), 50, 1, Vector(-30, -40, 0), std::atan2(4.0f, 3.0f), 100},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        FencePost* a = spawnPost(w.game(), c.a);
        FencePost* b = spawnPost(w.game(), c.b);
        // An on time of 999 s and no start delay keep the fence on for the whole case.
        Fence* fence = spawnFence(w.game(), a, b, c.inset, 999.0, 1.0, 0.0, c.scale);
        // Three frames let the fence reach the client and measure its endpoints there.
        w.game().run(3);
        for (Fence* f : fenceCopies(w, fence)) {
            ASSERT_NE(f, nullptr) << c.what;
            EXPECT_NEAR(f->beamLength, c.length, 0.01f) << c.what;
            EXPECT_NEAR(f->position.x, c.start.x, 0.01f) << c.what;
            EXPECT_NEAR(f->position.y, c.start.y, 0.01f) << c.what;
            EXPECT_NEAR(f->rotation.z, c.angle, 1e-4f) << c.what;
            EXPECT_FLOAT_EQ(f->scale.x, c.scale) << c.what;
        }
        // The clients draw the arc over the beam's length and the knobs at both of its ends.
        Fence* seen = PoultryWorld::twin(fence, w.client());
        // The arc's width is in unscaled units. In the boss-size case a width of 90 times the
        // scale of 2 gives the beam length of 180.
        EXPECT_NEAR(seen->arc->width * c.scale, c.length, 0.01f) << c.what;
        EXPECT_EQ(seen->arc->numKnots, 16) << c.what;
        // The far end is the start plus the length along the beam's direction. In the level case
        // that is -65 + 130 = 65.
        const Vector end = c.start + Vector(std::cos(c.angle), std::sin(c.angle), 0.0f) * c.length;
        EXPECT_NEAR(seen->endpointSpriteA.position.x, c.start.x, 0.01f) << c.what;
        EXPECT_NEAR(seen->endpointSpriteB.position.x, end.x, 0.01f) << c.what;
        EXPECT_NEAR(seen->endpointSpriteB.position.y, end.y, 0.01f) << c.what;
        // The far knob faces back along the beam, so it is turned half a circle from the beam.
        EXPECT_NEAR(seen->endpointSpriteB.rotation.z, c.angle + kFenceTestPi, 1e-4f) << c.what;
        // It follows its endpoints as they move.
        movePost(w.game(), b, c.b + Vector(0, 100, 0));
        w.game().run(2);
        // The expected span comes from Fence::spanBetween with the same inset. In the level case b
        // moves to (100, 200), 223.6 from a, so the length becomes 153.6.
        const Fence::Span moved = Fence::spanBetween(c.a, c.b + Vector(0, 100, 0), c.inset);
        for (Fence* f : fenceCopies(w, fence)) {
            EXPECT_NEAR(f->beamLength, moved.length, 0.01f) << c.what << " after a move";
            EXPECT_NEAR(f->rotation.z, moved.angle, 1e-4f) << c.what << " after a move";
        }
        // An empty difference means that server and client hold the same objects.
        EXPECT_EQ(w.censusDifference(), "") << c.what;
    }
}

// The clients show the warning for the last second of every off period, and during the start delay
// too. In the blinking case, with a 5 s delay and 1 s on and off, the warning begins at 4. It then
// covers each whole 1 s off period, because that period is no longer than the lead.
TEST(Fence, KeepsItsTimetableAndWarnsClientsForASecondBeforeEachSwitchOn) {
    struct Sample {
        double at;
        bool on;
        bool warning;   // the clients show the warning beam
    };
    struct Case {
        const char* what;
        double onDuration, offDuration, startDelay;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"on at once and for good", 999, 1, 0, {{0.2, true, false}, {3.0, true, false}}},
        {"no time on and none off: on for good", 0, 0, 0.5, {{0.2, false, true}, {0.7, true, false}, {3.0, true, false}}},
        {"the boss's blinking fence",
         1,
         1,
         5,
         {{0.5, false, false}, {3.9, false, false}, {4.1, false, true}, {5.1, true, false}, {5.9, true, false},
          {6.1, false, true}, {6.9, false, true}, {7.1, true, false}}},
        {"a start delay shorter than the lead",
         2,
         3,
         0.5,
         {{0.2, false, true}, {0.7, true, false}, {2.4, true, false}, {2.6, false, false}, {4.4, false, false},
          {4.6, false, true}, {5.4, false, true}, {5.6, true, false}}},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        FencePost* a = spawnPost(w.game(), Vector(-150, 50, 0));
        FencePost* b = spawnPost(w.game(), Vector(150, 50, 0));
        w.game().run(1);
        Fence* fence = spawnFence(w.game(), a, b, 35.0f, c.onDuration, c.offDuration, c.startDelay, 1.0f);
        // Sample times count from this moment, just after the fence was made.
        const double start = w.game().gameTime;
        for (const Sample& s : c.samples) {
            // The samples ascend, so each call runs on only to the next sample's time.
            w.game().runFor(start + s.at - w.game().gameTime);
            for (Fence* f : fenceCopies(w, fence)) {
                ASSERT_NE(f, nullptr) << c.what;
                EXPECT_EQ(f->state == Fence::STATE_ON, s.on) << c.what << " at " << s.at;
            }
            Fence* seen = PoultryWorld::twin(fence, w.client());
            // The warning is read from the client's copy only: an off state whose countdown has
            // run out.
            const bool warning = seen->state == Fence::STATE_OFF && seen->warningCountdown <= 0.0;
            EXPECT_EQ(warning, s.warning) << c.what << " at " << s.at;
            if (warning) {
                // The warning beam starts where the real beam does: the post at -150 plus the
                // inset of 35 gives -115.
                EXPECT_NEAR(seen->warningBeam.position.x, -115.0f, 0.01f) << c.what;
                EXPECT_EQ(seen->warningBeam.color, 0xff00ff80u) << c.what;
            }
        }
    }
}

// The posts are 400 apart with an inset of 35, so the beam covers x from -165 to 165 along y = 0.
// A circle of radius 10 at x = 180 spans 170 to 190, past the beam's end. One at y = 30 lies clear
// of the beam.
TEST(Fence, ZapsEveryCircleAcrossItEachServerFrameOnlyWhileOn) {
    struct Target {
        const char* what;
        Vector at;
        bool zapped;
        bool dormant;
        bool disabled;
    };
    // The beam runs from (-165, 0) to (165, 0).
    const Target targets[] = {
        {"across the middle", Vector(0, 5, 0), true, false, false},
        {"across near the start", Vector(-150, -3, 0), true, false, false},
        {"another across the middle", Vector(60, 0, 0), true, false, false},
        {"beside the beam", Vector(0, 30, 0), false, false, false},
        {"within the inset at the far end", Vector(180, 0, 0), false, false, false},
        {"across, but its owner dormant", Vector(100, 0, 0), false, true, false},
        {"across, but its circle disabled", Vector(-100, 0, 0), false, false, true},
    };
    PoultryWorld w;
    FencePost* a = spawnPost(w.game(), Vector(-200, 0, 0));
    FencePost* b = spawnPost(w.game(), Vector(200, 0, 0));
    std::vector<motiontest::BoltTarget*> made;
    for (const Target& t : targets) made.push_back(motiontest::spawnTarget(w.game(), t.at, 10.0f));
    // Two frames let the targets reach the client before the server changes them.
    w.game().run(2);
    {
        // Dormancy and disabled circles are set on the server, where the zaps are decided.
        AsRole as(w.server());
        for (size_t i = 0; i < made.size(); ++i) {
            if (targets[i].dormant) made[i]->setDormant(true);
            if (targets[i].disabled) static_cast<CollisionCircle*>(made[i]->collisionCircles.firstChild)->setEnabled(false);
        }
    }
    // The fence is off for its 0.5 s start delay, on from 0.5 to 1.5 s, then off for 1 s.
    Fence* fence = spawnFence(w.game(), a, b, 35.0f, 1.0, 1.0, 0.5, 1.0f);
    // At 0.45 s the fence is still inside its start delay, so no target may have been hit.
    w.game().runFor(0.45);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->hits, 0) << targets[i].what << ": zapped while off";
    w.game().runFor(0.15);
    ASSERT_EQ(fence->state, Fence::STATE_ON);
    std::vector<int32_t> before;
    // Hits are counted from here, so zaps between switch-on and this frame are left out.
    for (motiontest::BoltTarget* t : made) before.push_back(t->hits);
    const int32_t frames = 20;
    w.game().run(frames);
    ASSERT_EQ(fence->state, Fence::STATE_ON);
    for (size_t i = 0; i < made.size(); ++i) {
        const Target& t = targets[i];
        // A zapped target takes exactly one zap per server frame: 20 frames give 20 hits.
        EXPECT_EQ(made[i]->hits - before[i], t.zapped ? frames : 0) << t.what;
        // The hit count is the same on the client's copy.
        EXPECT_EQ(PoultryWorld::twin(made[i], w.client())->hits, made[i]->hits) << t.what << ": on every peer";
        if (!t.zapped) continue;
        EXPECT_EQ(made[i]->lastAmount, Fence::ZAP_DAMAGE) << t.what;
        EXPECT_EQ(made[i]->lastBits, 4u) << t.what;
        // The hit lies where the beam enters the circle.
        EXPECT_NEAR(made[i]->lastAt.y, 0.0f, 0.5f) << t.what;
        // The hit point lies within one radius (10, plus 0.5 tolerance) of the circle's centre
        // along the beam.
        EXPECT_LE(std::fabs(made[i]->lastAt.x - t.at.x), 10.5f) << t.what;
    }
    // Off again: no more zaps until it comes back on.
    w.game().runFor(1.0);
    ASSERT_EQ(fence->state, Fence::STATE_OFF);
    const int32_t offHits = made[0]->hits;
    // Half a second later the fence is still inside its 1 s off period, so the count must not
    // change.
    w.game().runFor(0.5);
    EXPECT_EQ(made[0]->hits, offHits);
}

TEST(Fence, DiesWithEitherEndpointScoringNothing) {
    struct Case {
        const char* what;
        bool killA;
        bool byPlayer;   // the chicken is shot down by the player, else it just goes
    };
    const Case cases[] = {{"first endpoint shot down", true, true}, {"second endpoint gone", false, false}};
    for (const Case& c : cases) {
        PoultryWorld w;
        const std::vector<Devirov*> ends = spawnHenRow(w.game(), 2);
        Devirov *a = ends[0], *b = ends[1];
        Fence* fence = spawnFence(w.game(), a, b, 35.0f, 999.0, 1.0, 0.0, 1.0f);
        // The id is kept because the fence may be deleted; onBoth and onNeither look it up by id.
        const int32_t id = fence->objectUID;
        w.game().runFor(0.5);
        ASSERT_TRUE(onBoth(w.game(), id)) << c.what;
        PlayerInfo* player = w.game().playerOf(0, w.server());
        GameController* gc = w.controller(w.server());
        w.kill(c.killA ? a : b, c.byPlayer ? player->ship.get() : nullptr);
        // The chicken's own death has run on the server; what follows is the fence's.
        const int32_t scoreBefore = player->score;
        const int32_t killsBefore = gc->waveStats.enemiesKilled;
        // Four frames let the fence's death reach both peers.
        w.game().run(4);
        EXPECT_TRUE(onNeither(w.game(), id)) << c.what;
        EXPECT_EQ(player->score, scoreBefore) << c.what << ": the fence scores nothing";
        EXPECT_EQ(gc->waveStats.enemiesKilled, killsBefore) << c.what << ": nor counts as a kill";
        EXPECT_EQ(w.censusDifference(), "") << c.what;
    }
}

}  // namespace fencetestfile
