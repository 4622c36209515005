// The player record: bonuses, colours, missiles, running out, points by difficulty, the free
// player numbers and the random finders; the game object as a joining peer reads it; the pause
// key opening one overlay.
#include <cmath>

#include "ContextOverlay.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "OverlayPause.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace playerrecordtest {

using namespace gametest;

namespace {
// Runs work with the server's role as THEROLE, because the player-record calls in these tests act
// as the server; afterwards it sets THEROLE to nullptr rather than to its earlier value, so nested
// use would drop an outer role.
template <class Work>
void playerRecordAsServer(GameHarness& game, Work work) {
    THEROLE = game.server();
    work();
    THEROLE = nullptr;
}
}  // namespace

TEST(PlayerRecord, BonusPointsAndColours) {
    struct Case {
        int32_t type, value, planet, points;
    };
    // Each row is bonus type, value, planet and expected points; types 2, 7, 8, 11, 12 and 13 give
    // nothing for these arguments, and only type 10 passes a planet.
    const Case cases[] = {{0, 3, 0, 1500},   {1, 0, 0, 50000}, {2, 0, 0, 0},    {3, 0, 0, 100000},
                          {4, 3, 0, 4000},   {5, 2, 0, 1200},  {6, 5, 0, 500},  {7, 9, 0, 0},
                          {8, 9, 0, 0},      {9, 4, 0, 600},   {10, 0, 11, 12000}, {11, 3, 0, 0},
                          {12, 1, 0, 0},     {13, 1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PlayerInfo::bonusPoints(c.type, c.value, c.planet), c.points) << c.type;
    const uint32_t colours[] = {0xFF00FFFFu, 0xFF00FF80u, 0xFF0080FFu, 0xFFFF8000u};
    // Each of the player IDs 0 to 3 maps to its own fixed colour.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(PlayerInfo::playerID2color(i), colours[i]);
}

// Bonus type 14 and player ID 4 lie just past the ranges tested above, and each call must end the
// process with the given message.
TEST(PlayerRecord, UnknownBonusAndFifthColourAreFatal) {
    qeltest::BareEngine engine;
    // The threadsafe death-test style runs the statement in a freshly started copy of the test
    // binary, so threads the engine may hold do not leave the child process stuck.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(PlayerInfo::bonusPoints(14, 0, 0), "Unknown bonus");
    EXPECT_QEL_FATAL(PlayerInfo::playerID2color(4), "playerID<4");
}

TEST(PlayerRecord, MissilePartsLivesAndBonusesReachEveryPeer) {
    GameHarness game(1);
    PlayerInfo* pi = game.playerOf(0, game.server());
    // At progress 49 no missile is made; at 50 the progress becomes one missile and the progress
    // starts again at 0.
    playerRecordAsServer(game, [&] { pi->setMissileProgress(49); });
    EXPECT_EQ(pi->missiles, 0);
    playerRecordAsServer(game, [&] { pi->setMissileProgress(50); });
    EXPECT_EQ(pi->missiles, 1);
    EXPECT_EQ(pi->missileProgress, 0);
    // Bonus type 4 with value 3 is worth 4000, per the table above, and the score starts at 0.
    playerRecordAsServer(game, [&] { pi->giveBonus(4, 3); });
    EXPECT_EQ(pi->score, 4000);
    // Three frames carry the server's changes to the client's copy of the player.
    game.run(3);
    PlayerInfo* copy = game.playerOf(0, game.client());
    EXPECT_EQ(copy->missiles, 1);
    EXPECT_EQ(copy->missileProgress, 0);
    EXPECT_EQ(copy->score, 4000);
    // Out of lives: nothing changes any more.
    playerRecordAsServer(game, [&] {
        // With no lives left the player is out, so the score and lives calls after this must have
        // no effect.
        pi->setLives(0);
        pi->addScore(100);
        pi->setLives(3);
    });
    game.run(3);
    // The server record and the client copy are both checked, which shows the out state, and the
    // changes it blocked, match on both sides.
    for (PlayerInfo* p : {pi, copy}) {
        EXPECT_TRUE(p->bOut);
        EXPECT_EQ(p->lives, 0);
        EXPECT_EQ(p->score, 4000);
    }
}

TEST(PlayerRecord, PointsScaleWithDifficulty) {
    struct Case {
        int32_t difficulty, points;
    };
    // Each step of difficulty triples the points: a base of 100 gives 100, 300 and 900.
    const Case cases[] = {{0, 100}, {1, 300}, {2, 900}};
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.difficulty = c.difficulty;
        // A new profile and game for each case, so the game reads this case's difficulty.
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        // calcPoints is called under the server's role, which is set here and cleared afterwards.
        THEROLE = game.server();
        GameObject o;
        o.points = 100;
        EXPECT_EQ(o.calcPoints(), c.points) << c.difficulty;
        THEROLE = nullptr;
    }
}

