// Navigator in a whole game: queues, blends, loop modes, jumps, a state applied twice, and both
// peers computing the same pose from the same calls with no position ever sent.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "GameController.h"
#include "MotionSupport.h"
#include "NavMotionCurve.h"
#include "NavMotionLine.h"
#include "NavMotionLissajous.h"
#include "NavMotionPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionSpin.h"
#include "BezierSegment.h"
#include "NavMotionVelocity.h"
#include "NavMotionWait.h"
#include "Packet.h"
#include "QelNetwork.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace navigatortest {

using namespace gametest;
using namespace motiontest;

namespace {

// A value as a half float on the wire holds it.
float wireHalf(float x) { return Packet::decodeHalf(Packet::encodeHalf(x)); }

constexpr float kNavigatorPi = 3.14159265f;

struct Game {
    GameHarness game{1};
    MotionProbe* probe = nullptr;

    Game() {
        game.run(4);
        probe = spawnProbe(game);
        game.run(4);
    }
    Navigator* nav() const { return probe->navigator(); }
    Navigator* clientNav() const {
        MotionProbe* copy = copyOn<MotionProbe>(game.client(), probe);
        return copy ? copy->navigator() : nullptr;
    }
    void jump(Vector where, float angle = 0.0f) {
        onServer(game, [&] { nav()->jumpTo(nullptr, where, 0.0f, angle); });
    }
    void add(NavMotion* m) {
        onServer(game, [&] { nav()->addMotion(m); });
    }
    NavMotionWait* wait(double seconds) {
        return makeMotion<NavMotionWait>(game, [&](NavMotionWait* m) { m->setWaitTime(seconds); });
    }
    NavMotionPoint* point(Vector where, float angle, double seconds, int32_t blendStyle = 0, float blendSpeed = 0) {
        return makeMotion<NavMotionPoint>(game, [&](NavMotionPoint* m) {
            m->setPoint(where, 0.0f, angle);
            m->setDuration(seconds);
            if (blendStyle) m->setBlend(blendStyle, blendSpeed);
        });
    }
    void setLoop(int32_t n) {
        onServer(game, [&] { nav()->setLoop(n); });
    }
};

}  // namespace

TEST(Navigator, BlendWeighsPreviousAndCurrentPose) {
    Game g;
    const float deg = kNavigatorPi / 180.0f;
    g.jump(Vector(0, 0, 0), 350.0f * deg);
    g.game.run(2);
    NavMotionPoint* to = g.point(Vector(100, 50, 0), 10.0f * deg, -1.0, 1, 2.0f);
    g.add(to);
    // Headings travel as half floats, and the server runs its calls as sent: the blend turns from
    // 350 and to 10 degrees as the wire holds them (near a full turn a half holds 1/256 radian).
    const float from = wireHalf(350.0f * deg), towards = wireHalf(10.0f * deg);
    const float turn = std::remainder(towards - from, 2.0f * kNavigatorPi);   // the short way round through 0
    // The motion begins in the server's next frame and gains 2/64 of weight in each.
    struct Row { int32_t frames; float weight; float x; float y; };
    const Row rows[] = {
        {8, 0.25f, 25.0f, 12.5f},
        {8, 0.5f, 50.0f, 25.0f},
        {8, 0.75f, 75.0f, 37.5f},
        {8, 1.0f, 100.0f, 50.0f},
        {8, 1.0f, 100.0f, 50.0f},
    };
    for (const Row& r : rows) {
        g.game.run(r.frames);
        Navigator* n = g.nav();
        ASSERT_EQ(n->currentMotion.get(), to);
        EXPECT_FLOAT_EQ(to->blendWeight, r.weight);
        EXPECT_NEAR(n->pos.x, r.x, 1e-3) << "weight " << r.weight;
        EXPECT_NEAR(n->pos.y, r.y, 1e-3) << "weight " << r.weight;
        const float heading = from + r.weight * turn;
        EXPECT_NEAR(std::cos(n->heading), std::cos(heading), 1e-4) << "weight " << r.weight;
        EXPECT_NEAR(std::sin(n->heading), std::sin(heading), 1e-4) << "weight " << r.weight;
    }
}

