// The beam guns: the outlets each power level mounts on every peer, the rhythm and cost of a held
// button, the kick, the continuous beam's choice of target in its cone, the laser's ray, damage per
// strike whatever the frame step, and the switch and the hum as every peer sees them.
#include <cmath>
#include <string>
#include <vector>

#include "BattleSupport.h"
#include "BulletOutlet.h"
#include "EffectBeam.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GlintBurst.h"
#include "OutletContinuous.h"
#include "OutletLaser.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Weapon.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace beamgunstest {

using namespace gametest;
using namespace battletest;

namespace {

constexpr float kBeamTestPi = 3.14159265358979323846f;
// The weapon type numbers of the four beam guns, as installWeapon and the outlet tables below take
// them.
constexpr int32_t LASER = 2, LIGHTNING = 4, PLASMA = 5, CRAZY = 9;

// The fixture is a harness with a server and a client, plus the test rig made on the server. The
// constructor waits up to 10 s of game time for the server's ship to reach the flying state,
// because weapons are installed on that ship's player and fired through its input.
class BeamGuns : public ::testing::Test {
protected:
    BeamGuns() : game(1) {
        registerBattleResources();
        rigId = TestRig::create(game.server())->objectUID;
        EXPECT_TRUE(game.runUntil([&] { return ship(game.server())->state == PlayerObject::STATE_FLYING; }, 10.0));
    }
    // Runs the work with THEROLE set to the server, so the rig and weapon calls inside it act as
    // the server's. THEROLE is reset to nullptr afterwards, so frames run later are not taken as
    // server calls.
    template <class Work>
    void onServer(Work work) {
        THEROLE = game.server();
        work();
        THEROLE = nullptr;
    }
    // Looked up by the one id on any peer, since replication gives the rig the same objectUID on
    // server and client. The lookup is null if the peer lacks it.
    TestRig* rig(NetRole* peer) { return find<TestRig>(peer, rigId); }
    PlayerObject* ship(NetRole* peer) { return game.playerOf(0, peer)->ship.get(); }
    // The weapon id is always read from the server's rig and then looked up on the given peer. It
    // is null while no weapon has been installed or replicated there.
    Weapon* weapon(NetRole* peer) { return find<Weapon>(peer, rig(game.server())->weaponId); }
    // Four frames after installing let the weapon and its outlets reach the client before a test
    // compares the peers.
    void install(int32_t type, int32_t level) {
        onServer([&] { rig(game.server())->installWeapon(game.playerOf(0, game.server()), type, level); });
        game.run(4);
    }
    // Gives an empty list rather than failing when the peer holds no weapon, as on a client before
    // replication.
    std::vector<BulletOutlet*> outlets(NetRole* peer) {
        Weapon* w = weapon(peer);
        return w ? BulletOutlet::outletsOf<BulletOutlet>(w) : std::vector<BulletOutlet*>{};
    }
    // A target whose circle centre lies `along` ahead of the first outlet's muzzle and `across`
    // to the left of its aim; its id.
    int32_t targetAt(float along, float across, float radius) {
        // Aims from the server's first outlet, so a gun that mounts no outlets cannot be used
        // here: at(0) throws on an empty list.
        BulletOutlet* o = outlets(game.server()).at(0);
        const Vector m = o->muzzle();
        const float a = o->aim();
        // Rotates (along, across) by the aim. With the aim at π/2 (straight up), along 100 and
        // across 10 give (m.x − 10, m.y + 100): across points to the left of the aim, and a
        // negative value to the right.
        const Vector at(m.x + along * std::cos(a) - across * std::sin(a), m.y + along * std::sin(a) + across * std::cos(a),
                        0.0f);
        onServer([&] { rig(game.server())->makeTarget(at, radius); });
        game.run(2);
        // The rig appends each new target id, so the last entry is the target just made once the
        // two frames have run.
        return rig(game.server())->targetIds.back();
    }
    TestTarget* target(NetRole* peer, int32_t id) { return find<TestTarget>(peer, id); }
    // Destroys on the server every listed target still alive there; killed targets are skipped
    // because find returns null for them. The ids stay in the list.
    void removeTargets() {
        onServer([&] {
            for (int32_t id : rig(game.server())->targetIds)
                if (TestTarget* t = target(game.server(), id)) t->destroy();
        });
        game.run(2);
    }
    // One strike of the gun on the server, as its timing would call it.
    void strike() {
        // Calls fire directly, bypassing the held-button timing and its energy rhythm, so exactly
        // one strike happens. Two frames carry its results to the client.
        onServer([&] { weapon(game.server())->fire(); });
        game.run(2);
    }
    // The server controller's running shot count; tests compare differences, never absolute
    // values.
    int32_t serverShots() { return game.controller(game.server())->waveStats.shotsFired; }
    void holdFire(bool on) {
        HeldInput in;
        in.fire = on;
        game.holdInput(0, in);
    }

