// Shots decided from the whole way they flew between two frames: thin targets take the same hits
// at 25, 50 and 100 frames a second, from every kind of shot a player's side fires, a way that
// crosses two circles meets the nearer one, and the server and the client agree on every hit.
#include <cstdio>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "BattleSupport.h"
#include "BulletSwarm.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shotpathtest {

using namespace gametest;
using namespace battletest;

namespace {

constexpr float kUp = 1.5707964f;
constexpr float kMachineGunSpeed = 3000.0f;   // the machine gun's own
const double kRates[] = {25.0, 50.0, 100.0};

// One game at one frame rate, its rig, and the targets made so far.
class RatedGame {
public:
    explicit RatedGame(double rate) : game(1) {
        registerBattleResources();
        rigId = TestRig::create(game.server())->objectUID;
        game.run(4);
        game.step = 1.0 / rate;
    }

    template <class Work>
    void onServer(Work work) {
        THEROLE = game.server();
        work(find<TestRig>(game.server(), rigId));
        THEROLE = nullptr;
    }
    int32_t makeTarget(Vector where, float radius) {
        onServer([&](TestRig* r) { r->makeTarget(where, radius); });
        return find<TestRig>(game.server(), rigId)->targetIds.back();
    }
    PlayerInfo* owner() { return game.playerOf(0, game.server()); }
    // The playfield once it has zoomed to its size.
    PlayRect settledField() {
        const PlayRect& field = game.controller(game.server())->playfieldRect;
        float seen = 0.0f;
        EXPECT_TRUE(game.runUntil([&] {
            const bool still = field.top == seen;
            seen = field.top;
            return still;
        }));
        return field;
    }
    // One shot a lane, straight up from y fromY: a machine-gun streak of the rig's gun (fast) or an
    // ion shot; then two seconds of play.
    template <class Lanes>
    void fireUpAndPlay(const Lanes& lanes, float fromY, int32_t gun) {
        onServer([&](TestRig* r) {
            for (const auto& l : lanes) {
                const Vector from(l.x, fromY, 0.0f);
                if (l.fast) r->fireFast(gun, owner(), from, kUp, kMachineGunSpeed);
                else r->fireIon(owner(), from, kUp, false);
            }
        });
        game.runFor(2.0);
    }
    // Each lane's target took what the lane wants, and both peers hold the same objects.
    template <class Lanes>
    void expectHits(const Lanes& lanes, const std::vector<int32_t>& targets, double rate) {
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(hitsOf(targets[i]), lanes[i].want) << rate << " frames a second, lane " << i;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << rate;
    }
    // "hits/damage" of the target on each peer, server first.
    std::string hitsOf(int32_t target) {
        std::string out;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            TestTarget* t = find<TestTarget>(peer, target);
            char line[48];
            std::snprintf(line, sizeof line, "%s%d/%d", out.empty() ? "" : " ", t ? t->hitsTaken : -1,
                          t ? t->damageTaken : -1);
            out += line;
        }
        return out;
    }

    PlainWaves quiet{PlainWaves::NEVER_END};
    GameHarness game;
    int32_t rigId = 0;
};

}  // namespace

TEST(ShotPath, ThinTargetsTakeTheSameHitsAtEveryFrameRate) {
    // Lanes of one shot each at a small circle: machine-gun streaks (120 units a frame at 25 frames
    // a second, against a streak of about 50) and ion shots, which speed up to 20 units a frame.
    struct Lane {
        bool fast;
        float x, y;   // of the target; the shot flies up its x from y -200
        float radius;
        const char* want;   // hits/damage on the server, then on the client
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < 20; ++i)
        lanes.push_back({true, -330.0f + 16.0f * static_cast<float>(i), 60.0f + 3.1f * static_cast<float>(i), 1.5f,
                         "1/70 1/70"});
    for (int i = 0; i < 10; ++i)
        lanes.push_back({false, 20.0f + 28.0f * static_cast<float>(i), 100.0f + 9.0f * static_cast<float>(i), 1.0f,
                         "1/100 1/100"});
    for (double rate : kRates) {
        RatedGame g(rate);
        std::vector<int32_t> targets;
        for (const Lane& l : lanes) targets.push_back(g.makeTarget(Vector(l.x, l.y, 0), l.radius));
        g.game.runFor(0.1);
        g.fireUpAndPlay(lanes, -200.0f, 0);
        g.expectHits(lanes, targets, rate);
    }
}

