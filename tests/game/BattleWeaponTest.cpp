// The guns: the ion and machine-gun patterns of every power level, the firing rhythm of a held
// button on the server, the energy each shot costs, and the same bullets under the same ids on
// every peer with the shot counters raised by the bullets fired.
#include <cmath>
#include <map>

#include "BattleSupport.h"
#include "Bullet.h"
#include "GameController.h"
#include "GameHarness.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Weapon.h"
#include "WeaponIon.h"
#include "WeaponMachineGun.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battleweapontest {

using namespace gametest;
using namespace battletest;

namespace {

constexpr float kBattleWeaponPi = 3.14159265358979323846f;

// The ion fan by level: number of bullets, how many of them strong, the widest angle offset.
TEST(BattleWeaponPatterns, IonFanByLevel) {
    struct Case {
        int32_t level;
        int32_t count, strong;
        float widest;
    };
    const Case cases[] = {
        {-1, 0, 0, 0},  {0, 1, 0, 0},           {1, 2, 0, 0},           {2, 3, 0, 0},
        {3, 3, 0, kBattleWeaponPi / 32}, {4, 3, 1, kBattleWeaponPi / 32}, {5, 5, 0, kBattleWeaponPi / 16}, {6, 5, 1, kBattleWeaponPi / 16},
        {7, 5, 2, kBattleWeaponPi / 16}, {8, 5, 3, kBattleWeaponPi / 16}, {9, 5, 4, kBattleWeaponPi / 16}, {10, 5, 5, kBattleWeaponPi / 16},
        {19, 5, 5, kBattleWeaponPi / 16}, {20, 7, 7, 3 * kBattleWeaponPi / 32}, {25, 7, 7, 3 * kBattleWeaponPi / 32},
    };
    for (const Case& c : cases) {
        const std::vector<WeaponIon::Shot> p = WeaponIon::pattern(c.level);
        int32_t strong = 0;
        float widest = 0;
        for (const WeaponIon::Shot& s : p) {
            strong += s.bStrong ? 1 : 0;
            widest = std::max(widest, std::fabs(s.angle));
        }
        EXPECT_EQ(static_cast<int32_t>(p.size()), c.count) << "level " << c.level;
        EXPECT_EQ(strong, c.strong) << "level " << c.level;
        EXPECT_NEAR(widest, c.widest, 1e-6f) << "level " << c.level;
    }
    // Level 1: two parallel bullets 14 apart, none in the middle; level 9's centre is plain.
    const auto one = WeaponIon::pattern(1);
    EXPECT_FLOAT_EQ(one[1].across - one[0].across, 14.0f);
    EXPECT_FALSE(WeaponIon::pattern(9)[0].bStrong);
    EXPECT_TRUE(WeaponIon::pattern(8)[0].bStrong);
    // The wide pair starts where the outer pair starts.
    const auto wide = WeaponIon::pattern(25);
    EXPECT_FLOAT_EQ(wide[5].along, wide[3].along);
    EXPECT_FLOAT_EQ(wide[6].across, wide[4].across);
}

TEST(BattleWeaponPatterns, MachineGunMountsByLevelAndShot) {
    struct Case {
        int32_t level, counter;
        const char* kinds;   // A, B, C per bullet in creation order
        float firstSide;     // side offset of the first bullet
    };
    const Case cases[] = {
        {-3, 0, "", 0},        {0, 0, "A", 0},        {1, 0, "AA", 8},       {1, 1, "AA", 12},
        {1, 2, "AA", 8},       {2, 0, "AAA", 0},      {3, 1, "AAAA", 12},    {4, 0, "BAAA", 8},
        {5, 0, "BBAA", 8},     {6, 0, "BBBA", 8},     {7, 0, "BBBB", 8},     {8, 0, "CBBB", 8},
        {9, 0, "CCBB", 8},     {10, 0, "CCCB", 8},    {11, 0, "CCCC", 8},    {19, 1, "CCCC", 12},
        {20, 0, "CCCCC", 0},   {40, 1, "CCCCC", 0},
    };
    for (const Case& c : cases) {
        const auto p = WeaponMachineGun::pattern(c.level, c.counter);
        std::string kinds;
        for (const auto& s : p) kinds += static_cast<char>('A' + s.kind);
        EXPECT_EQ(kinds, c.kinds) << "level " << c.level << " shot " << c.counter;
        if (!p.empty()) {
            EXPECT_FLOAT_EQ(p[0].side, c.firstSide) << "level " << c.level << " shot " << c.counter;
        }
    }
    // The rear pair alternates between 16 and 20 in step with the front pair.
    EXPECT_FLOAT_EQ(WeaponMachineGun::pattern(2, 0)[1].side, 16.0f);
    EXPECT_FLOAT_EQ(WeaponMachineGun::pattern(2, 1)[1].side, 20.0f);
}

class BattleGuns : public ::testing::Test {
protected:
    BattleGuns() : game(1) {
        registerBattleResources();
        rigId = TestRig::create(game.server())->objectUID;
        PlayerObject* ship = game.playerOf(0, game.server())->ship.get();
        EXPECT_TRUE(game.runUntil([&] { return ship->state == PlayerObject::STATE_FLYING; }, 10.0));
    }
    TestRig* rig(NetRole* peer) { return find<TestRig>(peer, rigId); }
    Weapon* weapon(NetRole* peer) { return find<Weapon>(peer, rig(game.server())->weaponId); }
    void install(int32_t type, int32_t level) {
        THEROLE = game.server();
        rig(game.server())->installWeapon(game.playerOf(0, game.server()), type, level);
        THEROLE = nullptr;
        game.run(4);
    }
    // Bullets of each class a peer holds.
    std::map<std::wstring, int32_t> bullets(NetRole* peer) {
        std::map<std::wstring, int32_t> out;
        for (auto& e : peer->objectMap)
            if (dynamic_cast<Bullet*>(e.second)) out[e.second->getClass()->name] += 1;
        return out;
    }
    // Holds fire from now for the seconds, then lets go; returns the server's shot ticks counted
    // from the first, and the energy change over each shot's frame.
    struct Burst {
        std::vector<int32_t> ticks;
        std::vector<float> energySteps;
        std::vector<float> energyBefore;   // the meter before each shot's frame
    };
    Burst hold(double seconds) {
        Burst b;
        Weapon* w = weapon(game.server());
        PlayerObject* ship = game.playerOf(0, game.server())->ship.get();
        HeldInput in;
        in.fire = true;
        game.holdInput(0, in);
        const int32_t frames = static_cast<int32_t>(seconds / GameHarness::kStep);
        int32_t first = -1;
        for (int32_t i = 0; i < frames; ++i) {
            const int32_t before = w->shotsFired;
            const float energy = ship->getWeaponEnergy();
            game.frame();
            if (w->shotsFired != before) {
                if (first < 0) first = i;
                b.ticks.push_back(i - first);
                b.energySteps.push_back(ship->getWeaponEnergy() - energy);
                b.energyBefore.push_back(energy);
            }
        }
        game.holdInput(0, HeldInput());
        return b;
    }