    // Declared before game, so it is constructed before the harness starts. NEVER_END keeps waves
    // from sending enemies or resetting counts in the middle of a test.
    PlainWaves quiet{PlainWaves::NEVER_END};
    GameHarness game;
    int32_t rigId = 0;
};

}  // namespace

// For each type and level, checks every outlet's class, mount, angle offset, damage and power or
// band on both peers. It also checks that the outlet ids match in the same order.
TEST_F(BeamGuns, EachLevelMountsItsOutletsOnEveryPeer) {
    // An outlet: class, mount, angle offset, damage; for the continuous ones also power (for the
    // laser the band half-width).
    struct Out {
        const wchar_t* cls;
        float x, y, angle;
        int32_t damage;
        float powerOrBand;
    };
    struct Case {
        int32_t type, level;
        float cone;   // continuous only
        std::vector<Out> outs;
    };
    // Angle offsets of the side outlets: π/128 for the inner laser pair, π/64 for the outer pair,
    // π/32 for the lightning pair.
    const float p128 = kBeamTestPi / 128, p64 = kBeamTestPi / 64, p32 = kBeamTestPi / 32;
    // l0 is the single laser outlet of level 0. lC is the one of level 3, and it is also the
    // centre outlet of the inner and fan sets.
    const Out l0{L"_e7801554", 12, 0, 0, 100, 4}, lC{L"_d782c008", 12, 0, 0, 400, 10};
    // Three outlets: a pair at (5, ±10) turned ±π/128 with the given class, plus lC. The laser
    // uses this set for levels 4 to 7.
    auto inner = [&](const wchar_t* cls, int32_t damage, float band) {
        return std::vector<Out>{{cls, 5, -10, -p128, damage, band}, {cls, 5, 10, p128, damage, band}, lC};
    };
    // Five outlets: the given class on an outer pair at (−10, ±20) turned ±π/64, the level-3 class
    // on the inner pair, and lC in the centre.
    auto fan = [&](const wchar_t* cls, int32_t damage, float band) {
        return std::vector<Out>{{cls, -10, -20, -p64, damage, band},
                                {cls, -10, 20, p64, damage, band},
                                {L"_d782c008", 5, -10, -p128, 400, 10},
                                {L"_d782c008", 5, 10, p128, 400, 10},
                                lC};
    };
    auto one = [](const wchar_t* cls, int32_t damage, float power) {
        return std::vector<Out>{{cls, 20, 0, 0, damage, power}};
    };
    // Two lightning outlets at (10, ±10) turned ±π/32, used for lightning levels 6 to 10.
    auto pair = [&](int32_t damage, float power) {
        return std::vector<Out>{{L"_f7283721", 10, -10, -p32, damage, power}, {L"_f7283721", 10, 10, p32, damage, power}};
    };
    const wchar_t* const crazy = L"_e6e64166";
    const wchar_t* const lightning = L"_f7283721";
    const wchar_t* const plasma = L"_e194cc5b";
    const float c8 = kBeamTestPi / 8, c16 = kBeamTestPi / 16;
    // Negative levels mount nothing. Level 19 repeats level 10, and levels above 20 repeat level
    // 20, so only the listed steps change the mounts.
    const Case cases[] = {
        {LASER, -1, 0, {}},
        {LASER, 0, 0, {l0}},
        {LASER, 1, 0, {{L"_d782c006", 12, 0, 0, 200, 6}}},
        {LASER, 2, 0, {{L"_d782c007", 12, 0, 0, 300, 8}}},
        {LASER, 3, 0, {lC}},
        {LASER, 4, 0, inner(L"_e7801554", 100, 4)},
        {LASER, 5, 0, inner(L"_d782c006", 200, 6)},
        {LASER, 6, 0, inner(L"_d782c007", 300, 8)},
        {LASER, 7, 0, inner(L"_d782c008", 400, 10)},
        {LASER, 8, 0, fan(L"_e7801554", 100, 4)},
        {LASER, 9, 0, fan(L"_d782c006", 200, 6)},
        {LASER, 10, 0, fan(L"_d782c007", 300, 8)},
        {LASER, 19, 0, fan(L"_d782c007", 300, 8)},
        {LASER, 20, 0, fan(L"_d782c008", 400, 10)},
        {LASER, 31, 0, fan(L"_d782c008", 400, 10)},
        {CRAZY, -2, c8, {}},
        {CRAZY, 0, c8, one(crazy, 200, 0.3f)},
        {CRAZY, 1, c8, one(crazy, 240, 0.4f)},
        {CRAZY, 2, c8, one(crazy, 280, 0.5f)},
        {CRAZY, 3, c8, one(crazy, 320, 0.6f)},
        {CRAZY, 4, c8, one(crazy, 360, 0.7f)},
        {CRAZY, 5, c8, one(crazy, 400, 0.75f)},
        {CRAZY, 6, c8, one(crazy, 440, 0.8f)},
        {CRAZY, 7, c8, one(crazy, 480, 0.85f)},
        {CRAZY, 8, c8, one(crazy, 520, 0.9f)},
        {CRAZY, 9, c8, one(crazy, 560, 0.95f)},
        {CRAZY, 10, c8, one(crazy, 600, 1.0f)},
        {CRAZY, 19, c8, one(crazy, 600, 1.0f)},
        {CRAZY, 20, c8, one(crazy, 650, 1.1f)},
        {CRAZY, 40, c8, one(crazy, 650, 1.1f)},
        {LIGHTNING, -1, c16, {}},
        {LIGHTNING, 0, c16, one(lightning, 40, 0.5f)},
        {LIGHTNING, 1, c16, one(lightning, 90, 0.6f)},
        {LIGHTNING, 2, c16, one(lightning, 150, 0.7f)},
        {LIGHTNING, 3, c16, one(lightning, 220, 0.8f)},
        {LIGHTNING, 4, c16, one(lightning, 300, 0.9f)},
        {LIGHTNING, 5, c16, one(lightning, 390, 1.0f)},
        {LIGHTNING, 6, c16, pair(245, 0.6f)},
        {LIGHTNING, 7, c16, pair(300, 0.7f)},
        {LIGHTNING, 8, c16, pair(360, 0.8f)},
        {LIGHTNING, 9, c16, pair(425, 0.9f)},
        {LIGHTNING, 10, c16, pair(495, 1.0f)},
        {LIGHTNING, 19, c16, pair(495, 1.0f)},
        {LIGHTNING, 20, c16, {{lightning, 20, 0, 0, 500, 1.0f}, {lightning, -15, -18, -p32, 500, 1.0f},
                              {lightning, -15, 18, p32, 500, 1.0f}}},
        {LIGHTNING, 25, c16, {{lightning, 20, 0, 0, 500, 1.0f}, {lightning, -15, -18, -p32, 500, 1.0f},
                              {lightning, -15, 18, p32, 500, 1.0f}}},
        {PLASMA, -1, c8, {}},
        {PLASMA, 0, c8, one(plasma, 200, 0.3f)},
        {PLASMA, 1, c8, one(plasma, 400, 0.4f)},
        {PLASMA, 2, c8, one(plasma, 550, 0.5f)},
        {PLASMA, 3, c8, one(plasma, 700, 0.6f)},
        {PLASMA, 4, c8, one(plasma, 800, 0.7f)},
        {PLASMA, 5, c8, one(plasma, 900, 0.75f)},
        {PLASMA, 6, c8, one(plasma, 1000, 0.8f)},
        {PLASMA, 7, c8, one(plasma, 1100, 0.85f)},
        {PLASMA, 8, c8, one(plasma, 1200, 0.9f)},
        {PLASMA, 9, c8, one(plasma, 1300, 0.95f)},
        {PLASMA, 10, c8, one(plasma, 1400, 1.0f)},
        {PLASMA, 19, c8, one(plasma, 1400, 1.0f)},
        {PLASMA, 20, c8, one(plasma, 1600, 1.25f)},
        {PLASMA, 21, c8, one(plasma, 1600, 1.25f)},
    };
    for (const Case& c : cases) {
        install(c.type, c.level);
        const std::string where = "type " + std::to_string(c.type) + " level " + std::to_string(c.level);
        // Outlet ids per peer, with index 0 for the server and 1 for the client, so the two orders
        // can be compared afterwards.
        std::vector<int32_t> ids[2];
        int32_t side = 0;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            const std::vector<BulletOutlet*> got = outlets(peer);
            ASSERT_EQ(got.size(), c.outs.size()) << where;
            for (size_t i = 0; i < got.size(); ++i) {
                const Out& e = c.outs[i];
                const std::string at = where + " outlet " + std::to_string(i);
                ids[side].push_back(got[i]->objectUID);
                EXPECT_EQ(got[i]->getClass()->name, e.cls) << at;
                EXPECT_FLOAT_EQ(got[i]->position.x, e.x) << at;
                EXPECT_FLOAT_EQ(got[i]->position.y, e.y) << at;
                EXPECT_NEAR(got[i]->angleOffset, e.angle, 1e-4f) << at;
                EXPECT_EQ(got[i]->damage, e.damage) << at;
                // Laser outlets carry a band half-width and damage kind 0x2. Every other outlet
                // must be continuous, and the ASSERT_NE stops the test at the first outlet that is
                // neither.
                if (auto* laser = dynamic_cast<OutletLaser*>(got[i])) {
                    EXPECT_FLOAT_EQ(laser->bandHalfWidth, e.powerOrBand) << at;
                    EXPECT_EQ(laser->damageKind, 0x2u) << at;
                } else {
                    auto* beam = dynamic_cast<OutletContinuous*>(got[i]);
                    ASSERT_NE(beam, nullptr) << at;
                    EXPECT_NEAR(beam->power, e.powerOrBand, 1e-3f) << at;
                    EXPECT_NEAR(beam->beamWidth, c.cone, 1e-3f) << at;
                }
            }
            side += 1;
        }
        // The same outlet objects under the same ids and in the same order on both peers.
        EXPECT_EQ(ids[0], ids[1]) << where;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << where;
    }
}