TEST(Navigator, LoopModesDropOrRequeueFinishedMotions) {
    // Three waits of a quarter second on a fresh navigator (nothing before them): which motion
    // runs in each quarter, and which are gone.
    struct Case { int32_t loop; std::vector<int32_t> order; std::vector<bool> aliveAtEnd; int32_t loopAtEnd; };
    const Case cases[] = {
        {0, {0, 1, 2, -1, -1, -1, -1}, {false, false, true}, 0},   // the last stays as the previous
        {1, {0, 1, 2, 0, 1, 2, 0}, {true, true, true}, 1},      // the queue cycles
        {2, {0, 1, 2, 1, 2, 1, 2}, {false, true, true}, 1},     // one lead-in, then B and C
        {3, {0, 1, 2, 2, 2, 2, 2}, {false, false, true}, 1},    // two lead-ins, then C alone
        {-1, {0, 1, 2, -1, -1, -1, -1}, {false, false, false}, -4},   // even the last goes
    };
    for (const Case& c : cases) {
        Game g;
        g.setLoop(c.loop);
        NavMotionWait* w[3] = {g.wait(0.25), g.wait(0.25), g.wait(0.25)};
        const int32_t ids[3] = {w[0]->objectUID, w[1]->objectUID, w[2]->objectUID};
        for (NavMotionWait* m : w) g.add(m);
        g.game.run(1);
        for (size_t quarter = 0; quarter < c.order.size(); ++quarter) {
            g.game.run(8);   // the middle of each quarter second
            NavMotion* cur = g.nav()->currentMotion.get();
            const int32_t expected = c.order[quarter];
            if (expected < 0) {
                EXPECT_EQ(cur, nullptr) << "loop " << c.loop << " quarter " << quarter;
            } else {
                EXPECT_EQ(cur ? cur->objectUID : 0, ids[expected]) << "loop " << c.loop << " quarter " << quarter;
            }
            g.game.run(8);
        }
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(g.game.server()->findObject(ids[i]) != nullptr, c.aliveAtEnd[static_cast<size_t>(i)])
                << "loop " << c.loop << " motion " << i;
            EXPECT_EQ(g.game.client()->findObject(ids[i]) != nullptr, c.aliveAtEnd[static_cast<size_t>(i)])
                << "client, loop " << c.loop << " motion " << i;
        }
        EXPECT_EQ(g.nav()->loopCount, c.loopAtEnd) << "loop " << c.loop;
        EXPECT_EQ(g.clientNav()->loopCount, c.loopAtEnd) << "loop " << c.loop;
        EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "") << "loop " << c.loop;
    }
}

TEST(Navigator, LoopingCurveRestartsAtItsStartWithoutABlend) {
    Game g;
    g.setLoop(1);
    // Half a second from (0, 0) to (100, 0), with a blend that would take two seconds if there
    // ever were a previous motion to blend from.
    NavMotionCurve* curve = makeMotion<NavMotionCurve>(g.game, [](NavMotionCurve* m) {
        m->setSpeed(true, 2.0f);
        m->setBlend(1, 0.5f);
        m->addPoint(Vector(0, 0, 0), 0.0f, Vector(), 0.0f);
        m->addPoint(Vector(100, 0, 0), 0.0f, Vector(), 0.0f);
    });
    g.add(curve);
    g.game.run(1);
    EXPECT_LT(g.nav()->pos.x, 5.0f);
    g.game.run(31);
    EXPECT_NEAR(g.nav()->pos.x, 100.0f, 0.5f);
    g.game.run(2);        // the second lap has begun with no previous motion: no blend
    EXPECT_EQ(g.nav()->previousMotion.get(), nullptr);
    EXPECT_LT(g.nav()->pos.x, 5.0f);
    EXPECT_NEAR(g.nav()->pos.y, 0.0f, 1e-4);
    g.game.run(30);   // each lap is 32 frames
    EXPECT_NEAR(g.nav()->pos.x, 100.0f, 0.5f);
    g.game.run(2);
    EXPECT_LT(g.nav()->pos.x, 5.0f);
}

