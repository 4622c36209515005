// The drawn ship: the body frame follows the bank from the first frame (full left) to the last
// (full right); other players' ships are lightened towards white in their colour, a solo ship
// keeps its own colours.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ProfileAccess.h"
#include "ExhaustSpaceship.h"
#include "ShipSupport.h"
#include "SpaceshipModel.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace spaceshipmodeltest {

using namespace gametest;

TEST(SpaceshipModel, TheBankPicksTheBodyFrame) {
    struct Case {
        float bank;
        int32_t frames, frame;
    };
    const Case cases[] = {
        {-1.0f, 9, 0}, {-0.5f, 9, 2}, {0.0f, 9, 4}, {0.99f, 9, 7}, {1.0f, 9, 8},
        {-3.0f, 9, 0}, {2.0f, 9, 8}, {NAN, 9, 0},
        {-1.0f, 5, 0}, {-0.4f, 5, 1}, {0.0f, 5, 2}, {0.5f, 5, 3}, {1.0f, 5, 4},
        {0.7f, 1, 0}, {0.7f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpaceshipModel::bankFrame(c.bank, c.frames), c.frame) << c.bank << " of " << c.frames;
}

TEST(SpaceshipModel, OnlyAShipInANetworkGameIsTintedInItsPlayersColour) {
    struct Case {
        const char* what;
        int32_t gameType;
        uint32_t body;
    };
    const Case cases[] = {
        {"solo", NetRole::GAME_LOCAL, 0xffffffffu},
        {"network", NetRole::GAME_LAN, 0xffa5ffffu},   // 0xff00ffff moved 65 % towards white
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // a saved game of another test must not resume here
        GameHarness game(1, GameHarness::EMULATED, c.gameType, &profile);
        game.run(2);
        for (NetRole* peer : peers(game)) EXPECT_EQ(shipOf(game, 0, peer)->model.color, c.body) << c.what;
    }
}

TEST(SpaceshipModel, TheFlameOfTheAlternativeShipIsTwiceAsLong) {
    struct Case {
        int32_t skin;
        float thrust, length, emission;
    };
    const Case cases[] = {
        {1, 1.0f, 32.0f, 100.0f}, {1, 0.5f, 32.0f, 50.0f}, {1, 2.0f, 64.0f, 200.0f},
        {2, 1.0f, 64.0f, 100.0f}, {2, 2.0f, 128.0f, 200.0f},
    };
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);   // registers the art
    for (const Case& c : cases) {
        SpaceshipModel model;
        ASSERT_NE(model.exhaust, nullptr);
        model.setSkin(c.skin);
        model.updateExhaust(c.thrust);
        EXPECT_FLOAT_EQ(model.exhaust->flameLength, c.length) << c.skin << " " << c.thrust;
        EXPECT_FLOAT_EQ(model.exhaust->emissionDistance, c.emission) << c.skin << " " << c.thrust;
    }
    // Any other skin leaves the flame alone.
    SpaceshipModel model;
    model.updateExhaust(3.0f);
    model.setSkin(7);
    model.updateExhaust(1.0f);
    EXPECT_FLOAT_EQ(model.exhaust->flameLength, 96.0f);
}

}  // namespace spaceshipmodeltest