TEST_F(BeamGuns, HeldButtonStrikesAtTheIntervalAndCostsItsEnergy) {
    struct Case {
        int32_t type, level;
        int32_t period;   // ticks of 1/64 s between held strikes
        float cost;       // energy of a held strike
    };
    // Each period is the interval rounded up to whole 1/64 s ticks: 0.35 × 64 = 22.4 gives 23, 0.1
    // × 64 = 6.4 gives 7, 0.17 × 64 = 10.88 gives 11, and 0.2 × 64 = 12.8 gives 13.
    const Case cases[] = {
        {LASER, 0, 23, 0.175f},      // 0.35 s
        {CRAZY, 0, 7, 0.055f},       // 0.1 s
        {LIGHTNING, 6, 11, 0.085f},  // 0.17 s
        {PLASMA, 20, 13, 0.13f},     // 0.2 s
    };
    // Each step subtracts the meter refilled first and capped at 1, leaving only the weapon's
    // cost. For example, from a full meter the cap leaves 1.0, and a first crazy strike should end
    // at 1 − 0.055/2 = 0.9725.
    const float refill = 0.35f / 64.0f;   // the ship refills its meter before its weapon shoots
    for (const Case& c : cases) {
        const std::string where = "type " + std::to_string(c.type);
        install(c.type, c.level);
        game.runFor(1.0);
        PlayerObject* s = ship(game.server());
        Weapon* w = weapon(game.server());
        std::vector<int32_t> ticks;
        std::vector<float> steps;
        holdFire(true);
        // 64 frames, one second of held fire at the 1/64 s tick.
        for (int32_t i = 0; i < 64; ++i) {
            const int32_t before = w->shotsFired;
            const float energy = s->getWeaponEnergy();
            game.frame();
            if (w->shotsFired == before) continue;
            ticks.push_back(i);
            steps.push_back(s->getWeaponEnergy() - std::min(1.0f, energy + refill));
            // After the first strike, one extra frame lets the switch-on reach the client. i is
            // advanced to match, so the tick indices keep counting frames.
            if (ticks.size() == 1) {
                // The first strike of a press switches every outlet on, on every peer, and kicks.
                EXPECT_FLOAT_EQ(s->kick.value, -8.0f) << where;
                game.run(1);
                for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
                    for (BulletOutlet* o : outlets(peer))
                        if (auto* beam = dynamic_cast<OutletContinuous*>(o)) {
                            EXPECT_TRUE(beam->bFiring) << where;
                        }
                i += 1;
            }
        }
        holdFire(false);
        // Three frames carry the switch-off to the client before every beam is checked as off.
        game.run(3);
        ASSERT_GE(ticks.size(), 2u) << where;
        for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], c.period) << where << " strike " << i;
        // The first strike of a press costs half; the later held strikes cost the full amount.
        EXPECT_NEAR(steps[0], -c.cost / 2, 2e-3f) << where;
        EXPECT_NEAR(steps[1], -c.cost, 2e-3f) << where;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            for (BulletOutlet* o : outlets(peer))
                if (auto* beam = dynamic_cast<OutletContinuous*>(o)) {
                    EXPECT_FALSE(beam->bFiring) << where;
                }
        const int32_t shots = w->shotsFired;
        game.runFor(0.5);
        EXPECT_EQ(w->shotsFired, shots) << where << ": released";
    }
}

