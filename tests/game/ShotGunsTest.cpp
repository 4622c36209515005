// The guns that launch shots (Gatling, fork, neutron, swarm) and their bullets: the pattern of
// every power level with places and angles on both peers, the held rhythm and its cost, the shot
// counters (also from a peer, also for a late joiner), the swarm's shared paths; the fork and
// neutron hit radii, the swarm missile's chord test, its drain and its end, and the broken path.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>

#include "BattleSupport.h"
#include "BezierSegment.h"
#include "BulletFast.h"
#include "BulletForkA.h"
#include "BulletNeutronA.h"
#include "BulletNeutronB.h"
#include "BulletSwarmA.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Logger.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "WeaponFork.h"
#include "WeaponGatling.h"
#include "WeaponNeutron.h"
#include "WeaponSwarm.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shotgunstest {

using namespace gametest;
using namespace battletest;

namespace {

// The angle pi/2 as a float. The tests turn (along, across) by cos and sin of the aim, so angle 0
// points along +x and this angle points along +y, which is where each lane's target sits.
constexpr float kShotUp = 1.5707964f;
// One step of the fork's turn. The fork table divides each bullet's turn by this and rounds, so
// the turns can be listed as whole steps.
constexpr float kU = WeaponFork::TURN;

// Writes one digit per kind, so {2, 1, 1, 1} becomes "2111". It relies on every kind being 0 to 9.
// An empty pattern gives "", which matches the empty string in the cases.
std::string kindsOf(const std::vector<int32_t>& kinds) {
    std::string out;
    for (int32_t k : kinds) out += static_cast<char>('0' + k);
    return out;
}

// The Gatling pattern depends on both the power level and the shot counter. The case rows pin the
// bullet kinds, their sideways offsets and their forward offsets for each pair.
TEST(ShotGunPatterns, GatlingStreamsByLevelAndShot) {
    struct Case {
        int32_t level, shot;
        const char* kinds;   // 0 plain, 1 A, 2 B, in creation order
        std::vector<float> across;
    };
    // Level 1 switches between ±8 and ±12 on odd and even shots. At level 2 the middle bullet
    // moves 2, 0, -2, 0 over four shots. From level 4 to level 10 the kinds upgrade one bullet at
    // a time, starting with the first. Levels 19, 20 and 25 keep the level-10 layout, and level -1
    // gives no bullets at all.
    const Case cases[] = {
        {-1, 0, "", {}},
        {0, 0, "0", {10}},             {0, 1, "0", {-10}},
        {1, 0, "00", {8, -8}},         {1, 1, "00", {12, -12}},
        {2, 0, "000", {2, 8, -8}},     {2, 1, "000", {0, 12, -12}},   {2, 2, "000", {-2, 8, -8}},
        {2, 3, "000", {0, 12, -12}},
        {3, 1, "0000", {12, -12, 20, -20}},  {4, 0, "1000", {8, -8, 16, -16}}, {5, 0, "1100", {8, -8, 16, -16}},
        {6, 0, "1110", {8, -8, 16, -16}},    {7, 0, "1111", {8, -8, 16, -16}}, {8, 0, "2111", {8, -8, 16, -16}},
        {9, 0, "2211", {8, -8, 16, -16}},    {10, 0, "2222", {8, -8, 16, -16}}, {19, 1, "2222", {12, -12, 20, -20}},
        {20, 0, "2222", {8, -8, 16, -16}},   {25, 0, "2222", {8, -8, 16, -16}},
    };
    for (const Case& c : cases) {
        const auto p = WeaponGatling::pattern(c.level, c.shot);
        std::vector<int32_t> kinds;
        std::vector<float> across;
        for (const auto& s : p) {
            kinds.push_back(s.kind);
            across.push_back(s.across);
            // `s` refers into `p`, so the address difference is the bullet's index. In four-bullet
            // patterns, bullets 2 and 3 start 15 behind the ship and the rest start 10 ahead. For
            // example, level 4 gives the forward offsets 10, 10, -15, -15, while the three bullets
            // of level 2 all sit at 10.
            EXPECT_FLOAT_EQ(s.along, p.size() > 3 && &s - &p[0] >= 2 ? -15.0f : 10.0f) << "level " << c.level;
        }
        EXPECT_EQ(kindsOf(kinds), c.kinds) << "level " << c.level << " shot " << c.shot;
        EXPECT_EQ(across, c.across) << "level " << c.level << " shot " << c.shot;
    }
}

// The fork's turn swings with the shot counter. Level 0 cycles through -1, 0, 1, 0. At level 1 the
// spread grows with the shot: shot 2 turns by ±2. The heavy flags fill in as the level rises, and
// from level 10 on all five bullets are heavy.
TEST(ShotGunPatterns, ForkFanByLevelAndShot) {
    struct Case {
        int32_t level, shot;
        const char* heavy;          // per bullet: 1 heavy
        std::vector<float> across;
        std::vector<float> turns;   // in units of pi / 64
    };
    const Case cases[] = {
        {-1, 0, "", {}, {}},
        {0, 0, "0", {0}, {-1}},  {0, 1, "0", {0}, {0}},  {0, 2, "0", {0}, {1}},  {0, 3, "0", {0}, {0}},
        {1, 0, "00", {-7, 7}, {0, 0}},  {1, 1, "00", {-7, 7}, {-1, 1}},  {1, 2, "00", {-7, 7}, {-2, 2}},
        {2, 2, "000", {0, -10, 10}, {0, -2, 2}},
        {3, 2, "000", {0, -10, 10}, {0, -4, 4}},
        {4, 1, "100", {0, -10, 10}, {0, -2, 2}},
        {5, 2, "00000", {0, -10, 10, -20, 20}, {0, -4, 4, -8, 8}},
        {6, 0, "10000", {0, -10, 10, -20, 20}, {0, 0, 0, 0, 0}},
        {7, 1, "01100", {0, -10, 10, -20, 20}, {0, -2, 2, -4, 4}},
        {8, 0, "11100", {0, -10, 10, -20, 20}, {0, 0, 0, 0, 0}},
        {9, 0, "01111", {0, -10, 10, -20, 20}, {0, 0, 0, 0, 0}},
        {10, 2, "11111", {0, -10, 10, -20, 20}, {0, -4, 4, -8, 8}},
        {19, 0, "11111", {0, -10, 10, -20, 20}, {0, 0, 0, 0, 0}},
        {20, 3, "11111", {0, -10, 10, -20, 20}, {0, -2, 2, -4, 4}},
    };
    for (const Case& c : cases) {
        const auto p = WeaponFork::pattern(c.level, c.shot);
        std::string heavy;
        std::vector<float> across, turns;
        for (const auto& s : p) {
            heavy += s.bHeavy ? '1' : '0';
            across.push_back(s.across);
            // A turn divided by the step is only close to a whole number in floating point.
            // Rounding makes the exact vector comparison against the table possible.
            turns.push_back(std::round(s.turn / kU));
        }
        EXPECT_EQ(heavy, c.heavy) << "level " << c.level << " shot " << c.shot;
        EXPECT_EQ(across, c.across) << "level " << c.level << " shot " << c.shot;
        EXPECT_EQ(turns, c.turns) << "level " << c.level << " shot " << c.shot;
    }
}

// The neutron pattern takes no shot counter, so only the level picks the bullets. From level 20
// the outer pair moves out from ±24 to ±26, and no level gives more than five bullets.
TEST(ShotGunPatterns, NeutronTableByLevel) {
    struct Case {
        int32_t level;
        const char* kinds;
        std::vector<float> forward, side;
    };
    const Case cases[] = {
        {-3, "", {}, {}},
        {0, "0", {0}, {0}},
        {1, "1", {0}, {0}},
        {2, "00", {-5, -5}, {-10, 10}},
        {3, "100", {0, -5, -5}, {0, -14, 14}},
        {4, "011", {0, -5, -5}, {0, -14, 14}},
        {5, "111", {0, -5, -5}, {0, -14, 14}},
        {6, "211", {0, -5, -5}, {0, -14, 14}},
        {7, "122", {0, -5, -5}, {0, -14, 14}},
        {8, "21100", {5, -5, -5, -10, -10}, {0, -14, 14, -24, 24}},
        {9, "21111", {5, -5, -5, -10, -10}, {0, -14, 14, -24, 24}},
        {10, "22211", {5, -5, -5, -10, -10}, {0, -14, 14, -24, 24}},
        {19, "22211", {5, -5, -5, -10, -10}, {0, -14, 14, -24, 24}},
        {20, "22222", {5, -5, -5, -10, -10}, {0, -14, 14, -26, 26}},
        {31, "22222", {5, -5, -5, -10, -10}, {0, -14, 14, -26, 26}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> kinds;
        std::vector<float> forward, side;
        for (const auto& s : WeaponNeutron::pattern(c.level)) {
            kinds.push_back(s.kind);
            forward.push_back(s.forward);
            side.push_back(s.side);
        }
        EXPECT_EQ(kindsOf(kinds), c.kinds) << "level " << c.level;
        EXPECT_EQ(forward, c.forward) << "level " << c.level;
        EXPECT_EQ(side, c.side) << "level " << c.level;
    }
}

// A counter from a peer may be negative: the pattern is that of its non-negative remainder.
TEST(ShotGunPatterns, NegativeCountersFromAPeerStayInsideTheTables) {
    const int32_t counters[] = {-1, -2, -3, -4, -5, INT_MIN, INT_MIN + 1, INT_MAX};
    for (int32_t n : counters) {
        // C++ `%` keeps the sign of the dividend, so adding 4 and taking `% 4` again gives a value
        // from 0 to 3. For example, -1 gives 3, -5 gives 3, -3 gives 1, INT_MIN gives 0, INT_MAX
        // gives 3, and INT_MIN + 1 gives 1.
        const int32_t same = static_cast<int32_t>(((static_cast<int64_t>(n) % 4) + 4) % 4);
        for (int32_t level : {0, 2, 5}) {
            // The patterns must match the ones for the remainder in size and in each bullet's
            // offset (Gatling) or turn (fork). The levels 0, 2 and 5 all depend on the counter.
            const auto g = WeaponGatling::pattern(level, n), gs = WeaponGatling::pattern(level, same);
            ASSERT_EQ(g.size(), gs.size()) << n;
            for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i].across, gs[i].across) << "Gatling " << n << " level " << level;
            const auto f = WeaponFork::pattern(level, n), fs = WeaponFork::pattern(level, same);
            ASSERT_EQ(f.size(), fs.size()) << n;
            for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].turn, fs[i].turn) << "fork " << n << " level " << level;
        }
    }
}