    // Guns in a quiet playfield: no wave sends enemies at the ship or ends and resets the counts.
    PlainWaves quiet{PlainWaves::NEVER_END};
    GameHarness game;
    int32_t rigId = 0;
};

}  // namespace

TEST_F(BattleGuns, HeldFireShootsAtTheLevelsIntervalAndCost) {
    struct Case {
        int32_t type, level;
        int32_t period;       // ticks of 1/64 s between held shots
        float cost;           // energy of a held shot
        int32_t bulletsPerShot;
    };
    const Case cases[] = {
        {7, 0, 10, 0.07f, 1},    // 0.145 s
        {7, 5, 8, 0.06f, 4},     // 0.12 s
        {7, 10, 7, 0.05f, 4},    // 0.095 s
        {7, 20, 7, 0.05f, 5},
        {0, 0, 16, 0.125f, 1},   // 0.25 s
        {0, 5, 16, 0.125f, 5},
    };
    const float refill = 0.35f / 64.0f;   // the ship's refill over one frame
    for (const Case& c : cases) {
        install(c.type, c.level);
        game.runFor(1.0);   // cool down to full energy
        const int32_t firedBefore = game.controller(game.server())->waveStats.shotsFired;
        const Burst b = hold(0.75);
        ASSERT_GE(b.ticks.size(), 3u) << "type " << c.type << " level " << c.level;
        for (size_t i = 1; i < b.ticks.size(); ++i)
            EXPECT_EQ(b.ticks[i] - b.ticks[i - 1], c.period) << "type " << c.type << " level " << c.level << " shot " << i;
        // The first shot of a press costs half. The ship refills its meter (up to full) before its
        // weapon shoots in the same frame.
        auto refilled = [&](size_t i) { return std::min(1.0f, b.energyBefore[i] + refill) - b.energyBefore[i]; };
        EXPECT_NEAR(b.energySteps[0], -c.cost / 2 + refilled(0), 2e-3f) << "type " << c.type << " level " << c.level;
        EXPECT_NEAR(b.energySteps[1], -c.cost + refilled(1), 2e-3f) << "type " << c.type << " level " << c.level;
        // Released: no more shots.
        const int32_t shots = weapon(game.server())->shotsFired;
        game.runFor(1.0);
        EXPECT_EQ(weapon(game.server())->shotsFired, shots) << "type " << c.type << " level " << c.level;
        // Every peer made the same bullets and counted them.
        const int32_t fired = static_cast<int32_t>(b.ticks.size()) * c.bulletsPerShot;
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
            EXPECT_EQ(game.controller(peer)->waveStats.shotsFired - firedBefore, fired)
                << "type " << c.type << " level " << c.level;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    }
}