// At level −1 no outlets are mounted, yet fire still kicks the ship by −8 and adds nothing to the
// server's shot count.
TEST_F(BeamGuns, AGunWithoutOutletsOnlyKicks) {
    for (int32_t type : {LASER, CRAZY, LIGHTNING, PLASMA}) {
        install(type, -1);
        game.runFor(1.0);
        const int32_t shots = serverShots();
        onServer([&] { weapon(game.server())->fire(); });
        EXPECT_FLOAT_EQ(ship(game.server())->kick.value, -8.0f) << "type " << type;
        game.run(2);
        // The laser's one shot counts through its fire call; the beams count per outlet strike.
        EXPECT_EQ(serverShots() - shots, 0) << "type " << type;
    }
}

TEST_F(BeamGuns, TheBeamLocksOnTheNearestCircleInsideItsCone) {
    // Targets ahead of the muzzle: along and across the aim, radius; which one the strike burns.
    struct Spot {
        float along, across, radius;
    };
    struct Case {
        const char* name;
        std::vector<Spot> spots;
        int32_t burnt;   // index into spots, -1 none
    };
    // Puts this target 30 off the axis at distance 210, so its edge is 200 from the muzzle. That
    // beats the on-axis target at 310, whose edge is 300 away.
    const float nearAlong = std::sqrt(210.0f * 210.0f - 30.0f * 30.0f);   // edge 200 away, off the axis
    const Case cases[] = {
        {"nearest by edge wins over the one on the axis", {{310, 0, 10}, {nearAlong, 30, 10}}, 1},
        {"first in the registry loses to a nearer one", {{150, 0, 10}, {100, 0, 10}}, 1},
        {"close beside the beam, outside the cone", {{20, 25, 10}}, -1},
        {"outside the cone farther out", {{100, -40, 10}}, -1},
        {"behind the muzzle", {{-100, 0, 30}}, -1},
        {"straddling the muzzle line from behind", {{-15, 0, 10}}, -1},
    };
    // Installed once for every case. Each case removes its own targets, so the next case starts
    // with an empty field.
    install(CRAZY, 0);
    for (const Case& c : cases) {
        std::vector<int32_t> ids;
        for (const Spot& s : c.spots) ids.push_back(targetAt(s.along, s.across, s.radius));
        const int32_t shots = serverShots();
        strike();
        EXPECT_EQ(serverShots() - shots, 1) << c.name;
        auto* beam = dynamic_cast<OutletContinuous*>(outlets(game.server()).at(0));
        for (size_t i = 0; i < ids.size(); ++i)
            for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
                EXPECT_EQ(target(peer, ids[i])->damageTaken, static_cast<int32_t>(i) == c.burnt ? 200 : 0)
                    << c.name << " target " << i;
        // Every peer holds the same target.
        auto* copy = dynamic_cast<OutletContinuous*>(outlets(game.client()).at(0));
        // The beam holds the target's circle, not the TestTarget itself, so the circle ids are
        // compared. 0 stands for no target.
        const int32_t expected = c.burnt >= 0 ? target(game.server(), ids[static_cast<size_t>(c.burnt)])->circle()->objectUID : 0;
        EXPECT_EQ(beam->target ? beam->target->objectUID : 0, expected) << c.name;
        EXPECT_EQ(copy->target ? copy->target->objectUID : 0, expected) << c.name;
        removeTargets();
    }
}

