// The ship's life on every peer: it waits, flies in and flies, its spawn rings shielding it for the
// fly-in and its first two seconds of flight; any hit while flying unshielded crashes it, a crash
// costs a life and it comes back; a player out of lives stays down in a solo game and waits
// to play along (the zombie state) in any other.
#include <gtest/gtest.h>

#include "CollisionCircle.h"
#include "GameController.h"
#include "GameText.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ProfileAccess.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shiplifetest {

using namespace gametest;

namespace {

bool circleEnabled(PlayerObject* ship) {
    CollisionCircle* c = ship->findFlaggedCircle();
    return c && c->bEnabled;
}

// Runs until the server's ship of the client is in the state; the game time when it got there.
double timeOfState(GameHarness& game, int32_t clientIndex, int32_t state) {
    EXPECT_TRUE(game.runUntil([&] { return shipOf(game, clientIndex, game.server())->state == state; }, 10.0))
        << "state " << state << " never came";
    return game.gameTime;
}

}  // namespace

TEST(ShipLife, ANewShipWaitsOneSecondFliesInForOneAndThenFlies) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    // The opening's screen holds the game, the ship's clock with it, until the client closes it.
    ASSERT_TRUE(game.runUntil([&] { return !game.root(game.server())->contextOverlay; }, 1.0));
    PlayerObject* ship = shipOf(game, 0, game.server());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->state, PlayerObject::STATE_WAITING);
    EXPECT_LT(ship->timeInState, 1.0);
    const double enteredAt = game.gameTime - ship->timeInState;
    const double flyIn = timeOfState(game, 0, PlayerObject::STATE_FLYINGIN);
    const double flying = timeOfState(game, 0, PlayerObject::STATE_FLYING);
    EXPECT_NEAR(flyIn - enteredAt, 1.0, GameHarness::kStep * 1.5);
    EXPECT_NEAR(flying - flyIn, 1.0, GameHarness::kStep * 1.5);
    game.run(2);
    for (NetRole* peer : peers(game)) {
        PlayerObject* s = shipOf(game, 0, peer);
        EXPECT_EQ(s->state, PlayerObject::STATE_FLYING);
        EXPECT_TRUE(s->canFire(true));
        EXPECT_TRUE(circleEnabled(s));
    }
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(ShipLife, ACrashTakesALifeAndTheShipReturnsOnTheSameTimelineEverywhere) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(flyExposed(game, 0));
    const int32_t lostBefore = livesLostOf(game, game.server());
    EXPECT_EQ(hitShip(game, 0, 1), 1);
    if (lostBefore >= 0) {
        game.run(1);
        for (NetRole* peer : peers(game)) EXPECT_EQ(livesLostOf(game, peer), lostBefore + 1) << "the wave counts the loss";
    }
    struct Sample {
        double at;            // seconds after the hit
        int32_t state;
        bool canFire;
        bool hittable;        // its circle is enabled
        bool shielded;        // the spawn rings are on
    };
    const Sample samples[] = {
        {0.4, PlayerObject::STATE_CRASHED, false, false, false},
        {1.5, PlayerObject::STATE_WAITING, false, false, false},
        {2.5, PlayerObject::STATE_FLYINGIN, false, true, true},
        {3.5, PlayerObject::STATE_FLYING, true, true, true},
        {4.9, PlayerObject::STATE_FLYING, true, true, true},
        {5.2, PlayerObject::STATE_FLYING, true, true, false},
    };
    double now = 0.0;
    for (const Sample& s : samples) {
        game.runFor(s.at - now);
        now = s.at;
        for (NetRole* peer : peers(game)) {
            PlayerObject* ship = shipOf(game, 0, peer);
            const char* who = peer == game.server() ? "server" : "client";
            EXPECT_EQ(ship->state, s.state) << who << " at " << s.at;
            EXPECT_EQ(ship->canFire(false), s.canFire) << who << " at " << s.at;
            EXPECT_EQ(circleEnabled(ship), s.hittable) << who << " at " << s.at;
            EXPECT_EQ(ship->hasShield(), s.shielded) << who << " at " << s.at;
            EXPECT_EQ(game.playerOf(0, peer)->lives, 4) << who;
        }
    }
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(ShipLife, OnlyAFlyingUnshieldedShipIsDestroyedAndByAnyAmount) {
    struct Case {
        const char* what;
        double after;       // seconds after the ship was made
        int32_t amount;
        bool destroyed;
    };
    // Waiting until 1 s, flying in until 2 s, the rings until 4 s.
    const Case cases[] = {
        {"while waiting", 0.5, 1, false},
        {"while flying in", 1.5, 1, false},
        {"early in flight, under the rings", 3.5, 1, false},
        {"one point while flying", 4.5, 1, true},
        {"nothing while flying", 4.5, 0, true},
        {"a lot while flying", 4.5, 100000, true},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // a saved game of another test must not resume here
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        PlayerObject* ship = shipOf(game, 0, game.server());
        ASSERT_EQ(ship->state, PlayerObject::STATE_WAITING);
        game.runFor(c.after - ship->timeInState);
        THEROLE = game.server();
        EXPECT_EQ(ship->hasShield(), c.after > 1.1 && c.after < 4.0) << c.what;
        const int32_t told = ship->takeDamage(nullptr, c.amount, 1, ship->findFlaggedCircle(), ship->position, 0.0f);
        THEROLE = nullptr;
        EXPECT_EQ(told, c.destroyed ? c.amount : 0) << c.what;
        game.run(2);
        for (NetRole* peer : peers(game)) {
            EXPECT_EQ(shipOf(game, 0, peer)->state == PlayerObject::STATE_CRASHED, c.destroyed) << c.what;
            EXPECT_EQ(game.playerOf(0, peer)->lives, c.destroyed ? 4 : 5) << c.what;
        }
    }
}