TEST(PlayerRecord, FreePlayerNumbersAndRandomFinders) {
    ProfileAccess profile;
    // Ship colour 2 is the player number a player takes first, as long as it is free.
    profile.shipColour = 2;
    // The LAN game starts with no players, so both clients join later and take their numbers as
    // they come in.
    GameHarness game(0, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
    MyRootObject* root = game.root(game.server());
    THEROLE = game.server();
    EXPECT_EQ(root->getAvailablePlayerID(), 2);        // the profile's orange
    EXPECT_EQ(root->findRandomPlayerInfo_local(), nullptr);  // nobody yet
    THEROLE = nullptr;
    game.addClient(L"Ann");
    game.addClient(L"Bob");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    // The first to join gets the profile's 2, and the second gets the lowest free number, 0, which
    // leaves 1 as the next free number.
    EXPECT_EQ(game.playerOf(0, game.server())->playerID, 2);
    EXPECT_EQ(game.playerOf(1, game.server())->playerID, 0);
    THEROLE = game.server();
    EXPECT_EQ(root->getAvailablePlayerID(), 1);
    // Twenty draws make it likely that a finder which sometimes returns null would be caught.
    for (int32_t i = 0; i < 20; ++i) {
        PlayerInfo* b = root->findRandomPlayerInfo_local();
        ASSERT_NE(b, nullptr);
        // The shared draw is for code that runs on every machine.
        game.server()->bExecutesOnServer = game.server()->bExecutesOnClient = true;
        PlayerInfo* a = root->findRandomPlayerInfo();
        // The flags are set back at once, so no later call on the server is treated as running on
        // every machine.
        game.server()->bExecutesOnServer = game.server()->bExecutesOnClient = false;
        ASSERT_NE(a, nullptr);
    }
    THEROLE = nullptr;
}

TEST(PlayerRecord, AJoiningPeerReadsObjectsFlatAndUnscaledInDepth) {
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    // A still object of the player's (the ship itself steers to its player's input every frame).
    GameObject* ship = new GameObject();
    playerRecordAsServer(game, [&] {
        // Registering, setting the owner, constructing, post-constructing and adding to the enemy
        // layer all happen under the server's role, so the object is live before anyone joins.
        game.server()->registerObject(ship);
        ship->local_setPlayerOwner(game.playerOf(0, game.server()));
        QelBase::rpcNetConstruct(ship);
        QelBase::rpcNetPostConstruct(ship);
        QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), ship);
    });
    // These values are set before the client joins, so the client can only receive them through
    // the full state it reads on joining.
    ship->position = Vector(10, 20, 7);
    ship->rotation = Vector(1, 2, 0.5f);
    ship->scale = Vector(2, 3, 4);
    ship->direction = 1.0f;
    game.addClient(L"Bob");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    GameObject* copy = dynamic_cast<GameObject*>(game.client(1)->findObject(ship->objectUID));
    ASSERT_NE(copy, nullptr);
    // On reading, depth is set to 0, rotation keeps only z, scale z becomes 1, and a direction of
    // 1.0 arrives as a direction vector with x equal to cos(1), about 0.540.
    EXPECT_EQ(copy->position, Vector(10, 20, 0));
    EXPECT_EQ(copy->rotation.x, 0.0f);
    EXPECT_EQ(copy->rotation.y, 0.0f);
    EXPECT_NEAR(copy->rotation.z, 0.5f, 1e-3);
    EXPECT_EQ(copy->scale, Vector(2, 3, 1));
    EXPECT_NEAR(copy->directionVector.x, std::cos(1.0f), 1e-3);
    // The owner resolves to the joining client's own copy of player 0, not to the server's record.
    EXPECT_EQ(copy->playerOwner.get(), game.playerOf(0, game.client(1)));
    EXPECT_EQ(ship->position.z, 7.0f);   // writing leaves the server's depth alone
}

// Both players hold key 1 in the same frames, and the server must still create only one overlay.
TEST(PlayerRecord, TwoPlayersPressingEscapeTogetherOpenOnePauseOverlay) {
    GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(game.everyoneIn());
    game.runFor(1.0);
    HeldInput escape;
    escape.key = 1;
    game.holdInput(0, escape);
    game.holdInput(1, escape);
    MyRootObject* root = game.root(game.server());
    // Up to two seconds are allowed for the server to open the overlay.
    ASSERT_TRUE(game.runUntil([&] { return root->contextOverlay.get() != nullptr; }, 2.0));
    const int32_t overlayId = root->contextOverlay->objectUID;
    // Half a second more with the keys still held: an unchanged object UID shows the held keys did
    // not replace the overlay.
    game.runFor(0.5);
    EXPECT_EQ(root->contextOverlay->objectUID, overlayId);
    int32_t overlays = 0;
    // Both overlay class names are counted, so exactly one overlay object of either class may
    // exist on the server.
    for (auto& e : census(game.server()))
        if (e.second == ContextOverlay::staticClass()->name || e.second == OverlayPause::staticClass()->name) ++overlays;
    EXPECT_EQ(overlays, 1);
    for (int32_t i = 0; i < 2; ++i) EXPECT_NE(game.root(game.client(i))->contextOverlay.get(), nullptr);
    // The overlay closes on the server's word; the next server tick clears the players' keys.
    THEROLE = game.client(0);
    // Client 0 asks for the overlay to close by its UID; the server then removes it.
    game.root(game.client(0))->closeOverlay(overlayId);
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return root->contextOverlay.get() == nullptr; }, 2.0));
    game.runFor(0.5);
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(game.root(game.client(i))->contextOverlay.get(), nullptr);
    // After closing, the server's and client 0's object censuses must show no difference, so no
    // overlay object is left behind on either side.
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client(0))), "");
}

}  // namespace playerrecordtest
