// Shots decided from the whole way they flew between two frames: thin targets take the same hits
// at 25, 50 and 100 frames a second, a way that crosses two circles meets the nearer one, and the
// server and the client agree on every hit.
#include <cstdio>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "BattleSupport.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "TestSupport.h"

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
        const PlayRect& field = g.game.controller(g.game.server())->playfieldRect;
        float seen = 0.0f;
        ASSERT_TRUE(g.game.runUntil([&] {
            const bool still = field.top == seen;
            seen = field.top;
            return still;
        })) << rate;
        const float top = field.top;
        std::vector<int32_t> targets;
        for (const Lane& l : lanes) targets.push_back(g.makeTarget(Vector(l.x, top - l.belowTop, 0), 2.0f));
        g.game.runFor(0.1);
        g.fireUpAndPlay(lanes, top - 400.0f, 0);
        g.expectHits(lanes, targets, rate);
    }
}