// Setting the level fixes the swarm's held interval and its meter cost. Levels below 0 act as 0,
// and levels above 10 act as 10. Level 5 sits halfway between: (0.25 + 0.049) / 2 = 0.1495 and
// (0.1 + 0.03) / 2 = 0.065.
TEST(ShotGunPatterns, SwarmTimingFollowsTheLevel) {
    struct Case {
        int32_t level;
        double interval;
        float cost;
    };
    qeltest::BareEngine engine;
    const Case cases[] = {{-4, 0.25, 0.1f}, {0, 0.25, 0.1f}, {5, 0.1495, 0.065f}, {10, 0.049, 0.03f}, {40, 0.049, 0.03f}};
    for (const Case& c : cases) {
        WeaponSwarm w;
        EXPECT_DOUBLE_EQ(w.repeatInterval, 1.0);   // the base's until a level is set
        w.local_setPowerLevel(c.level);
        EXPECT_NEAR(w.repeatInterval, c.interval, 1e-6) << "level " << c.level;
        EXPECT_NEAR(w.meterCost, c.cost, 1e-6f) << "level " << c.level;
        // The tap interval does not change with the level.
        EXPECT_DOUBLE_EQ(w.tapInterval, 0.15);
    }
    EXPECT_NEAR(WeaponSwarm::mount(1).y, -6.6667f, 1e-3f);
    EXPECT_NEAR(WeaponSwarm::mount(3).y, 20.0f, 1e-5f);
}

