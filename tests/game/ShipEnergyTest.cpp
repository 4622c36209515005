// The ship's gun heats up: each shot takes its cost from the energy meter, the meter refills at
// 0.35 a second on every peer, an empty meter overheats the gun until it is full again, a new
// weapon starts cool, and a crash costs weapon power.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipenergytest {

using namespace gametest;

namespace {

// A flying ship whose meter the test drives from the server.
struct FlyingShip {
    ProfileAccess profile;
    GameHarness game{1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile};
    PlayerObject* server = nullptr;
    FlyingShip() {
        flyExposed(game, 0);
        server = shipOf(game, 0, game.server());
    }
    // What a weapon does for a shot: take its cost from the meter, on the server.
    void shoot(float cost) {
        THEROLE = game.server();
        server->setWeaponEnergy(server->getWeaponEnergy() - cost);
        THEROLE = nullptr;
    }
    void onServer(void (*work)(PlayerObject*)) {
        THEROLE = game.server();
        work(server);
        THEROLE = nullptr;
    }
};

}  // namespace

TEST(ShipEnergy, TheMeterStoresMillionthsLimitedToFullAndEmpty) {
    struct Case {
        float fraction;
        int32_t stored;
    };
    qeltest::BareEngine engine;
    const Case cases[] = {{1.0f, 1000000}, {0.5f, 500000}, {1.7f, 1000000}, {-0.2f, 0}, {0.0f, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        PlayerObject ship;
        ship.local_setWeaponEnergy(c.fraction);
        EXPECT_EQ(ship.weaponEnergy, c.stored) << c.fraction;
    }
    // The refill's own store is limited above only.
    PlayerObject ship;
    ship.setWeaponEnergyLocal(1.3f);
    EXPECT_EQ(ship.weaponEnergy, 1000000);
}

TEST(ShipEnergy, ShotsDrainTheMeterAndItRefillsAlikeOnEveryPeer) {
    FlyingShip f;
    f.shoot(0.5f);
    f.game.run(1);
    for (NetRole* peer : peers(f.game)) EXPECT_NEAR(shipOf(f.game, 0, peer)->getWeaponEnergy(), 0.5f + 0.35f / 64, 1e-3);
    f.game.runFor(1.0);
    for (NetRole* peer : peers(f.game)) {
        EXPECT_NEAR(shipOf(f.game, 0, peer)->getWeaponEnergy(), 0.5f + 0.35f * (65.0f / 64), 2e-3);
        EXPECT_FALSE(shipOf(f.game, 0, peer)->isOverheated());
    }
    f.game.runFor(1.0);
    for (NetRole* peer : peers(f.game)) EXPECT_EQ(shipOf(f.game, 0, peer)->weaponEnergy, 1000000);
}

TEST(ShipEnergy, AnEmptyMeterOverheatsTheGunUntilItIsFullAgain) {
    FlyingShip f;
    f.onServer([](PlayerObject* s) { s->setWeaponEnergy(0.1f); });
    f.shoot(0.3f);   // from 0.1 to -0.2: stored as empty
    EXPECT_EQ(f.server->weaponEnergy, 0);
    EXPECT_FALSE(f.server->isOverheated()) << "the check comes with the next server frame";
    f.game.run(1);
    const double overheatedAt = f.game.gameTime;
    for (NetRole* peer : peers(f.game)) {
        EXPECT_TRUE(shipOf(f.game, 0, peer)->isOverheated());
        EXPECT_EQ(shipOf(f.game, 0, peer)->weaponEnergy, f.server->weaponEnergy) << "refilled alike from empty";
        EXPECT_FALSE(shipOf(f.game, 0, peer)->canFire(true));
        EXPECT_TRUE(shipOf(f.game, 0, peer)->canFire(false));
    }
    // Half full is not enough: the gun waits for a full meter.
    f.game.runFor(2.0);
    EXPECT_TRUE(f.server->isOverheated());
    EXPECT_GT(f.server->getWeaponEnergy(), 0.5f);
    ASSERT_TRUE(f.game.runUntil([&] { return !f.server->isOverheated(); }, 2.0));
    EXPECT_NEAR(f.game.gameTime - overheatedAt, 1.0 / 0.35, 3 * GameHarness::kStep);
    f.game.run(1);
    for (NetRole* peer : peers(f.game)) {
        EXPECT_FALSE(shipOf(f.game, 0, peer)->isOverheated());
        EXPECT_TRUE(shipOf(f.game, 0, peer)->canFire(true));
        EXPECT_EQ(shipOf(f.game, 0, peer)->weaponEnergy, 1000000);
    }
}

TEST(ShipEnergy, ANewWeaponStartsCoolAndEndsTheOverheatOnTheNextServerFrame) {
    FlyingShip f;
    f.shoot(2.0f);
    f.game.run(1);
    ASSERT_TRUE(f.server->isOverheated());
    f.onServer([](PlayerObject* s) { s->installWeapon(3, 4); });
    EXPECT_EQ(f.server->weaponEnergy, 1000000);
    EXPECT_TRUE(f.server->isOverheated()) << "until the next server frame";
    f.game.run(2);
    for (NetRole* peer : peers(f.game)) {
        EXPECT_EQ(shipOf(f.game, 0, peer)->weaponEnergy, 1000000);
        EXPECT_EQ(shipOf(f.game, 0, peer)->getWeaponType(), 3);
        EXPECT_EQ(shipOf(f.game, 0, peer)->getWeaponLevel(), 4);
        EXPECT_FALSE(shipOf(f.game, 0, peer)->isOverheated());
    }
}

TEST(ShipEnergy, ACrashCostsHalfTheLevelUpToTenAndFiveAbove) {
    struct Case {
        int32_t level, after;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {7, 3}, {9, 4}, {10, 5}, {11, 6}, {14, 9}, {20, 15}};
    for (const Case& c : cases) EXPECT_EQ(PlayerObject::crashedPowerLevel(c.level), c.after) << c.level;
    // The whole road on both peers: the same type comes back at the reduced level.
    for (const Case& c : {cases[2], cases[6]}) {
        FlyingShip f;
        THEROLE = f.game.server();
        f.server->installWeapon(5, c.level);
        THEROLE = nullptr;
        hitShip(f.game, 0, 1);
        f.game.run(1);
        for (NetRole* peer : peers(f.game)) {
            EXPECT_EQ(shipOf(f.game, 0, peer)->getWeaponType(), 5) << c.level;
            EXPECT_EQ(shipOf(f.game, 0, peer)->getWeaponLevel(), c.after) << c.level;
        }
    }
}

}  // namespace shipenergytest