TEST_F(BeamGuns, AHitPointOffThePlayfieldBurnsNothingYetCountsTheShot) {
    // The ship at the right edge; a target up ahead whose circle reaches into the playfield while
    // the beam's end on it lies beyond the edge.
    const PlayRect r = game.controller(game.server())->playfieldRect;
    // Holding the input target at the right edge for three seconds brings the ship to that edge
    // before the gun is installed.
    HeldInput in;
    in.target = Vector(r.right, 0.0f, 0.0f);
    game.holdInput(0, in);
    game.runFor(3.0);
    install(PLASMA, 0);
    BulletOutlet* o = outlets(game.server()).at(0);
    const float gap = r.right - o->muzzle().x;
    ASSERT_GT(gap, 0.0f);
    // A negative across is to the right of an upward aim, which puts the centre gap + 25 past the
    // muzzle, beyond the edge, with radius 40 reaching back.
    const float along = 150.0f, across = -(gap + 25.0f), radius = 40.0f;   // to the right of an upward aim
    ASSERT_LT(std::fabs(across) - radius, along * std::sin(kBeamTestPi / 16)) << "inside the cone";
    // The circle's near side lies at muzzle.x + gap + 25 − 40 = r.right − 15, so part of it is on
    // the playfield.
    ASSERT_LT(o->muzzle().x - across - radius, r.right) << "on the playfield";
    const float d = std::sqrt(along * along + across * across);
    // The point on the muzzle-to-centre line at distance d − radius, which is where the beam would
    // meet the circle, lies past r.right.
    ASSERT_GT(o->muzzle().x - across * (d - radius) / d, r.right) << "its near edge beyond it";
    const int32_t id = targetAt(along, across, radius);
    const int32_t shots = serverShots();
    strike();
    EXPECT_EQ(serverShots() - shots, 1);
    EXPECT_EQ(target(game.server(), id)->damageTaken, 0);
    EXPECT_EQ(target(game.client(), id)->damageTaken, 0);
    EXPECT_FALSE(dynamic_cast<OutletContinuous*>(o)->target);
}