// A rig whose one call runs on every peer and makes a single shot of the guns here.
class ShotRig : public GameObject {
    QEL_DECLARE_CLASS()
public:
    // These values go over the call as a plain int and choose which bullet `local_fire` builds.
    enum Kind { FORK, FORKA, NEUTRON, NEUTRONA, NEUTRONB, SWARM };
    void fire(int32_t kind, PlayerInfo* owner, Vector where, float angle, float reach);
    // A swarm missile flies a straight path of `reach` ahead.
    void local_fire(int32_t kind, PlayerInfo* owner, Vector where, float angle, float reach);
    // Filled on each peer where `local_fire` runs. `fireShot` reads only the server's copy.
    std::vector<int32_t> shotIds;
};

QEL_IMPLEMENT_CLASS(ShotRig, L"_7e5b0301", 0x7e5b0301, GameObject::staticClass(), (qelFactory<ShotRig, BasicLink>))
using RpcShotRigFire = GameCall<0x7e5b0302, 3, &ShotRig::local_fire, gamecall::Int, gamecall::Pointer<PlayerInfo>,
                                gamecall::Vector2, gamecall::Float32, gamecall::Float32>;
// The call carries local_fire's five arguments in order, which lets `fire` reach the same method
// on every peer.
GAME_REGISTER_CALL(RpcShotRigFire)

void ShotRig::fire(int32_t kind, PlayerInfo* owner, Vector where, float angle, float reach) {
    // This only sends the call. The shot itself is built in `local_fire` on each peer, including
    // the server.
    RpcShotRigFire::send(this, kind, owner, where, angle, reach);
}

// Each shot is registered before it is launched, and launched before its construct calls. The
// swarm's two waypoints are added after construction. Either shot is then put into the
// player-shots layer and its id is recorded, so each peer gets a flying bullet with the same uid.
void ShotRig::local_fire(int32_t kind, PlayerInfo* owner, Vector where, float angle, float reach) {
    QelBase* shot = nullptr;
    if (kind == SWARM) {
        BulletSwarm* m = new BulletSwarmA();
        THEROLE->registerObject(m);
        m->launch(owner, where, 0.0f, angle, 1000.0f);
        QelBase::rpcNetConstruct(m);
        QelBase::rpcNetPostConstruct(m);
        // The two waypoints share the tangent (75, 0), so the missile's path runs straight from
        // the start to `reach` ahead. With `reach` 0 the two points coincide.
        m->addPathPoint(Vector(), 0.0f, Vector(75, 0, 0), 0.0f);
        m->addPathPoint(Vector(reach, 0, 0), 0.0f, Vector(75, 0, 0), 0.0f);
        shot = m;
    } else {
        BulletFork* f = kind == FORK ? new BulletFork() : kind == FORKA ? new BulletForkA() : nullptr;
        // The casts give the conditional operator one pointer type for its branches.
        BulletNeutron* n = kind == NEUTRON    ? new BulletNeutron()
                           : kind == NEUTRONA ? static_cast<BulletNeutron*>(new BulletNeutronA())
                           : kind == NEUTRONB ? static_cast<BulletNeutron*>(new BulletNeutronB())
                                              : nullptr;
        // For every non-swarm kind, exactly one of `f` and `n` is non-null, and `shot` takes that
        // one.
        shot = f ? static_cast<QelBase*>(f) : static_cast<QelBase*>(n);
        THEROLE->registerObject(shot);
        if (f) f->launch(owner, where, 0.0f, angle);
        if (n) n->launch(owner, where, 0.0f, angle);
        QelBase::rpcNetConstruct(shot);
        QelBase::rpcNetPostConstruct(shot);
    }
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_PLAYERSHOTS), shot);
    shotIds.push_back(shot->objectUID);
}