TEST(ShipLife, TheLastLifeEndsThePlayInASoloGameAndMakesAZombieElsewhere) {
    struct Case {
        const char* what;
        int32_t gameType;
        int32_t stateAfterOneAndAHalf;
    };
    const Case cases[] = {
        {"solo", NetRole::GAME_LOCAL, PlayerObject::STATE_CRASHED},
        {"two on one machine", NetRole::GAME_TWOPLAYERS, PlayerObject::STATE_ZOMBIE},
        {"network", NetRole::GAME_LAN, PlayerObject::STATE_ZOMBIE},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // a saved game of another test must not resume here
        GameHarness game(1, GameHarness::EMULATED, c.gameType, &profile);
        ASSERT_TRUE(flyExposed(game, 0)) << c.what;
        THEROLE = game.server();
        game.playerOf(0, game.server())->setLives(1);
        THEROLE = nullptr;
        game.run(2);
        hitShip(game, 0, 1);
        game.runFor(1.5);
        for (NetRole* peer : peers(game)) {
            EXPECT_EQ(shipOf(game, 0, peer)->state, c.stateAfterOneAndAHalf) << c.what;
            EXPECT_TRUE(game.playerOf(0, peer)->bOut) << c.what;
            EXPECT_EQ(game.playerOf(0, peer)->lives, 0) << c.what;
        }
        game.runFor(5.0);   // nothing brings it back without the player's fire
        for (NetRole* peer : peers(game)) EXPECT_EQ(shipOf(game, 0, peer)->state, c.stateAfterOneAndAHalf) << c.what;
    }
}

TEST(ShipLife, AZombieSeesItsTipAloneAndReturnsWhenItsPlayerFiresDuringPlay) {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
    ASSERT_TRUE(keepPlaying(game));
    ASSERT_TRUE(flyExposed(game, 0));
    THEROLE = game.server();
    game.playerOf(0, game.server())->setLives(1);
    THEROLE = nullptr;
    game.runFor(0.2);   // a network game sends every 0.05 s
    hitShip(game, 0, 1);
    timeOfState(game, 0, PlayerObject::STATE_ZOMBIE);
    game.runFor(0.2);   // a network game sends every 0.05 s
    const UString tip = GameText::get(TXT_TIPZOMBIE);
    EXPECT_EQ(hudMessage(game, game.client(0), 9), tip);
    EXPECT_NE(hudMessage(game, game.client(1), 9), tip);
    HeldInput fire;
    fire.target = Vector(0, 0, 0);
    fire.fire = true;
    game.holdInput(0, fire);
    const double pressedAt = game.gameTime;
    const double back = timeOfState(game, 0, PlayerObject::STATE_WAITING);
    EXPECT_LT(back - pressedAt, 0.5);
    // It flies on without lives: the next crash makes it a zombie again.
    ASSERT_TRUE(flyExposed(game, 0));
    hitShip(game, 0, 1);
    timeOfState(game, 0, PlayerObject::STATE_ZOMBIE);
    game.runFor(0.2);   // a network game sends every 0.05 s
    for (NetRole* peer : peers(game)) EXPECT_EQ(shipOf(game, 0, peer)->state, PlayerObject::STATE_ZOMBIE);
}

}  // namespace shiplifetest