TEST_F(BeamGuns, AKillRetargetsWithoutASecondStrike) {
    install(CRAZY, 0);
    const int32_t doomed = targetAt(100, 0, 10);
    const int32_t next = targetAt(200, 0, 10);
    // 150 hit points against a 200-damage strike, so the first strike kills this target.
    target(game.server(), doomed)->hitPoints = 150;
    strike();
    // The strike that killed the first target must not also damage the next one, even though the
    // beam has already moved its aim there.
    EXPECT_EQ(target(game.server(), next)->damageTaken, 0);
    EXPECT_EQ(target(game.server(), doomed), nullptr) << "killed and gone";
    const int32_t circle = target(game.server(), next)->circle()->objectUID;
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        auto* beam = dynamic_cast<OutletContinuous*>(outlets(peer).at(0));
        ASSERT_TRUE(beam->target);
        EXPECT_EQ(beam->target->objectUID, circle);
    }
    strike();
    EXPECT_EQ(target(game.server(), next)->damageTaken, 200);
}

TEST_F(BeamGuns, HeldDamageIsPerStrikeWhateverTheFrameStep) {
    // Driven tick by tick on the server at two steps that both divide the 0.1 s interval.
    install(CRAZY, 0);
    const int32_t id = targetAt(100, 0, 10);
    Weapon* w = weapon(game.server());
    // Set to zero so the meter cannot run out during two seconds of beam, which would stop the
    // strikes.
    w->meterCost = 0.0f;   // two seconds of beam would overheat the ship
    PlayerInfo* player = game.playerOf(0, game.server());
    int32_t previous = 0;
    // The clock is kept apart from the harness and moves on a second between runs, so the second
    // run starts well past the first run's last strike.
    double clock = 100.0;
    for (double step : {1.0 / 10.0, 1.0 / 20.0}) {
        onServer([&] {
            player->bFireHeld = true;
            // The weapon is ticked directly on the server without frames: 20 ticks at 0.1 s or 40
            // at 0.05 s, both covering two seconds.
            for (int32_t i = 0; i < static_cast<int32_t>(std::lround(2.0 / step)); ++i, clock += step) w->tick(clock, step);
            player->bFireHeld = false;
            // One tick with the button released switches the beam off, so the second run begins
            // with a fresh press.
            w->tick(clock, step);
        });
        clock += 1.0;
        const int32_t dealt = target(game.server(), id)->damageTaken - previous;
        previous += dealt;
        // Two seconds at the 0.1 s interval make 20 strikes of 200 each, whichever step drives
        // them.
        EXPECT_EQ(dealt, 20 * 200) << "step " << step;
    }
}