class ShotGuns : public ::testing::Test {
protected:
    // Battle resources are registered before any object is made. Both rigs are built with THEROLE
    // set to the server, then THEROLE is cleared again; every server-side step in this fixture is
    // wrapped the same way. The constructor then waits up to 10 s for the ship to fly, because the
    // tests fire from its position and aim.
    ShotGuns() : game(1) {
        registerBattleResources();
        rigId = TestRig::create(game.server())->objectUID;
        THEROLE = game.server();
        ShotRig* shots = new ShotRig();
        game.server()->registerObject(shots);
        QelBase::rpcNetConstruct(shots);
        QelBase::rpcNetPostConstruct(shots);
        QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), shots);
        THEROLE = nullptr;
        shotRigId = shots->objectUID;
        PlayerObject* ship = game.playerOf(0, game.server())->ship.get();
        EXPECT_TRUE(game.runUntil([&] { return ship->state == PlayerObject::STATE_FLYING; }, 10.0));
    }
    NetRole* server() { return game.server(); }
    NetRole* client() { return game.client(); }
    std::vector<NetRole*> peers() { return {server(), client()}; }
    PlayerInfo* owner() { return game.playerOf(0, server()); }
    PlayerObject* ship(NetRole* peer) { return game.playerOf(0, peer)->ship.get(); }
    // Object ids are the same on every peer. The weapon's id is read from the server's rig and
    // then looked up on whichever peer is asked.
    Weapon* weapon(NetRole* peer) { return find<Weapon>(peer, find<TestRig>(server(), rigId)->weaponId); }
    // The four frames after the install let the new weapon reach the client before a test reads it
    // there.
    void install(int32_t type, int32_t level) {
        THEROLE = server();
        find<TestRig>(server(), rigId)->installWeapon(owner(), type, level);
        THEROLE = nullptr;
        game.run(4);
    }
    // Runs the gun's shot from the server; returns the ids it made there, in creation order.
    std::vector<int32_t> shoot() {
        std::vector<int32_t> before;
        for (auto& e : server()->objectMap) before.push_back(e.first);
        THEROLE = server();
        weapon(server())->fire();
        THEROLE = nullptr;
        std::vector<int32_t> made;
        for (auto& e : server()->objectMap)
            if (dynamic_cast<Bullet*>(e.second) && std::find(before.begin(), before.end(), e.first) == before.end())
                made.push_back(e.first);
        std::sort(made.begin(), made.end());   // ids are given in creation order
        return made;
    }
    // This reads `back()` right after `fire`, which relies on the server's own rig having run
    // `local_fire` by the time `send` returns. `reach` only matters for a swarm missile.
    int32_t fireShot(int32_t kind, PlayerInfo* who, Vector where, float angle, float reach = 0.0f) {
        THEROLE = server();
        find<ShotRig>(server(), shotRigId)->fire(kind, who, where, angle, reach);
        THEROLE = nullptr;
        return find<ShotRig>(server(), shotRigId)->shotIds.back();
    }
    // The four frames let the target replicate, so both peers hold it before anything is fired at
    // it.
    int32_t makeTarget(Vector where, float radius) {
        THEROLE = server();
        find<TestRig>(server(), rigId)->makeTarget(where, radius);
        THEROLE = nullptr;
        game.run(4);
        return find<TestRig>(server(), rigId)->targetIds.back();
    }
    // This is true only once neither the server nor the client holds an object with this id.
    bool goneEverywhere(int32_t id) {
        return !find<QelBase>(server(), id) && !find<QelBase>(client(), id);
    }

    // This member is declared before `game`, so it is built first, since members are built in
    // declaration order.
    PlainWaves quiet{PlainWaves::NEVER_END};
    GameHarness game;
    int32_t rigId = 0;
    int32_t shotRigId = 0;
};

// What a shot of the gun at the level should make: class name, offset (along, across), turn.
struct Expected {
    std::wstring cls;
    float along, across, turn;
};
// Type 3 reads the Gatling table, 6 the fork table and 1 the neutron table; any other type gives
// the swarm's missiles from their mounts. The swarm's class changes only at level 20. The neutron
// ignores `shotCount`. Each kind or heavy flag picks a class name from the lists here.
std::vector<Expected> expectedShot(int32_t type, int32_t level, int32_t shotCount) {
    std::vector<Expected> out;
    if (type == 3) {
        const wchar_t* names[] = {L"_14543c6e", L"_9edbca60", L"_9edbca61"};
        for (const auto& s : WeaponGatling::pattern(level, shotCount)) out.push_back({names[s.kind], s.along, s.across, 0.0f});
    } else if (type == 6) {
        for (const auto& s : WeaponFork::pattern(level, shotCount))
            out.push_back({s.bHeavy ? L"_7d826f8c" : L"_60e4ec1a", s.along, s.across, s.turn});
    } else if (type == 1) {
        const wchar_t* names[] = {L"_38972a33", L"_4b7c70c5", L"_4b7c70c6"};
        for (const auto& s : WeaponNeutron::pattern(level)) out.push_back({names[s.kind], s.forward, s.side, 0.0f});
    } else {
        for (int32_t i = 0; i < WeaponSwarm::MISSILES; ++i)
            out.push_back({level >= 20 ? L"_4cab0864" : L"_4cab0863", WeaponSwarm::mount(i).x, WeaponSwarm::mount(i).y, 0.0f});
    }
    return out;
}

// The launch point and course of a shot on a peer.
void launchOf(QelBase* o, Vector& at, float& angle) {
    if (auto* m = dynamic_cast<BulletSwarm*>(o)) {
        at = m->launchPoint;
        angle = m->direction;
    } else {
        auto* b = static_cast<GameObject*>(o);
        at = b->position;
        angle = b->direction;
    }
}

}  // namespace