TEST(Navigator, JumpReplacesTheQueueAndDepthStaysOnTheServer) {
    Game g;
    for (int32_t i = 0; i < 3; ++i) g.add(g.wait(5.0));
    g.game.run(4);
    EXPECT_EQ(g.nav()->getCount(), 3u);
    onServer(g.game, [&] { g.nav()->jumpTo(nullptr, Vector(-40, 30, 0), 5.0f, 1.0f); });
    g.game.run(4);
    for (Navigator* n : {g.nav(), g.clientNav()}) {
        EXPECT_EQ(n->getCount(), 0u);
        EXPECT_EQ(n->currentMotion.get(), nullptr);
        ASSERT_NE(n->previousMotion.get(), nullptr);
        EXPECT_FLOAT_EQ(n->pos.x, -40.0f);
        EXPECT_FLOAT_EQ(n->pos.y, 30.0f);
    }
    EXPECT_FLOAT_EQ(g.nav()->z, 5.0f);
    EXPECT_FLOAT_EQ(g.clientNav()->z, 0.0f);
    EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "");
}

TEST(Navigator, OrientationModes) {
    struct Case { int32_t mode; float heading; float display; float sprite; };
    const Case cases[] = {
        {0, 1.0f, 0.0f, 0.0f},
        {1, 0.0f, -0.5f, -0.5f},
        {2, kNavigatorPi, 0.25f, 0.25f},
        {2, 0.0f, -0.25f, -0.25f},
        {2, kNavigatorPi / 2, 0.0f, 0.0f},
        {3, kNavigatorPi, 0.125f, 0.125f},
        {4, 0.0f, -0.0625f, -0.0625f},
        {5, kNavigatorPi / 2, kNavigatorPi / 2, 0.0f},
        {6, kNavigatorPi / 2, kNavigatorPi / 2, kNavigatorPi / 2},
    };
    for (const Case& c : cases) {
        Game g;
        onServer(g.game, [&] { g.nav()->setOrientationMode(c.mode); });
        g.jump(Vector(0, 0, 0), c.heading);
        g.game.run(4);
        for (Navigator* n : {g.nav(), g.clientNav()}) {
            EXPECT_NEAR(n->displayAngle, c.display, 1e-3) << "mode " << c.mode << " heading " << c.heading;
            EXPECT_NEAR(n->getSpriteAngle(), c.sprite, 1e-3) << "mode " << c.mode << " heading " << c.heading;
        }
    }
}

TEST(Navigator, StateAppliedTwiceReplacesTheQueue) {
    Game g;
    g.jump(Vector(0, 0, 0));
    for (int32_t i = 0; i < 3; ++i) g.add(g.wait(5.0));
    g.game.run(4);
    Packet state(Packet::FLAG_REPLICATION, 4096);
    THEROLE = g.game.server();
    g.nav()->netSerializeChildren(&state);
    const int32_t written = state.getLength();
    THEROLE = nullptr;
    // A client that holds a stale extra motion in its queue, then reads the state twice.
    Navigator* copy = g.clientNav();
    THEROLE = g.game.client();
    NavMotionWait* stale = new NavMotionWait();
    copy->addTail(stale);
    for (int32_t time = 0; time < 2; ++time) {
        state.setReadSize(written);
        copy->netSerializeChildren(&state);
        EXPECT_FALSE(state.isBroken());
        ASSERT_EQ(copy->getCount(), 3u) << "application " << time + 1;
        int32_t i = 0;
        for (BasicLink* a = copy->firstChild, *b = g.nav()->firstChild; a && b; a = a->next, b = b->next, ++i)
            EXPECT_EQ(static_cast<QelBase*>(a)->objectUID, static_cast<QelBase*>(b)->objectUID) << i;
        EXPECT_EQ(copy->currentMotion->objectUID, g.nav()->currentMotion->objectUID);
        EXPECT_EQ(copy->previousMotion->objectUID, g.nav()->previousMotion->objectUID);
    }
    delete stale;
    THEROLE = nullptr;
}