TEST_F(BeamGuns, SwitchingOffClearsTheTargetEverywhereAndOnlyClientsHum) {
    for (int32_t type : {CRAZY, LIGHTNING, PLASMA}) {
        install(type, 0);
        const int32_t id = targetAt(120, 0, 12);
        holdFire(true);
        game.runFor(0.5);
        const int32_t circle = target(game.server(), id)->circle()->objectUID;
        auto* onServer = dynamic_cast<OutletContinuous*>(outlets(game.server()).at(0));
        auto* onClient = dynamic_cast<OutletContinuous*>(outlets(game.client()).at(0));
        ASSERT_TRUE(onServer->target && onClient->target) << "type " << type;
        EXPECT_EQ(onClient->target->objectUID, circle);
        // Only the client plays the hum and has a drawn body; the server has neither.
        EXPECT_EQ(onServer->hum.getSound(), nullptr) << "type " << type << ": the server is silent";
        EXPECT_EQ(onClient->hum.getSound(), onClient->hitSound) << "type " << type;
        EXPECT_EQ(onServer->body, nullptr);
        ASSERT_NE(onClient->body, nullptr);
        EXPECT_FALSE(onClient->body->bHidden);
        holdFire(false);
        game.run(4);
        // Releasing the button clears the target and the firing flag on both peers, and hides the
        // client's body.
        for (auto* beam : {onServer, onClient}) {
            EXPECT_FALSE(beam->target) << "type " << type;
            EXPECT_FALSE(beam->bFiring) << "type " << type;
        }
        EXPECT_TRUE(onClient->body->bHidden);
        removeTargets();
    }
}

TEST_F(BeamGuns, TheLaserStrikesTheNearestCircleOnItsBand) {
    struct Spot {
        float along, across, radius;
    };
    struct Case {
        const char* name;
        int32_t level;
        std::vector<Spot> spots;
        int32_t burnt;   // -1 none
        float length;    // of the drawn beam
    };
    const float height = 480.0f;   // the playfield's
    // The expected lengths follow from the surfaces. 150 − 10 = 140 and 220 − 20 = 200 for hits,
    // and the playfield height when nothing is met. A target at 500 has its near edge at 490, past
    // the 480 height.
    const Case cases[] = {
        {"the nearer of two on the line, the farther first", 0, {{300, 0, 10}, {150, 0, 10}}, 1, 140},
        {"a central hit ends at the near surface", 0, {{220, 0, 20}}, 0, 200},
        {"edge 5 beside the line, band 4", 0, {{150, 15, 10}}, -1, height},
        {"edge 5 beside the line, band 6", 1, {{150, 15, 10}}, 0, 150},
        {"edge 5 beside the line, band 10", 3, {{150, -15, 10}}, 0, 150},
        {"beyond the playfield's height", 3, {{500, 0, 10}}, -1, height},
        {"nothing at all", 0, {}, -1, height},
    };
    for (const Case& c : cases) {
        install(LASER, c.level);
        game.runFor(1.0);   // the last shot's kick has settled
        std::vector<int32_t> ids;
        for (const Spot& s : c.spots) ids.push_back(targetAt(s.along, s.across, s.radius));
        const int32_t shots = serverShots();
        auto* copy = dynamic_cast<OutletLaser*>(outlets(game.client()).at(0));
        const int32_t flashes = copy->flashes;
        strike();
        auto* laser = dynamic_cast<OutletLaser*>(outlets(game.server()).at(0));
        EXPECT_EQ(serverShots() - shots, 1) << c.name;
        EXPECT_NEAR(laser->lastLength, c.length, 0.5f) << c.name;
        EXPECT_EQ(copy->flashes - flashes, 1) << c.name << ": the client flashed once";
        EXPECT_EQ(laser->flashes, 0) << c.name << ": the server draws nothing";
        // Damage is read on the client to show the hit replicated; it must equal the server
        // laser's own damage.
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(target(game.client(), ids[i])->damageTaken,
                      static_cast<int32_t>(i) == c.burnt ? laser->damage : 0)
                << c.name << " target " << i;
        removeTargets();
    }
}