// Each gun type and level is installed, shot once, checked on the server against `expectedShot`,
// and then checked on the client. A fresh install's first shot uses counter 0.
TEST_F(ShotGuns, EachLevelLaunchesItsShotsInOrderOnEveryPeer) {
    const int32_t types[] = {3, 6, 1, 8};
    const int32_t levels[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 20, 25};
    for (int32_t type : types) {
        for (int32_t level : levels) {
            if (type == 8 && level > 0 && level < 10) continue;   // the swarm's shot changes only at 20
            install(type, level);
            game.runFor(0.5);   // the install's kick has settled
            const std::string what = "type " + std::to_string(type) + " level " + std::to_string(level);
            PlayerObject* s = ship(server());
            const Vector from = s->position;
            const float aim = s->direction;
            const std::vector<int32_t> made = shoot();
            // The kick comes even when nothing is launched.
            EXPECT_FLOAT_EQ(s->kick.value, type == 3 ? -8.0f : -16.0f) << what;
            EXPECT_FLOAT_EQ(s->kick.speed, 4.0f) << what;
            const std::vector<Expected> want = expectedShot(type, level, 0);
            ASSERT_EQ(made.size(), want.size()) << what;
            std::map<int32_t, std::pair<Vector, float>> serverLaunch;
            for (size_t i = 0; i < made.size(); ++i) {
                QelBase* o = server()->objectMap[made[i]];
                EXPECT_EQ(o->getClass()->name, want[i].cls) << what << " shot " << i;
                Vector at;
                float angle = 0.0f;
                launchOf(o, at, angle);
                // This turns the ship-frame offset by the aim. With aim pi/2, c = 0 and sn = 1, so
                // a bullet at along 10, across 8 lands at (from.x - 8, from.y + 10).
                const float c = std::cos(aim), sn = std::sin(aim);
                EXPECT_NEAR(at.x, from.x + want[i].along * c - want[i].across * sn, 0.05f) << what << " shot " << i;
                EXPECT_NEAR(at.y, from.y + want[i].along * sn + want[i].across * c, 0.05f) << what << " shot " << i;
                EXPECT_NEAR(angle, aim + want[i].turn, 2e-3f) << what << " shot " << i;
                serverLaunch[made[i]] = {at, angle};
            }
            // The two frames carry the shot to the client before the object census of the two
            // peers is compared.
            game.run(2);
            EXPECT_EQ(firstDifference(census(server()), census(client())), "") << what;
            // The client made the same shots from the fire call's rounded place and aim: each lies
            // on the server's line of flight (or, for a missile, at its launch point).
            for (auto& e : serverLaunch) {
                QelBase* o = find<QelBase>(client(), e.first);
                ASSERT_NE(o, nullptr) << what;
                Vector at;
                float angle = 0.0f;
                launchOf(o, at, angle);
                const Vector d = at - e.second.first;
                EXPECT_NEAR(angle, e.second.second, 2e-3f) << what;
                // This is the distance of the client's launch from the server's line of flight,
                // measured across that line. A slide along the line does not count: for angle
                // pi/2, an offset of d = (0, 5) gives 0.
                EXPECT_NEAR(-d.x * std::sin(angle) + d.y * std::cos(angle), 0.0f, 0.5f) << what;
            }
            game.runFor(1.5);   // the shots leave
        }
    }
}

// Fire is held for 48 frames. The shots must land a fixed number of frames apart, each must drain
// the gun's cost from the ship's energy, and each must add the pattern's bullet count to both
// peers' shot totals.
TEST_F(ShotGuns, HeldFireKeepsTheGunsIntervalAndCost) {
    struct Case {
        int32_t type, level;
        int32_t period;   // frames of 1/64 s between held shots
        float cost;
        int32_t perShot;
    };
    // The period is the interval rounded up to whole frames. For example, 0.095 × 64 = 6.08 gives
    // 7, 0.3 × 64 = 19.2 gives 20, and 0.25 × 64 = 16 stays 16.
    const Case cases[] = {
        {3, 0, 7, 0.05f, 1},    // 0.095 s
        {3, 10, 7, 0.05f, 4},
        {6, 5, 20, 0.125f, 5},  // 0.3 s
        {1, 8, 23, 0.15f, 5},   // 0.35 s
        {8, 0, 16, 0.1f, 4},    // 0.25 s
        {8, 5, 10, 0.065f, 4},  // 0.1495 s
        {8, 10, 4, 0.03f, 4},   // 0.049 s
        {8, 20, 4, 0.03f, 4},
    };
    const float refill = 0.35f / 64.0f;   // the ship's refill over one frame, before its gun shoots
    for (const Case& c : cases) {
        install(c.type, c.level);
        game.runFor(1.0);
        const std::string what = "type " + std::to_string(c.type) + " level " + std::to_string(c.level);
        Weapon* w = weapon(server());
        PlayerObject* s = ship(server());
        const int32_t firedBefore = game.controller(server())->waveStats.shotsFired;
        HeldInput in;
        in.fire = true;
        game.holdInput(0, in);
        std::vector<int32_t> frames;
        std::vector<float> spent;
        for (int32_t i = 0; i < 48; ++i) {
            const int32_t shots = w->shotsFired;
            const float energy = s->getWeaponEnergy();
            game.frame();
            if (w->shotsFired == shots) continue;
            frames.push_back(i);
            // The refill is added before the shot, capped at a full meter of 1, so a shot from a
            // full meter is measured from 1. For example, with energy 1 and a first shot costing
            // 0.025, the meter ends at 0.975.
            spent.push_back(std::min(1.0f, energy + refill) - s->getWeaponEnergy());
        }
        game.holdInput(0, HeldInput());
        ASSERT_GE(frames.size(), 2u) << what;
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.period) << what << " shot " << i;
        EXPECT_NEAR(spent[0], c.cost / 2, 2e-3f) << what;   // the first of a press costs half
        for (size_t i = 1; i < spent.size(); ++i) EXPECT_NEAR(spent[i], c.cost, 2e-3f) << what << " shot " << i;
        game.run(4);
        // Each shot adds `perShot` bullets on both peers. These match the patterns: the Gatling
        // makes 1 at level 0 and 4 at level 10, the fork 5 at level 5, the neutron 5 at level 8,
        // and the swarm 4.
        for (NetRole* peer : peers())
            EXPECT_EQ(game.controller(peer)->waveStats.shotsFired - firedBefore,
                      static_cast<int32_t>(frames.size()) * c.perShot) << what;
        EXPECT_EQ(firstDifference(census(server()), census(client())), "") << what;
        game.runFor(1.5);
    }
}

