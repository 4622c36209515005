// Fences, footballs and electricity arcs at work together for half a minute, with endpoints and
// holders dying and new ones coming: server and client hold the same objects every second. And
// the numbers of their states and calls that a peer may not send: refused when read, never sent.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "Football.h"
#include "Packet.h"
#include "PoultrySupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstaclefieldtest {
using namespace fencetest;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

TEST(ObstacleField, ServerAndClientHoldTheSameObjectsForThirtySeconds) {
    PoultryWorld w;
    ObstacleField field(w.game());
    int32_t seenFences = 0, seenBalls = 0, seenStraight = 0, seenSweeping = 0, fencesOn = 0;
    for (int32_t second = 1; second <= 30; ++second) {
        for (int32_t frame = 0; frame < 64; ++frame) {
            field.step();
            w.game().frame();
            if (frame % 16 != 0) continue;
            seenFences += PoultryWorld::countOf(w.server(), Fence::staticClass());
            seenBalls += PoultryWorld::countOf(w.server(), Football::staticClass());
            seenStraight += PoultryWorld::countOf(w.server(), BulletElectricityArcA::staticClass());
            seenSweeping += PoultryWorld::countOf(w.server(), BulletElectricityArcC::staticClass());
            for (auto& e : w.server()->objectMap)
                if (auto* f = dynamic_cast<Fence*>(e.second)) fencesOn += f->state == Fence::STATE_ON ? 1 : 0;
        }
        ASSERT_EQ(w.censusDifference(), "") << "after " << second << " s";
    }
    // Everything was really in play.
    EXPECT_GT(seenFences, 0);
    EXPECT_GT(fencesOn, 0);
    EXPECT_GT(seenBalls, 0);
    EXPECT_GT(seenStraight, 0);
    EXPECT_GT(seenSweeping, 0);
}

TEST(ObstacleField, NumbersAPeerMayNotSendAreRefusedWhenReadAndNeverSent) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::function<QelBase*(PoultryWorld&)> make;   // a server object whose state is then spoilt
        std::function<void(QelBase*, float)> spoil;
        float bad;   // a value the half floats of the wire can carry (a NaN cannot cross them)
    };
    const Case cases[] = {
        {"a fence's inset",
         [](PoultryWorld& w) -> QelBase* {
             return spawnFence(w.game(), spawnPost(w.game(), Vector(-100, 0, 0)), spawnPost(w.game(), Vector(100, 0, 0)),
                               35.0f, 999.0, 1.0, 0.0, 1.0f);
         },
         [](QelBase* o, float v) { static_cast<Fence*>(o)->inset = v; }, -1.0f},
        {"a fence's time off",
         [](PoultryWorld& w) -> QelBase* {
             return spawnFence(w.game(), spawnPost(w.game(), Vector(-100, 0, 0)), spawnPost(w.game(), Vector(100, 0, 0)),
                               35.0f, 999.0, 1.0, 0.0, 1.0f);
         },
         [](QelBase* o, float v) { static_cast<Fence*>(o)->offDuration = v; }, -1.0f},
        {"a football's flight time",
         [](PoultryWorld& w) -> QelBase* { return spawnFootball(w.game(), spawnHenRow(w.game(), 2)); },
         [](QelBase* o, float v) { static_cast<Football*>(o)->flightTime = v; }, -1.0f},
        {"an arc's rate",
         [](PoultryWorld& w) -> QelBase* {
             return fireArc<BulletElectricityArcA>(w.game(), spawnPost(w.game(), Vector()), Vector(), 0.0f, 0.5, 0.1);
         },
         [](QelBase* o, float v) { static_cast<BulletElectricityArc*>(o)->rate = v; }, 100.0f},
    };
    for (const Case& c : cases) {
        {
            const float bad = c.bad;
            PoultryWorld w;
            QelBase* made = c.make(w);
            w.game().run(2);
            QelBase* copy = w.client()->findObject(made->objectUID);
            ASSERT_NE(copy, nullptr) << c.what;
            Packet state(Packet::FLAG_REPLICATION, 4096);
            {
                AsRole as(w.server());
                made->netSerializeChildren(&state);
            }
            const int32_t good = state.getLength();
            AsRole as(w.client());
            state.setReadSize(good);
            copy->netSerializeChildren(&state);
            EXPECT_FALSE(state.isBroken()) << c.what << ": a sound state";
            Packet spoilt(Packet::FLAG_REPLICATION, 4096);
            {
                AsRole server(w.server());
                c.spoil(made, bad);
                made->netSerializeChildren(&spoilt);
            }
            spoilt.setReadSize(spoilt.getLength());
            copy->netSerializeChildren(&spoilt);
            EXPECT_TRUE(spoilt.isBroken()) << c.what << " of " << bad << " was taken";
        }
    }
    // A wave that asks for such numbers sends harmless ones instead and keeps its clients.
    PoultryWorld w;
    Fence* fence = spawnFence(w.game(), spawnPost(w.game(), Vector(-100, 0, 0)), spawnPost(w.game(), Vector(100, 0, 0)),
                              nan, -1.0, nan, 0.0, nan);
    Football* ball = spawnFootball(w.game(), spawnHenRow(w.game(), 2), nan, -1.0, nan, Vector(nan, 0, 0));
    w.game().run(4);
    EXPECT_EQ(w.censusDifference(), "");
    ASSERT_NE(twinOf<Fence>(fence, w.client()), nullptr);
    ASSERT_NE(twinOf<Football>(ball, w.client()), nullptr);
    for (NetRole* peer : w.peers()) {
        EXPECT_EQ(twinOf<Fence>(fence, peer)->inset, 0.0f);
        EXPECT_EQ(twinOf<Fence>(fence, peer)->onDuration, 0.0);
        EXPECT_EQ(twinOf<Fence>(fence, peer)->state, Fence::STATE_ON) << "no time on or off: on for good";
        EXPECT_EQ(twinOf<Football>(ball, peer)->flightTime, 0.0);
        EXPECT_EQ(twinOf<Football>(ball, peer)->restOffset.x, 0.0f);
    }
}

}  // namespace obstaclefieldtest
