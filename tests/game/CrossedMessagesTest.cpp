// Shots and deletions cross on the wire: a call that names a circle or object the receiving peer
// no longer has is skipped there, and the peer that sent it stays in the game. A client never
// moves the controller's state on its own timer: only the server's change does.
#include "CollisionCircle.h"
#include "Packet.h"
#include "RuntimeClassManager.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace crossedmessagestest {

using namespace gametest;

namespace {

std::string crossedMessagesLogOf() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

// A circle the server has and the clients never heard of (as after a deletion they have run).
CollisionCircle* serverOnlyCircle(GameServer* server) {
    THEROLE = server;
    server->bExecutesOnClient = true;   // registered here only: no creation goes out
    CollisionCircle* c = new CollisionCircle();
    server->registerObject(c);
    server->bExecutesOnClient = false;
    THEROLE = nullptr;
    return c;
}

}  // namespace

TEST(CrossedMessages, CallsNamingObjectsAPeerNoLongerHasAreSkipped) {
    struct Case {
        const char* what;
        void (*send)(GameHarness&, CollisionCircle*);
    };
    const Case cases[] = {
        {"crash naming a gone circle",
         [](GameHarness& g, CollisionCircle* gone) {
             g.playerOf(0, g.server())->ship->crash(gone, gone);
         }},
        {"damage to a gone circle", [](GameHarness&, CollisionCircle* gone) { gone->sendDamage(nullptr, 10, 1, Vector(), 0.0f); }},
        {"a gone circle disabled", [](GameHarness&, CollisionCircle* gone) { gone->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN);
        ASSERT_TRUE(game.everyoneIn());
        CollisionCircle* gone = serverOnlyCircle(game.server());
        THEROLE = game.server();
        c.send(game, gone);
        THEROLE = nullptr;
        game.runFor(1.0);
        EXPECT_EQ(game.server()->countConnections(), 2) << c.what;
        for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(game.client(i)->countConnections(), 1) << c.what;
        EXPECT_EQ(game.server()->droppedPeers + game.client(0)->droppedPeers + game.client(1)->droppedPeers, 0) << c.what;
        EXPECT_NE(crossedMessagesLogOf().find("Skipping call"), std::string::npos) << c.what;
    }
}

TEST(CrossedMessages, InputForAPlayerTheServerRemovedIsSkipped) {
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(game.everyoneIn());
    GameClient* ann = game.client();
    THEROLE = ann;
    PlayerInfo* stale = new PlayerInfo();   // the client still has a player the server deleted
    ann->registerObject(stale, 99999);
    stale->sendInput(Vector(), Vector(1, 2, 0), true, false, false, 0, 0);
    stale->sendChatMessage(L"late");
    THEROLE = nullptr;
    game.runFor(1.0);
    EXPECT_EQ(ann->countConnections(), 1);
    EXPECT_EQ(game.server()->countConnections(), 1);
    EXPECT_EQ(game.server()->droppedPeers, 0);
    EXPECT_NE(crossedMessagesLogOf().find("Skipping call"), std::string::npos);
    EXPECT_EQ(game.playerOf(0, game.server())->inputsReceived > 0, true);   // the real player's input goes on
}

TEST(CrossedMessages, AClientAloneNeverAdvancesTheGameState) {
    GameHarness game(1);
    GameController* onClient = game.controller(game.client());
    game.startWave(0);
    game.run(2);
    ASSERT_EQ(onClient->state, GameController::STATE_PREPAREWAVE);
    const Census before = census(game.client());
    // The server stalls (for less than the connection's time-out); the client's frames go on past
    // the 3 s the state asked to wait.
    game.serverPaused = true;
    game.runFor(4.0);
    EXPECT_EQ(onClient->state, GameController::STATE_PREPAREWAVE);
    EXPECT_EQ(firstDifference(before, census(game.client())), "");   // no second wave made here
    game.serverPaused = false;
    ASSERT_TRUE(game.runUntil([&] { return onClient->state >= GameController::STATE_STARTWAVE; }, 5.0));
    game.run(2);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
}

TEST(CrossedMessages, CallsWithArgumentsOutOfRangeAreRefusedNotFatal) {
    struct Case {
        const char* what;
        uint32_t callId;
        bool toController;
        int32_t first;
        bool accepted;
    };
    const Case cases[] = {
        {"bonus 13", 0x8221712e, false, 13, true},
        {"bonus 14", 0x8221712e, false, 14, false},
        {"bonus -1", 0x8221712e, false, -1, false},
        {"messenger 9", 0x500586f2, true, 9, true},
        {"messenger 4", 0x500586f2, true, 4, false},
    };
    for (const Case& c : cases) {
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
        GameClient* ann = game.client();
        THEROLE = ann;
        Packet p(Packet::FLAG_REPLICATION, 256);
        uint8_t command = NetRole::COMMAND_RPC;
        p.doBits(&command, 2);
        RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(c.callId);
        ASSERT_NE(call, nullptr);
        p.doClassID(&call);
        QelBase* target = c.toController ? static_cast<QelBase*>(game.controller(ann)) : game.playerOf(0, ann);
        p.doPointer2(&target);
        int32_t first = c.first, zero = 0;
        float seconds = 1.0f;
        UString text = L"x";
        if (c.toController) {
            p.doVarint(&first);
            p.doVarint(&zero);
            p.doUString(&text, 256);
            p.doFloat16(&seconds);
        } else {
            p.doInt(&first);
            p.doInt(&zero);
        }
        p.rewindToRead();
        ann->processMessage(&p);
        THEROLE = nullptr;
        EXPECT_EQ(ann->droppedPeers, c.accepted ? 0 : 1) << c.what;
    }
}

}  // namespace crossedmessagestest
