// The ship's satellite docks: two usable without unlockables, the outer ones only after their
// inner neighbour; the free satellite nearest to a usable dock within 150 units is offered, its
// nearest dock is the target, and the server docks it once it lies inside that dock's bounds.
// A crash lets every docked satellite go.
#include <gtest/gtest.h>

#include <cmath>

#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "Satellite.h"
#include "SatelliteDock.h"
#include "ProfileAccess.h"
#include "ShipSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipdocktest {

using namespace gametest;

namespace {

enum { INNER_LEFT, OUTER_LEFT, INNER_RIGHT, OUTER_RIGHT, REAR_LEFT, REAR_RIGHT };

// A flying ship steered to the middle, its docks given bounds of 40 x 40 (a radius of about 28).
struct DockingShip {
    ProfileAccess profile;   // a saved game of another test must not resume here
    GameHarness game;
    explicit DockingShip(int32_t players = 1) : game(players, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile) {
        HeldInput middle;
        middle.target = Vector(0.0f, 0.0f, 0.0f);
        for (int32_t i = 0; i < players; ++i) game.holdInput(i, middle);
        flyExposed(game, 0);
        giveDocksSkins(game, 0, 40.0f);
        game.run(1);
    }
    SatelliteDock* dock(int32_t which, NetRole* peer) { return docksOf(game, 0, peer).at(static_cast<size_t>(which)); }
    std::vector<int32_t> modes(NetRole* peer) {
        std::vector<int32_t> out;
        for (SatelliteDock* d : docksOf(game, 0, peer)) out.push_back(d->mode);
        return out;
    }
};

// The point at a distance from a dock, straight away from the ship's middle (outwards).
Vector awayFrom(SatelliteDock* d, float distance) {
    const float len = std::sqrt(d->position.x * d->position.x + d->position.y * d->position.y);
    return Vector(d->position.x + d->position.x / len * distance, d->position.y + d->position.y / len * distance, 0.0f);
}

}  // namespace

TEST(ShipDocks, SixDocksOfWhichTwoAreUsableWithoutUnlockables) {
    DockingShip s;
    for (NetRole* peer : peers(s.game)) {
        std::vector<SatelliteDock*> docks = docksOf(s.game, 0, peer);
        ASSERT_EQ(docks.size(), 6u);
        const bool locked[] = {false, true, false, true, true, true};
        for (size_t i = 0; i < docks.size(); ++i) {
            EXPECT_EQ(docks[i]->bLocked, locked[i]) << i;
            EXPECT_EQ(docks[i]->kind, 1) << i;
        }
        EXPECT_EQ(docks[OUTER_LEFT]->previousDock.get(), docks[INNER_LEFT]);
        EXPECT_EQ(docks[OUTER_RIGHT]->previousDock.get(), docks[INNER_RIGHT]);
        // At the start of a game the ship travels up: the inner left dock sits left of the ship
        // (a client holds the travel angle in half precision).
        EXPECT_NEAR(docks[INNER_LEFT]->position.x, -50.0f, 0.05f) << "x";
        EXPECT_NEAR(docks[INNER_LEFT]->position.y, -20.0f, 0.05f) << "y";
    }
}

TEST(ShipDocks, ASatelliteIsOfferedWithin150UnitsAndDocksInsideTheTargetDock) {
    struct Case {
        const char* what;
        float distance;   // from the inner left dock, outwards
        int32_t innerLeftMode, innerRightMode;
        bool docks;
    };
    const Case cases[] = {
        {"151 units away", 151.0f, SatelliteDock::MODE_HIDDEN, SatelliteDock::MODE_HIDDEN, false},
        {"149 units away", 149.0f, SatelliteDock::MODE_TARGET, SatelliteDock::MODE_AVAILABLE, false},
        {"just outside the dock", 30.0f, SatelliteDock::MODE_TARGET, SatelliteDock::MODE_AVAILABLE, false},
        {"inside the dock", 10.0f, SatelliteDock::MODE_HIDDEN, SatelliteDock::MODE_HIDDEN, true},
    };
    for (const Case& c : cases) {
        DockingShip s;
        Satellite* sat = dropSatellite(s.game, awayFrom(s.dock(INNER_LEFT, s.game.server()), c.distance));
        s.game.run(3);
        for (NetRole* peer : peers(s.game)) {
            const char* who = peer == s.game.server() ? "server" : "client";
            std::vector<int32_t> modes = s.modes(peer);
            EXPECT_EQ(modes[INNER_LEFT], c.innerLeftMode) << c.what << " on the " << who;
            EXPECT_EQ(modes[INNER_RIGHT], c.innerRightMode) << c.what << " on the " << who;
            for (int32_t locked : {OUTER_LEFT, OUTER_RIGHT, REAR_LEFT, REAR_RIGHT})
                EXPECT_EQ(modes[static_cast<size_t>(locked)], SatelliteDock::MODE_HIDDEN) << c.what << " " << locked;
            Satellite* copy = dynamic_cast<Satellite*>(peer->findObject(sat->objectUID));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->dock.get() == s.dock(INNER_LEFT, peer), c.docks) << c.what << " on the " << who;
            EXPECT_EQ(shipOf(s.game, 0, peer)->hasDockedSatellite(), c.docks) << c.what << " on the " << who;
        }
        EXPECT_EQ(firstDifference(census(s.game.server()), census(s.game.client())), "") << c.what;
    }
}

