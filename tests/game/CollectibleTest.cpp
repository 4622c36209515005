// Pick-ups on both peers: who takes an item (first collector circle in registry order, only the
// assigned player, never a dormant, disabled or off-screen ship), what a coin is worth, how the
// bouncing drop bounces or ends, and that a kind from a peer outside the table is skipped.
#include <cmath>

#include "CollectibleCoin.h"
#include "CollectibleFloatingCoin.h"
#include "CollisionCircle.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "ContextBlender.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace collectibletest {

using namespace gametest;
using namespace flowtest;

namespace {

// A coin of the kind dropped by the server at the point; frames run until the client has it.
CollectibleCoin* dropCoin(GameHarness& game, int32_t kind, Vector where) {
    CollectibleCoin* coin = new CollectibleCoin();
    as(game.server(), [&] { launch(coin, [&] { coin->spawnAt(kind, where, 0.0f); }); });
    game.run(2);
    return coin;
}

bool gone(NetRole* peer, int32_t id) { return peer->objectMap.count(id) == 0; }

}  // namespace

TEST(Collectible, CoinKindsGiveTheirPointsAndScaleOnEveryPeer) {
    struct Case {
        int32_t kind;
        int32_t points;
        float scale;
    };
    const Case cases[] = {{0, 100, 0.6f}, {1, 1000, 0.8f}, {2, 10000, 1.0f}};
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        CollectibleCoin* coin = dropCoin(game, c.kind, Vector(0, 200, 0));
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            CollectibleCoin* copy = twin<CollectibleCoin>(peer, coin);
            ASSERT_NE(copy, nullptr) << "kind " << c.kind;
            EXPECT_EQ(copy->coinKind, c.kind);
            EXPECT_EQ(copy->points, c.points) << "kind " << c.kind;
            EXPECT_FLOAT_EQ(copy->scale.x, c.scale) << "kind " << c.kind;
            EXPECT_EQ(copy->color, CollectibleCoin::kTint);
            EXPECT_EQ(game.controller(peer)->waveStats.coinsSpawned, 1);
        }
    }
}

TEST(Collectible, FirstCollectorInRegistryOrderTakesTheItemAndScoresOnBothPeers) {
    ProfileAccess profile;   // saves stay in this test
    GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(game.everyoneIn());
    giveCollector(game, 0);
    giveCollector(game, 1);
    placeShip(game, 0, Vector(0, 0, 0));
    placeShip(game, 1, Vector(5, 0, 0));
    const int32_t before0 = game.playerOf(0, game.server())->score;
    const int32_t before1 = game.playerOf(1, game.server())->score;
    CollectibleCoin* coin = new CollectibleCoin();
    as(game.server(), [&] {
        launch(coin, [&] { coin->spawnAt(1, Vector(2, 0, 0), 0.0f); });
        coin->velocity = Vector();
        coin->dropAcceleration = Vector();
    });
    const int32_t id = coin->objectUID;
    game.run(4);
    EXPECT_TRUE(gone(game.server(), id));
    EXPECT_TRUE(gone(game.client(0), id));
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client(0)),
                          static_cast<NetRole*>(game.client(1))}) {
        EXPECT_EQ(game.playerOf(0, peer)->score, before0 + 1000);
        EXPECT_EQ(game.playerOf(1, peer)->score, before1);
        EXPECT_EQ(game.controller(peer)->waveStats.coinsCollected, 1);
    }
}

TEST(Collectible, ShipsThatMayNotCollectLetTheItemPass) {
    enum Block { NONE, DORMANT, DISABLED, OFFSCREEN, ASSIGNED_TO_OTHER, ASSIGNED_TO_SELF };
    struct Case {
        Block block;
        bool taken;
        const char* what;
    };
    const Case cases[] = {{NONE, true, "free ship"},
                          {DORMANT, false, "dormant ship"},
                          {DISABLED, false, "disabled circle"},
                          {OFFSCREEN, false, "ship outside the playfield"},
                          {ASSIGNED_TO_OTHER, false, "item for the other player"},
                          {ASSIGNED_TO_SELF, true, "item for this player"}};
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        CollisionCircle* circle = giveCollector(game, 0);
        const float x = c.block == OFFSCREEN ? 5000.0f : 0.0f;
        placeShip(game, 0, Vector(x, 0, 0));
        as(game.server(), [&] {
            if (c.block == DORMANT) game.playerOf(0, game.server())->ship->setDormant(true);
            if (c.block == DISABLED) circle->setEnabled(false);
        });
        CollectibleCoin* coin = new CollectibleCoin();
        as(game.server(), [&] {
            launch(coin, [&] { coin->spawnAt(0, Vector(x, 0, 0), 0.0f); });
            if (c.block == ASSIGNED_TO_OTHER) coin->setAssignedPlayer(game.playerOf(1, game.server()));
            if (c.block == ASSIGNED_TO_SELF) coin->setAssignedPlayer(game.playerOf(0, game.server()));
            coin->velocity = Vector();
            coin->dropAcceleration = Vector();
        });
        const int32_t id = coin->objectUID;
        game.run(4);
        EXPECT_EQ(gone(game.server(), id), c.taken) << c.what;
        EXPECT_EQ(gone(game.client(0), id), c.taken) << c.what;
        EXPECT_EQ(game.controller(game.client(0))->waveStats.coinsCollected, c.taken ? 1 : 0) << c.what;
    }
}