TEST_F(BattleGuns, EachLevelMakesItsBulletsOnEveryPeer) {
    struct Case {
        int32_t type, level;
        std::map<std::wstring, int32_t> perShot;
    };
    const Case cases[] = {
        {0, 0, {{L"_7f0ebe8e", 1}}},
        {0, 4, {{L"_7f0ebe8e", 2}, {L"_60e69080", 1}}},
        {0, 20, {{L"_60e69080", 7}}},
        {7, 0, {{L"_16beec58", 1}}},
        {7, 6, {{L"_16beec59", 3}, {L"_16beec58", 1}}},
        {7, 10, {{L"_16beec5a", 3}, {L"_16beec59", 1}}},
        {7, 25, {{L"_16beec5a", 5}}},
        {8, 4, {{L"_4cab0863", 4}}},   // four swarm missiles
        // The beam guns launch nothing: their outlets strike from the ship.
        {2, 0, {}},
        {5, 20, {}},
    };
    for (const Case& c : cases) {
        install(c.type, c.level);
        game.runFor(1.0);
        const auto before = bullets(game.server());
        THEROLE = game.server();
        weapon(game.server())->fire();
        THEROLE = nullptr;
        game.run(4);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            auto now = bullets(peer);
            for (auto& e : before) now[e.first] -= e.second;
            for (auto& e : c.perShot)
                EXPECT_EQ(now[e.first], e.second) << "type " << c.type << " level " << c.level << " "
                                                  << wideToUtf8(e.first);
            int32_t total = 0, expected = 0;
            for (auto& e : now) total += e.second;
            for (auto& e : c.perShot) expected += e.second;
            EXPECT_EQ(total, expected) << "type " << c.type << " level " << c.level;
        }
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
    }
}

TEST_F(BattleGuns, EveryTypeCanBeMadeAndAnyOtherIsFatal) {
    const wchar_t* const names[] = {L"_046c6690", L"_04ad0335", L"_d14f0981", L"_e06a1570", L"_5a7f79ce",
                                    L"_05424628", L"_91f7945c", L"_3fe2d509", L"_d1d97a74", L"_d0b53593"};
    for (int32_t type = 0; type < Weapon::NUMTYPES; ++type) {
        Weapon* w = Weapon::createByType(type);
        EXPECT_EQ(w->getClass()->name, names[type]);
        EXPECT_EQ(w->weaponType, type);
        delete w;
    }
}

using BattleGunsDeathTest = BattleGuns;

TEST_F(BattleGunsDeathTest, UnknownWeaponType) {
    EXPECT_QEL_FATAL(Weapon::createByType(10), "Unknown weapon type.");
    EXPECT_QEL_FATAL(Weapon::createByType(-1), "Unknown weapon type.");
}

}  // namespace battleweapontest
