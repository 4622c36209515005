// The ship's motion and presentation: the frame of travel, the bank and the exhaust, the kick,
// and how each peer shows a moving ship: the server where the player's input puts it, the
// player's own machine at its delayed display position, and every other machine glided between
// the server's position updates without jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ProfileAccess.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipmotiontest {

using namespace gametest;

TEST(ShipMotion, TheQuadrantOfTravelAndTheSidewaysMovementThatBanks) {
    struct Case {
        float angle;
        int32_t quadrant;
    };
    const Case cases[] = {
        {0.0f, 0}, {0.7853981f, 0}, {0.7853982f, 1}, {1.5707964f, 1}, {2.3561945f, 2}, {3.1415927f, 2},
        {3.926991f, 3}, {5.4977875f, 0}, {6.2f, 0}, {-1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerObject::travelQuadrant(c.angle), c.quadrant) << c.angle;
}

TEST(ShipMotion, BankRisesAtFourPerSecondAndSettlesBackToLevel) {
    struct Case {
        const char* what;
        float bank;
        float sideways;
        double dt;
        float expected;
    };
    const Case cases[] = {
        {"moving right", 0.0f, 3.0f, 0.0625, 0.25f},
        {"moving left", 0.0f, -0.01f, 0.0625, -0.25f},
        {"held at full", 0.95f, 1.0f, 0.0625, 1.0f},
        {"held at full left", -0.95f, -1.0f, 0.0625, -1.0f},
        {"letting go", 0.5f, 0.0f, 0.0625, 0.25f},
        {"letting go stops at level", 0.1f, 0.0f, 0.0625, 0.0f},
        {"letting go from the left stops at level", -0.1f, 0.0f, 0.0625, 0.0f},
        {"level stays", 0.0f, 0.0f, 0.0625, 0.0f},
        {"turning over", 0.5f, -1.0f, 0.25, -0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerObject::nextBank(c.bank, c.sideways, c.dt), c.expected) << c.what;
    // A full bank takes a quarter of a second of sideways movement.
    float bank = 0.0f;
    int32_t frames = 0;
    while (bank < 1.0f && frames < 100) {
        bank = PlayerObject::nextBank(bank, 1.0f, 1.0 / 64.0);
        ++frames;
    }
    EXPECT_EQ(frames, 16);
}

TEST(ShipMotion, ExhaustThrustFollowsTheFadeAndTheTiltInTheFrameOfTravel) {
    struct Case {
        float angle, fade, tiltX, tiltY, thrust;
    };
    const Case cases[] = {
        {1.5707964f, 0.0f, 0.0f, 0.0f, 1.0f},   // the start of a game
        {1.5707964f, 1.0f, 0.0f, 0.0f, 8.0f},
        {1.5707964f, 0.0f, 0.0f, 1.0f, 1.5f},
        {1.5707964f, 0.0f, -1.0f, 0.0f, 1.5f},
        {1.5707964f, 0.0f, 0.0f, -1.0f, 0.5f},
        {3.1415927f, 0.0f, -1.0f, 0.0f, 1.5f},  // travelling left: forward is -x
        {3.1415927f, 0.0f, 0.0f, -1.0f, 1.5f},
        {4.712389f, 0.0f, 0.0f, -1.0f, 1.5f},   // travelling down: forward is -y
        {0.0f, 0.0f, 1.0f, 0.0f, 1.5f},         // travelling right: forward is x
        {0.0f, 0.5f, -1.0f, 0.0f, 4.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerObject::exhaustThrust(c.angle, c.fade, c.tiltX, c.tiltY), c.thrust)
            << c.angle << " " << c.fade << " " << c.tiltX << " " << c.tiltY;
}

TEST(ShipMotion, AWeakerKickThanTheRunningOneIsIgnored) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(game.runUntil([&] { return shipOf(game, 0, game.server())->state == PlayerObject::STATE_FLYINGIN; }));
    game.run(1);
    PlayerObject* ship = shipOf(game, 0, game.server());
    // The fly-in kick runs: the ship is drawn far behind where it steers to.
    EXPECT_LT(ship->kick.value, -100.0f);
    THEROLE = game.server();
    const float before = ship->kick.value;
    ship->applyKick(3.0f, 20.0f);
    EXPECT_EQ(ship->kick.value, before);
    THEROLE = nullptr;
    game.runFor(1.2);   // the fly-in kick has eased out
    THEROLE = game.server();
    ship->applyKick(-5.0f, 20.0f);
    THEROLE = nullptr;
    EXPECT_FLOAT_EQ(ship->kick.value, -5.0f);
    game.run(1);
    EXPECT_GT(ship->kick.value, -5.0f);
    EXPECT_LT(ship->kick.value, -1.0f);
    EXPECT_FLOAT_EQ(shipOf(game, 0, game.client())->kick.value, ship->kick.value);
    game.runFor(0.1);
    for (NetRole* peer : peers(game)) EXPECT_FLOAT_EQ(shipOf(game, 0, peer)->kick.value, 0.0f);
}

TEST(ShipMotion, TheServerHoldsTheShipInsideThePlayerArea) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    game.runFor(2.5);
    GameController* gc = game.controller(game.server());
    HeldInput far;
    far.target = Vector(100000.0f, -100000.0f, 0.0f);
    game.holdInput(0, far);
    game.runFor(1.0);
    PlayerObject* ship = shipOf(game, 0, game.server());
    EXPECT_FLOAT_EQ(ship->steeringPosition.x, gc->playerArea.right);
    EXPECT_FLOAT_EQ(ship->steeringPosition.y, gc->playerArea.bottom);
    PlayerObject* own = shipOf(game, 0, game.client());
    EXPECT_FLOAT_EQ(own->steeringPosition.x, game.controller(game.client())->playerArea.right);
}

// Steady flight across the playfield: player 0 steers at a constant speed to the right. Every
// copy of its ship moves by at most about one frame's worth of that speed per frame, on its own
// machine and on another player's, and banks to the right on both.
TEST(ShipMotion, EveryPeerFollowsASteadyFlightWithoutJumps) {
    for (int32_t gameType : {NetRole::GAME_LAN, NetRole::GAME_LOCAL}) {
        const int32_t players = gameType == NetRole::GAME_LAN ? 2 : 1;
        ProfileAccess profile;   // a saved game of another test must not resume here
        GameHarness game(players, GameHarness::EMULATED, gameType, &profile);
        const float speed = 240.0f;   // units per second
        HeldInput in;
        in.target = Vector(-200.0f, 0.0f, 0.0f);
        game.holdInput(0, in);
        ASSERT_TRUE(game.runUntil([&] { return shipOf(game, 0, game.server())->state == PlayerObject::STATE_FLYING; }));
        game.runFor(1.0);   // the fly-in kick has run out
        const double start = game.gameTime;
        std::vector<NetRole*> viewers;
        for (int32_t i = 0; i < game.clientCount(); ++i) viewers.push_back(game.client(i));
        std::vector<Vector> last;
        for (NetRole* v : viewers) last.push_back(shipOf(game, 0, v)->position);
        std::vector<float> largest(viewers.size(), 0.0f);
        float lag = 0.0f;
        while (game.gameTime - start < 1.5) {
            in.target.x = -200.0f + speed * static_cast<float>(game.gameTime - start);
            game.holdInput(0, in);
            game.frame();
            if (game.gameTime - start < 0.3) {   // the steering gets up to speed
                for (size_t i = 0; i < viewers.size(); ++i) last[i] = shipOf(game, 0, viewers[i])->position;
                continue;
            }
            for (size_t i = 0; i < viewers.size(); ++i) {
                const Vector p = shipOf(game, 0, viewers[i])->position;
                largest[i] = std::max(largest[i], (p - last[i]).length());
                last[i] = p;
            }
            const float behind = shipOf(game, 0, game.server())->position.x - last.back().x;
            lag = std::max(lag, std::fabs(behind));
        }
        const float oneFrame = speed * static_cast<float>(GameHarness::kStep);
        for (size_t i = 0; i < viewers.size(); ++i) {
            EXPECT_GT(largest[i], 0.5f * oneFrame) << "game type " << gameType << ", client " << i << " moves";
            EXPECT_LE(largest[i], 1.5f * oneFrame) << "game type " << gameType << ", client " << i;
            EXPECT_GT(shipOf(game, 0, viewers[i])->bank, 0.9f) << "game type " << gameType << ", client " << i;
        }
        // The other player's copy stays within a few network frames of the server's ship.
        EXPECT_LT(lag, speed * 0.2f) << "game type " << gameType;
    }
}

// A player who joins a running network game sees the other ships where they are at once, not
// gliding in from the middle of the playfield.
TEST(ShipMotion, AJoiningPlayerSeesAShipWhereItIs) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
    HeldInput aside;
    aside.target = Vector(150.3f, 60.7f, 0.0f);
    game.holdInput(0, aside);
    game.runFor(4.0);
    PlayerObject* ship = shipOf(game, 0, game.server());
    ASSERT_EQ(ship->state, PlayerObject::STATE_FLYING);
    game.addClient(L"Bob");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn() && shipOf(game, 0, game.client(1)); }));
    PlayerObject* copy = shipOf(game, 0, game.client(1));
    for (int32_t frame = 0; frame < 10; ++frame) {
        EXPECT_NEAR(copy->position.x, ship->position.x, 0.01f) << "frame " << frame;
        EXPECT_NEAR(copy->position.y, ship->position.y, 0.01f) << "frame " << frame;
        EXPECT_EQ(copy->steeringPosition.z, 0.0f);
        game.frame();
    }
}

}  // namespace shipmotiontest