TEST(ShipDocks, TheSatelliteNearestToAUsableDockIsOffered) {
    struct Case {
        const char* what;
        float first, second;   // distances from the inner left dock and the inner right dock
        int32_t offeredTo;     // the dock that becomes the target
    };
    const Case cases[] = {
        {"second nearer", 120.0f, 100.0f, INNER_RIGHT},
        {"first nearer", 90.0f, 100.0f, INNER_LEFT},
    };
    for (const Case& c : cases) {
        DockingShip s;
        dropSatellite(s.game, awayFrom(s.dock(INNER_LEFT, s.game.server()), c.first));
        dropSatellite(s.game, awayFrom(s.dock(INNER_RIGHT, s.game.server()), c.second));
        s.game.run(2);
        for (NetRole* peer : peers(s.game))
            EXPECT_EQ(s.modes(peer)[static_cast<size_t>(c.offeredTo)], SatelliteDock::MODE_TARGET) << c.what;
    }
}

TEST(ShipDocks, OfTwoSatellitesAtTheSameDistanceTheEarlierOneDocks) {
    DockingShip s;
    const Vector spot = awayFrom(s.dock(INNER_LEFT, s.game.server()), 5.0f);
    Satellite* first = dropSatellite(s.game, spot);
    Satellite* second = dropSatellite(s.game, spot);
    s.game.run(2);
    EXPECT_EQ(first->dock.get(), s.dock(INNER_LEFT, s.game.server()));
    EXPECT_EQ(second->dock.get(), nullptr);
}

TEST(ShipDocks, TheOuterDockTakesASatelliteOnlyAfterItsInnerNeighbour) {
    ProfileAccess profile;
    profile.switches[8] = true;   // the outer left dock
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    HeldInput middle;
    game.holdInput(0, middle);
    ASSERT_TRUE(game.runUntil([&] { return shipOf(game, 0, game.server())->state == PlayerObject::STATE_FLYING; }));
    game.runFor(0.5);
    giveDocksSkins(game, 0, 40.0f);
    game.run(1);
    std::vector<SatelliteDock*> docks = docksOf(game, 0, game.server());
    ASSERT_FALSE(docks[OUTER_LEFT]->bLocked);
    // Right on the outer dock, but the inner one is empty: the inner one is the target.
    Satellite* first = dropSatellite(game, docks[OUTER_LEFT]->position);
    game.run(2);
    EXPECT_EQ(docks[OUTER_LEFT]->mode, SatelliteDock::MODE_HIDDEN);
    EXPECT_EQ(docks[INNER_LEFT]->mode, SatelliteDock::MODE_TARGET);
    EXPECT_EQ(first->dock.get(), nullptr);
    // Filled from the inside, the outer dock takes the next one.
    THEROLE = game.server();
    first->setPlacement(docks[INNER_LEFT]->position);
    THEROLE = nullptr;
    game.run(2);
    EXPECT_EQ(first->dock.get(), docks[INNER_LEFT]);
    Satellite* second = dropSatellite(game, docks[OUTER_LEFT]->position);
    game.run(2);
    EXPECT_EQ(second->dock.get(), docks[OUTER_LEFT]);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(ShipDocks, ShipsOutOfFlightShowNoDockAndACrashReleasesEverySatellite) {
    DockingShip s;
    Satellite* sat = dropSatellite(s.game, s.dock(INNER_RIGHT, s.game.server())->position);
    s.game.run(2);
    ASSERT_EQ(sat->dock.get(), s.dock(INNER_RIGHT, s.game.server()));
    hitShip(s.game, 0, 1);
    s.game.run(2);
    GameController* gc = s.game.controller(s.game.server());
    EXPECT_EQ(sat->dock.get(), nullptr);
    EXPECT_EQ(sat->getParent(), gc->layer(GameController::LAYER_BOSSFRONT));
    Satellite* near = dropSatellite(s.game, s.dock(INNER_LEFT, s.game.server())->position);
    s.game.runFor(1.5);   // crashed, then waiting: nothing docks, every dock hidden
    for (NetRole* peer : peers(s.game)) {
        for (int32_t m : s.modes(peer)) EXPECT_EQ(m, SatelliteDock::MODE_HIDDEN);
        EXPECT_FALSE(shipOf(s.game, 0, peer)->hasDockedSatellite());
    }
    EXPECT_EQ(near->dock.get(), nullptr);
    EXPECT_EQ(firstDifference(census(s.game.server()), census(s.game.client())), "");
}

}  // namespace shipdocktest