TEST(Navigator, BothPeersComputeTheSamePoseWithoutPositionsSent) {
    Game g;
    g.jump(Vector(-200, 150, 0), 0.0f);
    std::vector<NavMotion*> queue;
    queue.push_back(makeMotion<NavMotionLine>(g.game, [](NavMotionLine* m) {
        m->setTarget(false, 180.0f, Vector(120, 40, 0), 0.0f);
        m->setEaseStyle(3);
        m->setBlend(6, 2.0f);
    }));
    queue.push_back(g.wait(0.3));
    queue.push_back(makeMotion<NavMotionCurve>(g.game, [](NavMotionCurve* m) {
        m->setSpeed(false, 150.0f);
        m->setBlend(1, 4.0f);
        m->addPoint(Vector(100, 0, 0), 0.0f, Vector(0, 100, 0), 0.0f);
        m->addPoint(Vector(-100, 0, 0), 0.0f, Vector(0, -100, 0), 0.0f);
        m->closePath();
    }));
    queue.push_back(makeMotion<NavMotionLissajous>(g.game, [](NavMotionLissajous* m) { m->setShape(60.0f, 0.5f, 0.5f, 0.0f); }));
    queue.push_back(makeMotion<NavMotionVelocity>(g.game, [](NavMotionVelocity* m) {
        m->setVelocity(false, Vector(-40, 25, 0), 0.0f);
        m->setDuration(0.7);
    }));
    for (NavMotion* m : queue) g.add(m);
    onServer(g.game, [&] { g.nav()->setLoop(2); });
    int32_t compared = 0;
    float travelled = 0.0f;
    Vector last = g.nav()->pos;
    for (int32_t frame = 0; frame < 64 * 14; ++frame) {
        g.game.frame();
        travelled += (g.nav()->pos - last).length();
        last = g.nav()->pos;
        if (!g.game.server()->bNetworkFrame) continue;
        Navigator* c = g.clientNav();
        ASSERT_NE(c, nullptr);
        ASSERT_NEAR(c->pos.x, g.nav()->pos.x, 0.01f) << "frame " << frame;
        ASSERT_NEAR(c->pos.y, g.nav()->pos.y, 0.01f) << "frame " << frame;
        ASSERT_NEAR(std::remainder(c->heading - g.nav()->heading, 6.2831853f), 0.0f, 1e-3) << "frame " << frame;
        ++compared;
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(travelled, 1000.0f);   // it really moved, through several laps of the loop
    EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "");
}

// The server's corrections of a spin reach the clients as half floats, in the middle of a frame:
// the server turns on from the angle as they read it, and both take it before the frame's turn, so
// that both peers hold one angle, frame by frame, across several corrections.
TEST(Navigator, ASpinHoldsTheSameAngleOnBothPeersAcrossTheServersCorrections) {
    Game g;
    g.jump(Vector(30, -20, 0));
    NavMotionSpin* spin = makeMotion<NavMotionSpin>(g.game, [](NavMotionSpin* m) { m->setSpinSpeed(-2.5f); });
    g.add(spin);
    int32_t corrections = 0;
    for (int32_t frame = 0; frame < 64 * 6; ++frame) {
        g.game.frame();
        NetRole* server = g.game.server();
        if (server->bNetworkFrame && server->networkFrameCount % 100 == 0) ++corrections;
        auto* copy = copyOn<NavMotionSpin>(g.game.client(), spin);
        ASSERT_NE(copy, nullptr);
        ASSERT_NEAR(copy->angle, spin->angle, 1e-6f) << "frame " << frame;
        ASSERT_NEAR(std::remainder(g.clientNav()->heading - g.nav()->heading, 6.2831853f), 0.0f, 1e-6f) << "frame " << frame;
    }
    EXPECT_GE(corrections, 3);
}