// Level 2 is used because both the Gatling and the fork cycle through four shots there. Four shots
// therefore cover the whole cycle and bring each counter to 4 on both peers.
TEST_F(ShotGuns, CountersAdvanceInStepAndALateClientGetsThem) {
    for (int32_t type : {3, 6}) {
        install(type, 2);
        for (int32_t shot = 0; shot < 4; ++shot) {
            const std::vector<int32_t> made = shoot();
            // The first bullet follows the four-shot pattern on the server.
            const Expected first = expectedShot(type, 2, shot)[0];
            auto* b = static_cast<GameObject*>(server()->objectMap[made[0]]);
            const Vector from = ship(server())->position;
            const float aim = ship(server())->direction;
            // This projects the first bullet's offset onto the left of the aim, which gives the
            // sideways offset to compare with the table row for that shot.
            EXPECT_NEAR(-(b->position.x - from.x) * std::sin(aim) + (b->position.y - from.y) * std::cos(aim),
                        first.across, 0.05f) << "type " << type << " shot " << shot;
            EXPECT_NEAR(b->direction, aim + first.turn, 2e-3f) << "type " << type << " shot " << shot;
            game.runFor(0.4);
        }
        // The count is -999 for any other weapon class, so a wrong weapon shows up as a failed
        // count.
        auto count = [&](NetRole* peer) {
            Weapon* w = weapon(peer);
            if (auto* g = dynamic_cast<WeaponGatling*>(w)) return g->shotCount;
            if (auto* f = dynamic_cast<WeaponFork*>(w)) return f->shotCount;
            return -999;
        };
        EXPECT_EQ(count(server()), 4) << "type " << type;
        EXPECT_EQ(count(client()), 4) << "type " << type;
    }
    // A client joining now receives the fork's count and then shoots in step.
    shoot();
    game.runFor(0.4);
    GameClient* late = game.addClient(L"Late");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 10.0));
    auto* lateFork = find<WeaponFork>(late, find<TestRig>(server(), rigId)->weaponId);
    ASSERT_NE(lateFork, nullptr);
    // The late client must start from the server's count rather than 0. Otherwise its next shot
    // would use a different pattern.
    EXPECT_EQ(lateFork->shotCount, 5);
    shoot();
    game.run(4);
    EXPECT_EQ(lateFork->shotCount, 6);
    EXPECT_EQ(firstDifference(census(server()), census(late)), "");
}

TEST_F(ShotGuns, SwarmPathsAreTheSameOnEveryPeer) {
    install(8, 0);
    game.runFor(0.5);
    // A level-0 swarm shot makes four missiles, one per mount.
    const std::vector<int32_t> made = shoot();
    ASSERT_EQ(made.size(), 4u);
    game.run(2);
    for (int32_t id : made) {
        BulletSwarm* on[2] = {find<BulletSwarm>(server(), id), find<BulletSwarm>(client(), id)};
        ASSERT_NE(on[1], nullptr);
        std::vector<Vector> inFrame[2];   // the path's points back in each peer's own launch frame
        for (int i = 0; i < 2; ++i) {
            BulletSwarm* m = on[i];
            // There are three segments, so four waypoints. Each segment adds its `p0` and `p1`,
            // which makes six points per peer.
            ASSERT_EQ(m->path.segmentCount(), 3);
            for (int32_t k = 0; k < 3; ++k) {
                const BezierSegment* seg = m->path.segmentAt(k);
                for (const Vector& p : {seg->p0, seg->p1}) {
                    const Vector d = p - m->launchPoint;
                    const float c = std::cos(m->direction), s = std::sin(m->direction);
                    // This undoes the peer's own launch turn: x is the distance ahead of the
                    // launch point and y the distance to its left. The two peers can then be
                    // compared even where their launch points differ slightly.
                    inFrame[i].push_back(Vector(d.x * c + d.y * s, -d.x * s + d.y * c, 0.0f));
                }
            }
        }
        for (size_t k = 0; k < inFrame[0].size(); ++k) {
            EXPECT_NEAR(inFrame[0][k].x, inFrame[1][k].x, 0.05f) << "missile " << id << " point " << k;
            EXPECT_NEAR(inFrame[0][k].y, inFrame[1][k].y, 0.05f) << "missile " << id << " point " << k;
        }
        EXPECT_NEAR(inFrame[0][0].x, 0.0f, 1e-3f);   // the first waypoint is the launch point
        // Index 5 is the third segment's `p1`, which is the path's last waypoint: 600 ahead and
        // less than 100 to either side.
        EXPECT_NEAR(inFrame[0][5].x, 600.0f, 1e-2f);
        EXPECT_LT(std::fabs(inFrame[0][5].y), 100.0f + 1e-3f);
    }
}