TEST(Collectible, BouncingDropBouncesOrEndsAtTheFloorAndReflectsOnlyOutwardSpeeds) {
    // The floor and wall tests come first in a frame (a bounce is sent before the step, as a client
    // applies it); the frame's 1/64 s of gravity then adds -4 to the y speed.
    struct Case {
        Vector place;          // relative: x from the wall or centre, y from the floor
        Vector speed;
        bool bAtLeftWall;
        bool bSurvives;
        Vector speedAfter;
        const char* what;
    };
    const Case cases[] = {
        {{0, -1, 0}, {10, -99, 0}, false, false, {}, "lands at 99: bounces at 49.5 and ends"},
        {{0, -1, 0}, {10, -100, 0}, false, true, {5, 46, 0}, "lands at 100: bounces at 50 and lives"},
        {{0, -1, 0}, {10, 20, 0}, false, true, {10, 16, 0}, "rising below the floor: untouched"},
        {{-1, 100, 0}, {-40, 0, 0}, true, true, {40, -4, 0}, "outward at the left wall: reflected"},
        {{-1, 100, 0}, {40, 0, 0}, true, true, {40, -4, 0}, "past the wall moving back in: kept"},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        CollectibleCoin* coin = dropCoin(game, 0, Vector(0, 100, 0));
        GameController* gc = game.controller(game.server());
        as(game.server(), [&] {
            const float x = c.bAtLeftWall ? gc->playfieldRect.left + c.place.x : c.place.x;
            coin->position = Vector(x, gc->getFloorLevel() + c.place.y, 0.0f);
            coin->velocity = c.speed;
        });
        const int32_t id = coin->objectUID;
        game.run(1);
        ASSERT_EQ(!gone(game.server(), id), c.bSurvives) << c.what;
        if (c.bSurvives) {
            EXPECT_NEAR(coin->velocity.x, c.speedAfter.x, 1e-3) << c.what;
            EXPECT_NEAR(coin->velocity.y, c.speedAfter.y, 1e-3) << c.what;
        }
        game.run(2);
        EXPECT_EQ(!gone(game.client(), id), c.bSurvives) << c.what;
        theEngine->currentContext = nullptr;
    }
}

TEST(Collectible, ClientTakesTheServersPathAtEveryBounce) {
    ProfileAccess profile;   // saves stay in this test
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    CollectibleCoin* coin = dropCoin(game, 2, Vector(0, 0, 0));
    CollectibleCoin* copy = twin<CollectibleCoin>(game.client(), coin);
    ASSERT_NE(copy, nullptr);
    GameController* gc = game.controller(game.server());
    as(game.server(), [&] {
        coin->position = Vector(0.0f, gc->getFloorLevel() + 1.0f, 0.0f);
        coin->velocity = Vector(30.0f, -300.0f, 0.0f);
    });
    game.run(1);   // the server bounces and sends its motion
    game.run(2);
    // The bounce's call runs on the server too, from the half floats its clients read: both peers
    // go on from the same point with the same speed.
    EXPECT_NEAR(copy->velocity.y, coin->velocity.y, 0.01);
    EXPECT_NEAR(copy->position.x, coin->position.x, 0.01);
    EXPECT_NEAR(copy->position.y, coin->position.y, 0.01);
    EXPECT_EQ(copy->position.z, 0.0f);
}

TEST(Collectible, KindsFromAPeerOutsideTheTableAreSkippedAndLogged) {
    struct Case {
        const char* what;
        int32_t kind;
    };
    const Case cases[] = {{"coin kind 3", 3}, {"coin kind -1", -1}, {"coin kind 1000", 1000}};
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        CollectibleCoin* coin = dropCoin(game, 1, Vector(0, 100, 0));
        CollectibleCoin* copy = twin<CollectibleCoin>(game.client(), coin);
        ASSERT_NE(copy, nullptr);
        as(game.client(), [&] {
            copy->local_spawnAt(c.kind, Vector(50, 50, 0));
            copy->coinKind = c.kind;    // as a replicated field read from the wire
            copy->netPostReplicate();
        });
        EXPECT_EQ(copy->points, 0) << c.what;
        EXPECT_TRUE(copy->bHidden) << c.what;
        EXPECT_EQ(game.controller(game.client())->waveStats.coinsSpawned, 1) << c.what;
        EXPECT_NE(logOf().find("Skipping a pick-up with coin kind " + std::to_string(c.kind)), std::string::npos)
            << c.what;
    }
}

TEST(Collectible, FloatingCoinEndsAfterItsLifeOrWhenLeavingOutwards) {
    struct Case {
        Vector place;
        Vector speed;
        double seconds;
        bool bSurvives;
        const char* what;
    };
    const Case cases[] = {
        // Inside, away from where the ship flies.
        {{-300, 150, 0}, {0, 0, 0}, 59.5, true, "still inside before its minute"},
        {{-300, 150, 0}, {0, 0, 0}, 60.1, false, "its minute is up"},
        {{3000, 0, 0}, {100, 0, 0}, 0.1, false, "outside and moving away"},
        {{3000, 0, 0}, {-100, 0, 0}, 0.5, true, "outside and moving back in"},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;   // saves stay in this test
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        // What the server's camera sees decides visibility.
        theEngine->currentContext = game.controller(game.server())->playfield;
        CollectibleFloatingCoin* coin = new CollectibleFloatingCoin();
        as(game.server(), [&] { launch(coin, [&] { coin->spawnAt(2, c.place, 0.0f, c.speed, 0.0f); }); });
        const int32_t id = coin->objectUID;
        game.runFor(c.seconds);
        EXPECT_EQ(!gone(game.server(), id), c.bSurvives) << c.what;
        game.run(2);
        EXPECT_EQ(!gone(game.client(), id), c.bSurvives) << c.what;
        theEngine->currentContext = nullptr;
    }
}

}  // namespace collectibletest
