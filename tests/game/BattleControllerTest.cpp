// The controller's scene and calls as both peers see them: the same ids for every part of the
// scene, the wingman switch by game type, the wave index clamped, messages for known messengers
// only (fatal when the server's own code asks for another, skipped when a peer's bytes carry one).
#include "ContextBackground.h"
#include "ContextBlender.h"
#include "ContextHud.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameHarness.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battlecontrollertest {

using namespace gametest;

namespace {

// The ids of the scene's parts in the order the controller makes them.
std::vector<int32_t> sceneIds(GameController* gc) {
    std::vector<int32_t> ids = {gc->background->objectUID, gc->playfield->objectUID, gc->hud->objectUID,
                                gc->spawnQueue->objectUID};
    for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
        ids.push_back(gc->layer(static_cast<GameController::Layer>(i))->objectUID);
    return ids;
}

// Writes a message call into the server's outgoing data as a peer's bytes would carry it,
// whatever the messenger.
void writeRawMessage(GameServer* server, GameController* target, int32_t messenger, const UString& text) {
    Packet& out = server->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* c = RuntimeClassManager::getInstance()->findClass(0x500586f2u);
    ASSERT_NE(c, nullptr);
    out.doClassID(&c);
    QelBase* t = target;
    out.doPointer2(&t);
    out.doVarint(&messenger);
    int32_t textId = 0;
    out.doVarint(&textId);
    UString copy = text;
    out.doUString(&copy, 256);
    float seconds = 2.0f;
    out.doFloat16(&seconds);
}

}  // namespace

TEST(BattleController, SceneHasTheSameIdsOnBothPeersInCreationOrder) {
    GameHarness game(1);
    GameController* s = game.controller(game.server());
    GameController* c = game.controller(game.client());
    ASSERT_TRUE(s && c);
    const std::vector<int32_t> ids = sceneIds(s);
    EXPECT_EQ(ids, sceneIds(c));
    // Made one after the other, so their ids follow one another.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1) << "part " << i;
    EXPECT_EQ(s->objectUID, c->objectUID);
    for (GameController* gc : {s, c}) {
        EXPECT_EQ(gc->spawnQueue->owner, nullptr);
        EXPECT_EQ(gc->spawnQueue->firstChild, nullptr);
    }
}

TEST(BattleController, WingmanOnlyInALocalGameWithTheSettingOn) {
    struct Case {
        int32_t gameType;
        bool setting;
        bool allowed;
    };
    const Case cases[] = {
        {NetRole::GAME_LOCAL, true, true},
        {NetRole::GAME_LOCAL, false, false},
        {NetRole::GAME_LAN, true, false},
        {NetRole::GAME_INTERNET, true, false},
    };
    for (const Case& k : cases) {
        ProfileAccess profile;
        profile.bWingman = k.setting;
        profile.switches[3] = true;
        GameHarness game(1, GameHarness::EMULATED, k.gameType, &profile);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            GameController* gc = game.controller(peer);
            ASSERT_NE(gc, nullptr);
            EXPECT_EQ(gc->bWingmanAllowed, k.allowed) << "game type " << k.gameType << " setting " << k.setting;
            for (int32_t i = 0; i < GameController::NUMSWITCHES; ++i)
                EXPECT_EQ(gc->unlockSwitches[i], i == 3) << "switch " << i;
        }
    }
}

TEST(BattleController, SetWaveClampsTheIndexOnEveryPeer) {
    struct Case {
        int32_t index;
        int32_t wave, planet, waveInPlanet;
    };
    const Case cases[] = {
        {-5, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 0, 9}, {10, 10, 1, 0}, {119, 119, 11, 9}, {120, 120, 12, 0}, {200, 120, 12, 0},
    };
    GameHarness game(1);
    for (const Case& k : cases) {
        THEROLE = game.server();
        game.controller(game.server())->sendSetWave(k.index);
        THEROLE = nullptr;
        game.run(2);
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            GameController* gc = game.controller(peer);
            EXPECT_EQ(gc->wave, k.wave) << "index " << k.index;
            EXPECT_EQ(gc->planet, k.planet) << "index " << k.index;
            EXPECT_EQ(gc->waveInPlanet, k.waveInPlanet) << "index " << k.index;
        }
    }
}

TEST(BattleControllerDeathTest, AnUnknownMessengerFromTheServersOwnCodeIsFatal) {
    GameHarness game(1);
    THEROLE = game.server();
    GameController* gc = game.controller(game.server());
    EXPECT_QEL_FATAL(gc->sendMessage(4, 0, L"hello", 1.0), "Unknown messenger.");
    EXPECT_QEL_FATAL(gc->sendPlayerMessage(0, 0, 0, L"hello", 1.0), "Unknown messenger.");
    THEROLE = nullptr;
}

TEST(BattleController, AnUnknownMessengerInAPeersBytesIsRefusedNotFatal) {
    GameHarness game(1);
    GameController* s = game.controller(game.server());
    GameController* c = game.controller(game.client());
    THEROLE = game.server();
    writeRawMessage(game.server(), s, 5, L"bad");
    THEROLE = nullptr;
    // The client refuses the server's bad data as it refuses any (it leaves that server); the
    // process goes on and nothing of the message is shown.
    game.run(4);
    EXPECT_EQ(game.client()->droppedPeers, 1);
    EXPECT_EQ(c->hud->messages[5], L"");
    // The handler itself, reached by other code on a client, skips it too.
    THEROLE = game.client();
    c->local_setMessage(7, 0, L"stray", 1.0f);
    THEROLE = nullptr;
    EXPECT_EQ(c->hud->messages[7], L"");
}

TEST(BattleController, MessagesReachTheClientsAndPlayerMessagesOnlyTheirPlayer) {
    GameHarness game(2);
    ASSERT_TRUE(game.everyoneIn());
    GameController* s = game.controller(game.server());
    PlayerInfo* second = game.playerOf(1, game.server());
    ASSERT_NE(second, nullptr);
    THEROLE = game.server();
    s->sendMessage(1, 0, L"to all", 2.0);
    s->sendPlayerMessage(second->hostUID, 3, 0, L"to the second", 2.0);
    s->sendPlayerMessage(0xabcdef01u, 9, 0, L"to nobody", 2.0);
    THEROLE = nullptr;
    game.run(4);
    for (int32_t i = 0; i < 2; ++i) {
        GameController* c = game.controller(game.client(i));
        EXPECT_EQ(c->hud->messages[1], L"to all") << "client " << i;
        EXPECT_EQ(c->hud->messages[3], i == 1 ? L"to the second" : L"") << "client " << i;
        EXPECT_EQ(c->hud->messages[9], L"") << "client " << i;
    }
    // Messages are for the clients: the server's HUD shows none.
    EXPECT_EQ(s->hud->messages[1], L"");
}

}  // namespace battlecontrollertest