TEST(ShotPath, AWayAcrossTwoCirclesMeetsTheNearerFirst) {
    // Each lane crosses two circles; the farther one is made first, so it comes first in the
    // registry. A shot used up by its first hit hits the nearer one only.
    struct Lane {
        const char* what;
        bool fast;
        float x;   // of the shot's line, fired upwards from y -200
        Vector nearer, farther;
        float nearerRadius, fartherRadius;
    };
    const Lane lanes[] = {
        // A wide circle beside the line reaches across it before a small one on it: its edge
        // meets the line at y 95.64, the small one's at 96.
        {"streak, wide circle beside the line", true, -200, Vector(-191, 100, 0), Vector(-200, 98, 0), 10.0f, 2.0f},
        {"streak, two small circles in a row", true, -100, Vector(-100, 150, 0), Vector(-100, 156, 0), 2.0f, 2.0f},
        {"ion, two small circles in a row", false, 100, Vector(100, 150, 0), Vector(100, 158, 0), 1.0f, 1.0f},
        // Widened by the ion's hit radius of 6: the wide one from y 196.8, the small one from 205.
        {"ion, wide circle beside the line", false, 200, Vector(209, 210, 0), Vector(200, 212, 0), 10.0f, 1.0f},
    };
    for (double rate : kRates) {
        RatedGame g(rate);
        std::vector<std::pair<int32_t, int32_t>> targets;
        for (const Lane& l : lanes) {
            const int32_t farther = g.makeTarget(l.farther, l.fartherRadius);
            targets.emplace_back(g.makeTarget(l.nearer, l.nearerRadius), farther);
        }
        g.game.runFor(0.1);
        g.fireUpAndPlay(lanes, -200.0f, 1);
        for (size_t i = 0; i < std::size(lanes); ++i) {
            const std::string hit = lanes[i].fast ? "1/150 1/150" : "1/100 1/100";
            EXPECT_EQ(g.hitsOf(targets[i].first), hit) << rate << " frames a second, " << lanes[i].what << ": nearer";
            EXPECT_EQ(g.hitsOf(targets[i].second), "0/0 0/0") << rate << " frames a second, " << lanes[i].what << ": farther";
        }
        EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "") << rate;
    }
}

TEST(ShotPath, AShotThatLeavesTheViewStillHitsWhatItCrossedOnTheWay) {
    // Small circles at the top of the playfield: a frame may start a shot below one and end it
    // out of view, which retires it, but only after its way has been tested.
    struct Lane {
        bool fast;
        float x;
        float belowTop;   // of the circle's centre
        const char* want;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < 6; ++i) {
        const float below = 1.0f + 3.0f * static_cast<float>(i);
        lanes.push_back({true, -300.0f + 40.0f * static_cast<float>(i), below, "1/70 1/70"});
        lanes.push_back({false, 20.0f + 40.0f * static_cast<float>(i), below, "1/100 1/100"});
    }
    for (double rate : kRates) {
        RatedGame g(rate);
        // The playfield first zooms to its size: place the circles once it has.
        const float top = g.settledField().top;
        std::vector<int32_t> targets;
        for (const Lane& l : lanes) targets.push_back(g.makeTarget(Vector(l.x, top - l.belowTop, 0), 2.0f));
        g.game.runFor(0.1);
        g.fireUpAndPlay(lanes, top - 400.0f, 0);
        g.expectHits(lanes, targets, rate);
    }
}

