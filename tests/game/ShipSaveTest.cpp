// The ship's part of a saved game: its weapon's type and power level. Restoring after a wave
// installs at most the level the profile stored last; restoring a planet's start installs the
// saved level. A record that does not hold changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "QelNetwork.h"
#include "SavePacket.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipsavetest {

using namespace gametest;

TEST(ShipSave, TheRestoredWeaponLevelFollowsTheKindOfSave) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t profileLevel;   // what the profile stores when the game is restored
        int32_t installed;
    };
    const Case cases[] = {
        {"wave save, the profile lower", 0, 5, 5},
        {"wave save, the profile higher", 0, 12, 8},
        {"planet save", 1, 5, 8},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.runFor(2.5);
        PlayerObject* ship = shipOf(game, 0, game.server());
        THEROLE = game.server();
        ship->installWeapon(4, 8);
        SavePacket written(0, -1);
        ship->saveRestore(c.kind, &written);
        EXPECT_EQ(profile.getSavedPowerLevel(), 8) << c.what;
        profile.saveSavegame(c.kind, &written);
        ship->installWeapon(1, 0);
        profile.setSavedPowerLevel(c.profileLevel);
        std::unique_ptr<SavePacket> read(profile.loadSavegamePacket(c.kind));
        ship->saveRestore(c.kind, read.get());
        EXPECT_FALSE(read->isBroken()) << c.what;
        THEROLE = nullptr;
        game.run(2);
        for (NetRole* peer : peers(game)) {
            EXPECT_EQ(shipOf(game, 0, peer)->getWeaponType(), 4) << c.what;
            EXPECT_EQ(shipOf(game, 0, peer)->getWeaponLevel(), c.installed) << c.what;
        }
    }
}

TEST(ShipSave, ADamagedWeaponRecordInstallsNothing) {
    struct Case {
        const char* what;
        int32_t type, level;
    };
    const Case cases[] = {{"no such weapon", 10, 3}, {"a negative type", -1, 3}, {"a negative level", 2, -4}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        game.runFor(2.5);
        PlayerObject* ship = shipOf(game, 0, game.server());
        THEROLE = game.server();
        SavePacket written(0, -1);
        written.doObjectIndex(ship);
        int32_t type = c.type, level = c.level;
        written.doInt(&type);
        written.doInt(&level);
        profile.saveSavegame(1, &written);
        std::unique_ptr<SavePacket> read(profile.loadSavegamePacket(1));
        ship->saveRestore(1, read.get());
        EXPECT_TRUE(read->isBroken()) << c.what;
        THEROLE = nullptr;
        game.run(2);
        for (NetRole* peer : peers(game)) {
            EXPECT_EQ(shipOf(game, 0, peer)->getWeaponType(), 7) << c.what;
            EXPECT_EQ(shipOf(game, 0, peer)->getWeaponLevel(), 0) << c.what;
        }
    }
}

}  // namespace shipsavetest