// Each target has radius 10, so the rows place the shot's reach just inside and exactly on the sum
// of the radii. The fork hits at 17.875 but not at 18, the plain neutron at 12.875 but not at 13,
// and the A neutron at 14.875 but not at 15. A contact exactly at the sum is a miss.
TEST_F(ShotGuns, ForkAndNeutronHitStrictlyInsideTheirRadius) {
    struct Case {
        int32_t kind;
        float side;    // the circle's centre from the line of flight (radius 10), exact on the wire
        float ahead;   // where a tick lands exactly: a whole number of steps
        bool hits;
        int32_t damage;
        uint32_t bits;
    };
    const Case cases[] = {
        {ShotRig::FORK, 17.875f, 96, true, 300, 0x40},     {ShotRig::FORK, 18.0f, 96, false, 0, 0},
        {ShotRig::FORKA, 17.875f, 96, true, 450, 0x40},    {ShotRig::NEUTRON, 12.875f, 96, true, 175, 0x8},
        {ShotRig::NEUTRON, 13.0f, 96, false, 0, 0},        {ShotRig::NEUTRON, 15.0f, 96, false, 0, 0},
        {ShotRig::NEUTRONA, 14.875f, 153, true, 300, 0x8}, {ShotRig::NEUTRONA, 15.0f, 153, false, 0, 0},
        {ShotRig::NEUTRONB, 15.0f, 153, true, 500, 0x8}, {ShotRig::NEUTRONB, 18.0f, 153, false, 0, 0},
    };
    // The ten rows put their lanes at -160 through 200, 40 apart. That is wider than any side
    // offset used here.
    float x = -200.0f;
    for (const Case& c : cases) {
        x += 40.0f;   // a fresh lane for each row
        const int32_t target = makeTarget(Vector(x + c.side, c.ahead, 0), 10);
        const int32_t shot = fireShot(c.kind, owner(), Vector(x, 0, 0), kShotUp);
        game.runFor(0.35);   // past the target, still in view
        for (NetRole* peer : peers()) {
            TestTarget* t = find<TestTarget>(peer, target);
            EXPECT_EQ(t->hitsTaken, c.hits ? 1 : 0) << "kind " << c.kind << " side " << c.side;
            EXPECT_EQ(t->damageTaken, c.damage) << "kind " << c.kind << " side " << c.side;
            if (c.hits) {
                EXPECT_EQ(t->lastDamageBits, c.bits);
            }
        }
        // A hit removes the shot; a miss flies on.
        EXPECT_EQ(goneEverywhere(shot), c.hits) << "kind " << c.kind;
    }
}

TEST_F(ShotGuns, ForkAndNeutronHitTheFirstCircleOfTheRegistryAndLeaveTheView) {
    for (int32_t kind : {ShotRig::FORK, ShotRig::NEUTRONB}) {
        const float x = kind == ShotRig::FORK ? -60.0f : 60.0f;
        // Both targets are placed at the same spot with the same radius. Only the one registered
        // first takes the hit, because the shot is removed on hitting it.
        const int32_t first = makeTarget(Vector(x, 120, 0), 20);
        const int32_t second = makeTarget(Vector(x, 120, 0), 20);
        fireShot(kind, owner(), Vector(x, 0, 0), kShotUp);
        game.runFor(1.0);
        for (NetRole* peer : peers()) {
            EXPECT_EQ(find<TestTarget>(peer, first)->hitsTaken, 1) << "kind " << kind;
            EXPECT_EQ(find<TestTarget>(peer, second)->hitsTaken, 0) << "kind " << kind;
        }
        // A shot that meets nothing is removed once out of view, on every peer.
        const int32_t stray = fireShot(kind, owner(), Vector(x + 30, 0, 0), -kShotUp);
        game.run(2);
        // After two frames the stray must still exist, so its removal comes later, when it leaves
        // the view, and not at once.
        EXPECT_FALSE(goneEverywhere(stray));
        EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(stray); }, 5.0)) << "kind " << kind;
    }
}

// One neutron hit must add exactly one object to the client's top effects layer and none to the
// server's.
TEST_F(ShotGuns, NeutronHitsVentOnlyOnTheClient) {
    GameController* gcs[2] = {game.controller(server()), game.controller(client())};
    makeTarget(Vector(0, 96, 0), 10);
    int32_t before[2];
    for (int i = 0; i < 2; ++i) before[i] = static_cast<int32_t>(gcs[i]->layer(GameController::LAYER_EFFECTSTOP)->getCount());
    fireShot(ShotRig::NEUTRON, owner(), Vector(0, 0, 0), kShotUp);
    game.runFor(0.3);
    EXPECT_EQ(static_cast<int32_t>(gcs[0]->layer(GameController::LAYER_EFFECTSTOP)->getCount()), before[0]);
    EXPECT_EQ(static_cast<int32_t>(gcs[1]->layer(GameController::LAYER_EFFECTSTOP)->getCount()), before[1] + 1);
}

TEST_F(ShotGuns, SwarmMissileHitsTheNearestCircleOnItsChordOnceAndDrainsIntoIt) {
    // The farther circle is registered first: the nearer one on the chord still wins.
    const int32_t far = makeTarget(Vector(0, 206, 0), 10);
    const int32_t near = makeTarget(Vector(0, 200, 0), 10);
    const int32_t id = fireShot(ShotRig::SWARM, owner(), Vector(0, 0, 0), kShotUp, 800.0f);
    ASSERT_TRUE(game.runUntil([&] { return find<TestTarget>(server(), near)->hitsTaken > 0; }, 2.0));
    BulletSwarm* m = find<BulletSwarm>(server(), id);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasEnded);
    const float end = m->endDistance, length = m->trailLength();
    const float endY = m->path.evaluate(nullptr, true, false, end).y;
    // The near circle's edge along +y is at 200 - 10 = 190, while the far one's is at 206 - 10 =
    // 196. The missile must stop at the nearer edge even though the far circle is checked first.
    EXPECT_NEAR(endY, 190.0f, 2.0f);   // the nearer circle's edge
    // The tail drains into the hit point; the missile goes once all of the trail has reached it.
    float lastTail = m->position.y;
    while (find<BulletSwarm>(server(), id)) {
        EXPECT_LE(m->position.y, endY + 1e-3f);
        EXPECT_GE(m->position.y, lastTail - 1e-3f);
        lastTail = m->position.y;
        // This bounds the loop once the head has run past the end by the trail's length plus a
        // margin.
        if (m->headDistance > end + length + 16.0f) break;
        game.frame();
    }
    game.run(4);
    EXPECT_TRUE(goneEverywhere(id));
    game.runFor(0.5);
    for (NetRole* peer : peers()) {
        EXPECT_EQ(find<TestTarget>(peer, near)->hitsTaken, 1);
        // The missile hits once for 100, and the far circle takes nothing.
        EXPECT_EQ(find<TestTarget>(peer, near)->damageTaken, 100);
        EXPECT_EQ(find<TestTarget>(peer, far)->hitsTaken, 0);
    }
}