TEST(ShotPath, EveryKindOfPlayerShotHitsAThinTargetBetweenTwoOfItsFrames) {
    // One lane a kind, straight up, at a circle of radius 0.5 that stands where a test of the shot's
    // place alone (the point widened by its reach, or the streak, the trail's front, the flame's
    // circle at its pass) would not look at 25 frames a second: between two of its frames. The
    // Gatling's streak outreaches its step at 25, so its circle stands between two frames of 10.
    struct Row {
        const char* what;
        int32_t kind;
        float reach;   // beside its way, to keep the lanes apart
        float ahead;   // of the circle's centre from the launch point, along the flight
        int32_t damage;   // 0: the flame's, which falls with each pass
        float bend = 0.0f;   // a swarm missile's path: the radius of its quarter turn to the right
    };
    const Row rows[] = {
        {"ion", SHOT_ION, 6, 317.44f, 100},   // speeding up: 20.48 a frame between 307.2 and 327.68
        {"strong ion", SHOT_IONA, 10, 427.52f, 200},   // 23.55 a frame from 415.74
        {"Gatling", SHOT_GATLING, 0, 124.4f, 70},       // frames of 10: 100, 200; streak 51.2
        {"Gatling A", SHOT_GATLINGA, 0, 124.4f, 90},
        {"Gatling B", SHOT_GATLINGB, 0, 124.4f, 120},
        {"machine gun A", SHOT_MACHINEGUNA, 0, 154.4f, 70},   // frames at 120, 240; streak 51.2
        {"machine gun B", SHOT_MACHINEGUNB, 0, 154.4f, 100},
        {"machine gun C", SHOT_MACHINEGUNC, 0, 154.4f, 150},
        {"wingman", SHOT_WINGMAN, 0, 154.4f, 50},
        {"microgun satellite", SHOT_MICROGUN, 0, 167.2f, 300},   // streak 25.6
        {"fork", SHOT_FORK, 8, 112.64f, 300},                  // 20.48 a frame
        {"heavy fork", SHOT_FORKA, 8, 112.64f, 450},
        {"neutron", SHOT_NEUTRON, 3, 112.64f, 175},
        {"neutron A", SHOT_NEUTRONA, 5, 119.68f, 300},   // 21.76 a frame
        {"neutron B", SHOT_NEUTRONB, 8, 126.72f, 500},   // 23.04 a frame
        {"swarm missile A", SHOT_SWARMA, 0, 124.0f, 100},   // 40 a frame; the trail's front 32
        {"swarm missile B", SHOT_SWARMB, 0, 124.0f, 150},
        // Slow and wide: only beside the launch point does a frame's step outrun the reach.
        {"satellite rocket", SHOT_ROCKET, 20, -18.5f, 5000},   // 4 a frame
        {"flu glop", SHOT_GLOP, 20, -15.4f, 1000},           // 10.24 a frame
        {"flame", SHOT_FLAME, 32, 96.0f, 0},                 // passes at 64, 128
        {"flame, at its end", SHOT_FLAME, 32, 425.0f, 0},    // last pass at 384, the end at 400
        // On a bend the way is tested as chords no longer than the trail's front: one chord over a
        // frame of 10 (100 along the curve) would pass 4 units inside the circle at its middle.
        {"swarm missile A on a bend", SHOT_SWARMA, 0, 150.0f, 100, -300.0f},
    };
    constexpr float kRadius = 0.5f;
    for (double rate : {10.0, 25.0, 50.0, 100.0}) {
        RatedGame g(rate);
        const PlayRect field = g.settledField();
        const float fromY = field.bottom + 30.0f;
        std::vector<float> xs;
        float x = field.left + 20.0f;
        for (const Row& r : rows) {
            x += r.reach + kRadius + 4.0f;
            xs.push_back(x);
            x += r.reach + kRadius + 4.0f;
        }
        ASSERT_LT(x, field.right) << rate;
        g.onServer([&](TestRig* rig) {
            for (size_t i = 0; i < std::size(rows); ++i)
                rig->fireShot(rows[i].kind, g.owner(), Vector(xs[i], fromY, 0), kUp, rows[i].bend);
        });
        // The circles before the shots' first frame; a bent lane's on its missile's path.
        const std::vector<int32_t> shots = find<TestRig>(g.game.server(), g.rigId)->bulletIds;
        std::vector<int32_t> targets;
        for (size_t i = 0; i < std::size(rows); ++i) {
            Vector at(xs[i], fromY + rows[i].ahead, 0);
            if (rows[i].bend != 0.0f)
                at = find<BulletSwarm>(g.game.server(), shots[i])->path.evaluate(nullptr, true, true, rows[i].ahead);
            targets.push_back(g.makeTarget(Vector(at.x, at.y, 0), kRadius));
        }
        g.game.runFor(2.0);
        for (size_t i = 0; i < std::size(rows); ++i) {
            const TestTarget* on[2] = {find<TestTarget>(g.game.server(), targets[i]),
                                       find<TestTarget>(g.game.client(), targets[i])};
            ASSERT_TRUE(on[0] && on[1]) << rows[i].what;
            for (const TestTarget* t : on) {
                EXPECT_EQ(t->shotHits, 1) << rate << " frames a second, " << rows[i].what;
                if (rows[i].damage) {
                    EXPECT_EQ(t->shotDamage, rows[i].damage) << rate << " frames a second, " << rows[i].what;
                }
            }
            EXPECT_EQ(on[0]->shotDamage, on[1]->shotDamage) << rate << " frames a second, " << rows[i].what;
        }
        EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "") << rate;
    }
}

}  // namespace shotpathtest