TEST_F(BeamGuns, ALevelChangeWhileFiringRebuildsTheOutletsAsAFreshPress) {
    for (int32_t type : {LASER, LIGHTNING}) {
        install(type, 5);
        holdFire(true);
        game.runFor(0.5);
        std::vector<int32_t> old;
        for (BulletOutlet* o : outlets(game.server())) old.push_back(o->objectUID);
        install(type, 6);
        Weapon* fresh = weapon(game.server());
        // Four frames after the reinstall, the still-held button has already fired the new weapon,
        // as a fresh press would.
        EXPECT_GE(fresh->shotsFired, 1) << "type " << type << ": the held button fired the new gun at once";
        game.run(2);
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "type " << type;
        const std::vector<BulletOutlet*> now = outlets(game.client());
        // Level 6 mounts the laser's inner set of three and the lightning pair of two.
        EXPECT_EQ(now.size(), type == LASER ? 3u : 2u) << "type " << type;
        for (BulletOutlet* o : now) {
            if (auto* beam = dynamic_cast<OutletContinuous*>(o)) {
                EXPECT_TRUE(beam->bFiring) << "type " << type;
            }
            for (int32_t gone : old) EXPECT_NE(o->objectUID, gone) << "type " << type;
        }
        holdFire(false);
        game.runFor(0.5);
    }
}

TEST_F(BeamGuns, AHitBurstsIntoTheKindsGlintsOnClientsOnly) {
    struct Case {
        int32_t type;
        UColor colour;
    };
    const Case cases[] = {{PLASMA, 0xffff00ffu}, {LIGHTNING, 0xffffffffu}, {CRAZY, 0xffff0080u}};
    // Bursts of glints in a peer's top effect layer, with the colour of every glint.
    auto glints = [&](NetRole* peer, std::vector<UColor>& colours) {
        int32_t bursts = 0;
        for (BasicLink* e = game.controller(peer)->layer(GameController::LAYER_EFFECTSTOP)->firstChild; e; e = e->next)
            if (auto* burst = dynamic_cast<GlintBurst*>(e)) {
                bursts += 1;
                for (BasicLink* g = burst->firstChild; g; g = g->next) colours.push_back(static_cast<Renderable*>(g)->color);
            }
        return bursts;
    };
    for (const Case& c : cases) {
        install(c.type, 0);
        // Three seconds let earlier bursts expire, so the client's colour list afterwards holds
        // only the new burst's glints.
        game.runFor(3.0);   // earlier bursts are gone
        targetAt(100, 0, 10);
        std::vector<UColor> onServer, onClient;
        const int32_t serverBefore = glints(game.server(), onServer), clientBefore = glints(game.client(), onClient);
        onClient.clear();
        strike();
        EXPECT_EQ(glints(game.server(), onServer) - serverBefore, 0) << "type " << c.type;
        EXPECT_EQ(glints(game.client(), onClient) - clientBefore, 1) << "type " << c.type;
        // The new burst on the client has two glints, both in the colour of the gun's kind.
        EXPECT_EQ(onClient, std::vector<UColor>(2, c.colour)) << "type " << c.type;
        removeTargets();
    }
}

// Writes a continuous outlet's children into a replication packet and reads them into a fresh
// outlet. Values outside what set-up produces are read back as harmless ones.
TEST_F(BeamGuns, AReplicaWithNumbersNoSetUpHoldsFallsBackToAHarmlessBeam) {
    const float nan = std::nanf("");
    struct Case {
        float angle, width, power;
        float wantAngle, wantWidth, wantPower;
    };
    // A NaN angle, cone or power reads back as zero. A cone below zero or wider than π reads back
    // as zero, while a valid power passes through.
    const Case cases[] = {
        {0.5f, 0.25f, 1.25f, 0.5f, 0.25f, 1.25f},   // taken as sent
        {nan, nan, nan, 0, 0, 0},
        {0, -0.5f, 0.5f, 0, 0, 0.5f},                // a negative cone
        {0, 4.0f, 0.5f, 0, 0, 0.5f},                 // a cone wider than a half turn
    };
    for (const Case& c : cases) {
        OutletContinuous sent, received;
        sent.angleOffset = c.angle;
        sent.beamWidth = c.width;
        sent.power = c.power;
        Packet wire(Packet::FLAG_REPLICATION, 256);
        sent.netSerializeChildren(&wire);
        // Limits reading to the bytes written, so the read covers exactly one serialized set.
        wire.setReadSize(wire.getLength());
        received.netSerializeChildren(&wire);
        // Even for out-of-range values, reading must leave the packet unbroken, so the replica
        // still accepts what follows.
        EXPECT_FALSE(wire.isBroken());
        EXPECT_NEAR(received.angleOffset, c.wantAngle, 1e-3f) << c.angle;
        EXPECT_NEAR(received.beamWidth, c.wantWidth, 1e-3f) << c.width;
        EXPECT_NEAR(received.power, c.wantPower, 1e-3f) << c.power;
    }
}

}  // namespace beamgunstest