// The missile starts 40 inside the right edge, heading up. Up is +y, so `r.top + 20` lies past the
// top edge of the playfield.
TEST_F(ShotGuns, SwarmMissileLeavesOnlyPastItsPathsEndAndOffThePlayfield) {
    const PlayRect r = game.controller(server())->getPlayfieldRect();
    struct Case {
        float reach;
        bool gone;   // after its tail has left the playfield
    };
    // A path that runs on past the playfield keeps its missile until the head passes its end.
    const Case cases[] = {{100.0f, true}, {4000.0f, false}};
    for (const Case& c : cases) {
        const int32_t id = fireShot(ShotRig::SWARM, owner(), Vector(r.right - 40, 0, 0), kShotUp, c.reach);
        game.run(2);
        ASSERT_NE(find<BulletSwarm>(server(), id), nullptr);
        EXPECT_TRUE(game.runUntil([&] {
            BulletSwarm* m = find<BulletSwarm>(server(), id);
            return !m || m->position.y > r.top + 20.0f;
        }, 5.0));
        game.run(4);
        // A 100-long path has ended by then, so its missile is gone. A 4000-long path still has
        // its head inside the path, so its missile stays.
        EXPECT_EQ(goneEverywhere(id), c.gone) << "reach " << c.reach;
        if (!c.gone) {
            // Past the end of the long path it goes too.
            EXPECT_TRUE(game.runUntil([&] { return goneEverywhere(id); }, 6.0));
        }
    }
}

// Without an owner the missile tests the ships instead of the targets: the target in its lane is
// not hit, and no shot is counted in the wave stats.
TEST_F(ShotGuns, ASwarmMissileWithoutOwnerTestsTheShips) {
    const int32_t target = makeTarget(Vector(-100, 150, 0), 10);
    fireShot(ShotRig::SWARM, nullptr, Vector(-100, 0, 0), kShotUp, 800.0f);
    game.runFor(0.5);
    EXPECT_EQ(find<TestTarget>(server(), target)->hitsTaken, 0);
    EXPECT_EQ(game.controller(server())->waveStats.shotsFired, 0);
    // Flown through the ship, it ends on the ship's circle.
    const Vector at = ship(server())->position;
    // This missile starts 200 below the ship on an 800-long straight path, so it flies through the
    // ship.
    const int32_t id = fireShot(ShotRig::SWARM, nullptr, Vector(at.x, at.y - 200, 0), kShotUp, 800.0f);
    ASSERT_TRUE(game.runUntil([&] {
        BulletSwarm* m = find<BulletSwarm>(server(), id);
        return !m || m->hasEnded;
    }, 2.0));
    BulletSwarm* m = find<BulletSwarm>(server(), id);
    ASSERT_NE(m, nullptr);
    // The head stopped at the edge of the ship's circle (radius 18 about the ship).
    EXPECT_NEAR(m->path.evaluate(nullptr, true, false, m->endDistance).y, at.y - 18.0f, 4.0f);
    EXPECT_EQ(find<TestTarget>(server(), target)->hitsTaken, 0);
}

// Each case writes a path with the given number of waypoints and reads it back into a fresh
// missile. A path with zero or one point must leave the packet broken. A path with more points
// must arrive with one segment fewer than it has points, and with its head distance kept.
TEST_F(ShotGuns, AReplicatedSwarmPathOfFewerThanTwoPointsIsRefused) {
    THEROLE = server();
    struct Case {
        int32_t points;
        bool refused;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        BulletSwarmA sent;
        for (int32_t i = 0; i < c.points; ++i) sent.local_addPathPoint(Vector(100.0f * i, 0, 0), 0.0f, Vector(75, 0, 0), 0.0f);
        sent.headDistance = 40.0f;
        Packet out(Packet::FLAG_REPLICATION, 1024);
        sent.netSerializeChildren(&out);
        const int32_t written = out.getLength();
        // Only the bytes that were written are readable, so the reading side sees exactly what was
        // serialized.
        out.setReadSize(written);
        BulletSwarmA received;
        received.netSerializeChildren(&out);
        EXPECT_EQ(out.isBroken(), c.refused) << c.points << " points";
        if (!c.refused) {
            EXPECT_EQ(received.path.segmentCount(), c.points - 1);
            EXPECT_FLOAT_EQ(received.headDistance, 40.0f);
        }
    }
    THEROLE = nullptr;
    // The log is flushed so the refusal message is in the file before the file is read.
    theEngine->logger->stream->flush();
    EXPECT_NE(qeltest::readFileBytes(wideToUtf8(Logger::getLogPath())).find("fewer than two points"), std::string::npos);
}

}  // namespace shotgunstest