TEST(Navigator, RandomPointsAreTheSameOnBothPeersAndInsideTheirArea) {
    struct Case { float left, top, right, bottom; bool absolute; };
    const Case cases[] = {
        {-0.8f, 0.8f, 0.8f, -0.5f, false},   // fractions of the playfield's half extents
        {-200.0f, 300.0f, 200.0f, 100.0f, true},
    };
    for (const Case& c : cases) {
        Game g;
        onServer(g.game, [&] { g.nav()->setLoop(1); });
        NavMotionRandomPoint* m = makeMotion<NavMotionRandomPoint>(g.game, [&](NavMotionRandomPoint* r) {
            r->setTargetArea(false, 400.0f, c.left, c.top, c.right, c.bottom, 100.0f);
        });
        EXPECT_EQ(m->areaIsAbsolute != 0, c.absolute);
        g.add(m);
        const PlayRect field = g.game.controller(g.game.server())->getPlayfieldRect();
        const float sx = c.absolute ? 1.0f : (field.right - field.left) / 2.0f;
        const float sy = c.absolute ? 1.0f : (field.top - field.bottom) / 2.0f;
        std::set<int32_t> targets;
        for (int32_t frame = 0; frame < 64 * 8; ++frame) {
            g.game.frame();
            NavMotionRandomPoint* copy = copyOn<NavMotionRandomPoint>(g.game.client(), m);
            if (!copy || copy->path.segmentCount() == 0 || m->path.segmentCount() == 0) continue;
            const Vector a = m->path.segmentAt(0)->p1, b = copy->path.segmentAt(0)->p1;
            if (!g.game.server()->bNetworkFrame) continue;
            ASSERT_NEAR(a.x, b.x, 1e-3) << "frame " << frame;   // the same draw on both peers
            ASSERT_NEAR(a.y, b.y, 1e-3) << "frame " << frame;
            EXPECT_GE(a.x, c.left * sx - 1e-2f);
            EXPECT_LT(a.x, c.right * sx + 1e-2f);
            EXPECT_GE(a.y, c.bottom * sy - 1e-2f);
            EXPECT_LT(a.y, c.top * sy + 1e-2f);
            targets.insert(static_cast<int32_t>(a.x * 16));
            // Each lap starts from the pose and heading as the wire rounds them, on the server too:
            // both peers follow the same laps, whatever random targets a run draws.
            constexpr float kSamePlace = 0.01f;
            ASSERT_NEAR(g.clientNav()->pos.x, g.nav()->pos.x, kSamePlace) << "frame " << frame;
            ASSERT_NEAR(g.clientNav()->pos.y, g.nav()->pos.y, kSamePlace) << "frame " << frame;
        }
        EXPECT_GT(targets.size(), 3u);   // a new target at every lap
    }
}

TEST(Navigator, AnchoredMotionMovesWithItsAnchorAndStaysWhenItGoes) {
    Game g;
    MotionProbe* anchor = spawnProbe(g.game);
    g.game.run(4);
    onServer(g.game, [&] { anchor->navigator()->jumpTo(nullptr, Vector(100, 50, 0), 0.0f, 0.0f); });
    g.game.run(4);
    // The probe holds a point 10 to the right of the anchor, in the anchor's frame.
    onServer(g.game, [&] { g.nav()->jumpTo(anchor, Vector(10, 0, 0), 0.0f, 0.0f); });
    g.game.run(4);
    EXPECT_NEAR(g.nav()->pos.x, 110.0f, 1e-3);
    EXPECT_NEAR(g.nav()->pos.y, 50.0f, 1e-3);
    onServer(g.game, [&] { anchor->navigator()->jumpTo(nullptr, Vector(-60, 20, 0), 0.0f, 0.0f); });
    g.game.run(4);
    for (Navigator* n : {g.nav(), g.clientNav()}) {
        EXPECT_NEAR(n->pos.x, -50.0f, 1e-2);
        EXPECT_NEAR(n->pos.y, 20.0f, 1e-2);
    }
    // The anchor goes: the point stays where the anchor's frame last was.
    const int32_t anchorId = anchor->objectUID;
    onServer(g.game, [&] { anchor->bMarkedForDeletion = 1; });
    g.game.run(8);
    EXPECT_EQ(g.game.client()->findObject(anchorId), nullptr);
    for (Navigator* n : {g.nav(), g.clientNav()}) {
        EXPECT_NEAR(n->pos.x, -50.0f, 1e-2);
        EXPECT_NEAR(n->pos.y, 20.0f, 1e-2);
    }
}

}  // namespace navigatortest
