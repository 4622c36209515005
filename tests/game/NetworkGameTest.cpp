// Players joining and leaving a network game over real UDP on loopback: the same objects on every
// peer, the reseeded shared generator, chat, extra lives, input edges, the four-player limit, and
// a client's calls that name another player's objects.
#include <algorithm>
#include <cstring>

#include "ControlDatagram.h"
#include "FlowSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "MessageConsole.h"
#include "NetConnection.h"
#include "NetHost.h"
#include "Qel.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace networkgametest {

using namespace gametest;

namespace {

std::vector<NetRole*> everyPeer(const GameHarness& game) {
    std::vector<NetRole*> out{game.server()};
    for (int32_t i = 0; i < game.clientCount(); ++i) out.push_back(game.client(i));
    return out;
}

// Every peer's census equals the server's; the first difference otherwise.
std::string censusDifference(const GameHarness& game) {
    const Census s = census(game.server());
    for (int32_t i = 0; i < game.clientCount(); ++i) {
        const std::string d = firstDifference(s, census(game.client(i)));
        if (!d.empty()) return "client " + std::to_string(i) + ": " + d;
    }
    return "";
}

// Clients that joined at different times take their network frames at different moments, so a
// change the server made in the last frame or two may not have reached all of them yet: the
// census must agree within a few frames, and a difference that lasts is the failure.
std::string censusDifferenceOnceSettled(GameHarness& game) {
    game.runUntil([&] { return censusDifference(game).empty(); }, 0.25);
    return censusDifference(game);
}

bool sameGenerator(NetRole* a, NetRole* b) {
    return std::memcmp(a->netRandom.words, b->netRandom.words, sizeof(a->netRandom.words)) == 0 &&
           a->netRandom.index == b->netRandom.index;
}

template <class Work>
void asServer(GameHarness& game, Work work) {
    THEROLE = game.server();
    work();
    THEROLE = nullptr;
}

}  // namespace

TEST(NetworkGame, SecondAndThirdPlayerJoinOverUdpAndLeave) {
    GameHarness game(1, GameHarness::UDP, NetRole::GAME_LAN);
    ASSERT_TRUE(game.everyoneIn());
    EXPECT_FALSE(game.server()->connection->isEmulated());
    NetRandom before = game.server()->netRandom;

    game.addClient(L"Bob");
    game.addClient(L"Cid");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    game.runFor(0.5);
    EXPECT_EQ(censusDifferenceOnceSettled(game), "");
    MyRootObject* root = game.root(game.server());
    EXPECT_EQ(root->countPlayers(), 3);
    // Numbers are the lowest free ones, each with its own colour.
    for (int32_t i = 0; i < 3; ++i) {
        for (NetRole* peer : everyPeer(game)) {
            PlayerInfo* pi = game.playerOf(i, peer);
            ASSERT_NE(pi, nullptr) << "player " << i;
            EXPECT_EQ(pi->playerID, i);
            ASSERT_NE(pi->ship.get(), nullptr);
        }
    }
    // Each join reseeded the shared generator alike on every peer.
    EXPECT_NE(std::memcmp(before.words, game.server()->netRandom.words, sizeof(before.words)), 0);
    for (NetRole* peer : everyPeer(game)) EXPECT_TRUE(sameGenerator(game.server(), peer));
    // The joins were announced on the clients.
    EXPECT_EQ(game.client(0)->messageHistory.size() >= 3, true);

    const uint32_t bob = game.client(1)->hostUID;
    game.removeClient(1);
    ASSERT_TRUE(game.runUntil([&] { return root->countPlayers() == 2; }));
    game.runFor(0.5);
    EXPECT_EQ(root->findPlayerInfo(bob), nullptr);
    EXPECT_EQ(censusDifferenceOnceSettled(game), "");
    for (NetRole* peer : everyPeer(game)) EXPECT_EQ(game.root(peer)->countPlayers(), 2);
}

TEST(NetworkGame, ChatReachesEveryPeerCleanedAndCut) {
    GameHarness game(3, GameHarness::UDP, NetRole::GAME_LAN);
    ASSERT_TRUE(game.everyoneIn());
    THEROLE = game.client(1);
    game.playerOf(1, game.client(1))->sendChatMessage(L"hello|there\x07");
    THEROLE = nullptr;
    const UString expected = L"Bob: hellothere";
    ASSERT_TRUE(game.runUntil([&] {
        for (int32_t i = 0; i < 3; ++i) {
            auto& h = game.client(i)->messageHistory;
            if (std::find(h.begin(), h.end(), expected) == h.end()) return false;
        }
        return true;
    }));
    EXPECT_EQ(game.playerOf(1, game.server())->ship->lastSaid, L"hellothere");
    for (int32_t i = 0; i < 3; ++i) {
        const MessageConsole* console = game.client(i)->messageConsole;
        EXPECT_FALSE(console->bHidden) << "a network game shows its console";
        ASSERT_FALSE(console->lines.empty());
        EXPECT_EQ(console->lines.back(), expected) << "client " << i;
    }

    // A chat line longer than the call carries is cut to 40 characters, never fatal.
    THEROLE = game.client(0);
    game.playerOf(0, game.client(0))->sendChatMessage(UString(60, L'x'));
    THEROLE = nullptr;
    const UString cut = L"Ann: " + UString(40, L'x');
    ASSERT_TRUE(game.runUntil([&] {
        auto& h = game.client(2)->messageHistory;
        return std::find(h.begin(), h.end(), cut) != h.end();
    }));
}

TEST(NetworkGame, PlayerNamesAreCleanedOnEveryPeer) {
    GameHarness game(0, GameHarness::EMULATED, NetRole::GAME_LAN);
    game.addClient(L"B|o\x1e" L"b\n");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    game.run(5);
    for (NetRole* peer : everyPeer(game)) EXPECT_EQ(game.playerOf(0, peer)->name, L"Bob");
}

TEST(NetworkGame, ExtraLivesAtTheScoreThresholds) {
    struct Case {
        int32_t difficulty;
        int32_t gain;
        int32_t lives;
        int32_t score;
        int32_t nextThreshold;
    };
    const Case cases[] = {
        {0, 999999, 5, 999999, 1000000},
        {0, 1000000, 6, 1050000, 2000000},
        {0, 2000000, 7, 2100000, 3000000},   // two thresholds in one call, each life adds 50,000
        {2, 9999999, 5, 9999999, 10000000},
        {2, 10000000, 6, 10050000, 20000000},
    };
    for (const Case& c : cases) {
        ProfileAccess profile;
        profile.difficulty = c.difficulty;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN, &profile);
        asServer(game, [&] { game.playerOf(0, game.server())->addScore(c.gain); });
        game.runFor(0.25);
        for (NetRole* peer : everyPeer(game)) {
            PlayerInfo* pi = game.playerOf(0, peer);
            EXPECT_EQ(pi->lives, c.lives) << "gain " << c.gain;
            EXPECT_EQ(pi->score, c.score) << "gain " << c.gain;
            EXPECT_EQ(pi->nextExtraLifeScore, c.nextThreshold) << "gain " << c.gain;
        }
    }
}

TEST(NetworkGame, InputEdgesArriveOnTheServerOncePerChange) {
    struct Case {
        GameHarness::Transport transport;
        int32_t gameType;
    };
    const Case cases[] = {{GameHarness::EMULATED, NetRole::GAME_LOCAL}, {GameHarness::UDP, NetRole::GAME_LAN}};
    for (const Case& c : cases) {
        GameHarness game(1, c.transport, c.gameType);
        ASSERT_TRUE(game.everyoneIn());
        PlayerInfo* onServer = game.playerOf(0, game.server());
        int32_t presses = 0, releases = 0, heldFrames = 0, keys = 0;
        auto watch = [&](int32_t frames) {
            for (int32_t i = 0; i < frames; ++i) {
                game.frame();
                presses += onServer->bFirePressed;
                releases += onServer->bFireReleased;
                heldFrames += onServer->bFireHeld;
                keys += onServer->inputKey == 42;
            }
        };
        watch(10);
        HeldInput in;
        in.fire = true;
        in.key = 42;
        game.holdInput(0, in);
        watch(64);   // held for a second
        in.fire = false;
        in.key = 0;
        game.holdInput(0, in);
        watch(64);
        EXPECT_EQ(presses, 1) << "game type " << c.gameType;
        EXPECT_EQ(releases, 1) << "game type " << c.gameType;
        EXPECT_EQ(keys, 1) << "game type " << c.gameType;
        EXPECT_GT(heldFrames, 50) << "game type " << c.gameType;
        EXPECT_FALSE(onServer->bFireHeld);
        EXPECT_GT(onServer->inputsReceived, 10);
    }
}

TEST(NetworkGame, TwoInputsInOneFrameCompareWithTheStateBeforeTheFrame) {
    GameHarness game(1);
    PlayerInfo* pi = game.playerOf(0, game.server());
    THEROLE = game.server();
    theEngine->frameCount += 1;
    pi->server_setInput(Vector(), Vector(), true, false, false, 0, 0);
    pi->server_setInput(Vector(), Vector(), false, false, false, 0, 0);
    EXPECT_FALSE(pi->bFireHeld);
    EXPECT_FALSE(pi->bFirePressed);
    EXPECT_FALSE(pi->bFireReleased);
    theEngine->frameCount += 1;
    pi->server_setInput(Vector(), Vector(), true, false, false, 5, 0);
    EXPECT_TRUE(pi->bFirePressed);
    EXPECT_EQ(pi->inputKey, 5);
    // An overlay closing clears the edges and the key on the next server tick, even with input.
    pi->bInputReset = true;
    pi->tick(0.0, 0.0);
    EXPECT_FALSE(pi->bFirePressed);
    EXPECT_EQ(pi->inputKey, 0);
    THEROLE = nullptr;
}

TEST(NetworkGame, AFifthPlayerIsRefusedWhateverTheLimitAskedFor) {
    GameHarness game(4, GameHarness::EMULATED, NetRole::GAME_LAN, nullptr, /*maxConnections=*/16);
    ASSERT_TRUE(game.everyoneIn());
    EXPECT_EQ(game.server()->maxConnections, 4);
    GameClient* fifth = game.addClient(L"Eve");
    game.runFor(2.0);
    EXPECT_EQ(fifth->countConnections(), 0);
    EXPECT_NE(std::find(fifth->messageHistory.begin(), fifth->messageHistory.end(), UString(NetHost::ERRORSERVERISFULL)),
              fifth->messageHistory.end());
    MyRootObject* root = game.root(game.server());
    EXPECT_EQ(root->countPlayers(), 4);
    bool seen[4] = {};
    for (BasicLink* link = root->playerInfoList->firstChild; link; link = link->next) {
        const int32_t id = static_cast<PlayerInfo*>(link)->playerID;
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 4);
        EXPECT_FALSE(seen[id]) << id;
        seen[id] = true;
    }
}

TEST(NetworkGame, AClientsCallsRunOnlyOnWhatItsPlayerOwns) {
    struct Case {
        const char* what;
        int32_t player;   // whose player Bob's client names
        bool chat;        // a chat line, else input with key 42
        bool runs;
    };
    const Case cases[] = {
        {"Bob steers his own ship", 1, false, true},
        {"Bob steers Ann's ship", 0, false, false},
        {"Bob speaks as Ann", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game(2, GameHarness::EMULATED, NetRole::GAME_LAN);
        ASSERT_TRUE(game.everyoneIn());
        GameClient* bob = game.client(1);
        PlayerInfo* onServer = game.playerOf(c.player, game.server());
        EXPECT_EQ(GameServer::ownerOf(onServer->ship.get()), onServer);
        EXPECT_EQ(GameServer::ownerOf(game.root(game.server())), nullptr);
        THEROLE = bob;
        PlayerInfo* named = game.playerOf(c.player, bob);
        if (c.chat) named->sendChatMessage(L"not me");
        else named->sendInput(Vector(), Vector(123, 45, 0), false, false, false, 42, 0);
        THEROLE = nullptr;
        bool ran = false;
        game.runUntil([&] {
            ran = ran || onServer->inputKey == 42 || onServer->ship->lastSaid == L"not me";
            return ran || bob->quitReason != 0;
        }, 2.0);
        game.runFor(0.5);
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(bob->quitReason, c.runs ? 0 : static_cast<int32_t>(NetRole::QUIT_DISCONNECTED));
        EXPECT_EQ(game.server()->droppedPeers, c.runs ? 0 : 1);
        EXPECT_EQ(game.client(0)->quitReason, 0) << "Ann plays on";
        EXPECT_EQ(game.server()->countConnections(), c.runs ? 2 : 1);
        theEngine->logger->stream->flush();
        const std::string log = qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
        EXPECT_EQ(log.find("it is not the sender's to call") != std::string::npos, !c.runs);
    }
}

// A stranger's refusals never reach a client's messages, however many: they are counted and
// summarised in the log once every ten seconds, with none of their text. That holds for a client
// that asked by broadcast too, once it has joined, whoever else is on the game's port. A refusal
// from the client's own server still shows.
TEST(NetworkGame, AStrangersRefusalsNeverReachAClientsMessages) {
    struct Case {
        const char* name;
        bool broadcast;        // the client asked by broadcast in the local network
        uint32_t strangerIP;   // 0: the server's machine
        bool onGamePort;
    };
    const Case cases[] = {
        {"asked directly; the server's machine, another socket", false, 0, false},
        {"asked by broadcast; another machine on the game's port", true, 0x7F000004u, true},
    };
    auto linesWith = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    ControlDatagram refusal;
    refusal.type = ControlDatagram::REFUSED;
    refusal.reason = L"Stranger's news";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(0, GameHarness::UDP, NetRole::GAME_LAN);
        Packet datagram(Packet::FLAG_REPLICATION, -1);
        refusal.write(datagram);
        const NetAddress serverAt = game.server()->connection->address;
        GameClient* client = game.addClient(L"Ann");
        if (c.broadcast) {
            // Its own requests would be broadcasts, which never leave this machine here: the one
            // that reaches the server is sent for it.
            client->serverAddress = NetAddress(0xFFFFFFFFu, serverAt.getPort());
            client->retryTime = 1.0e9;
            qeltest::askByBroadcast(*client, serverAt);
        }
        ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
        NetConnection stranger(NetAddress(c.strangerIP ? c.strangerIP : serverAt.getIP(),
                                          c.onGamePort ? serverAt.getPort() : 0));
        ASSERT_TRUE(stranger.isOpen());
        const std::string from = wideToUtf8(stranger.address.toString());
        const size_t messagesBefore = client->messageHistory.size();
        const size_t logBefore = flowtest::logOf().size();
        // 2,000 in batches the socket's buffer holds, a frame after each.
        for (int batch = 0; batch < 20; ++batch) {
            for (int i = 0; i < 100; ++i) stranger.sendRaw(&datagram, client->connection->address);
            game.frame();
        }
        game.runFor(0.25);
        EXPECT_EQ(client->messageHistory.size(), messagesBefore);
        EXPECT_EQ(client->countConnections(), 1);
        game.runFor(RefusalLog::kInterval);
        const std::string flooded = flowtest::logOf().substr(logBefore);
        EXPECT_EQ(flooded.find("Stranger"), std::string::npos);
        EXPECT_EQ(linesWith(flooded, "Ignoring a refusal from " + from + ": not the server this client asked."), 1u);
        EXPECT_EQ(linesWith(flooded, "more refusals from " + from.substr(0, from.rfind(':')) + " in the last 10 s."), 1u)
            << flooded.substr(0, 4000);
        EXPECT_EQ(client->messageHistory.size(), messagesBefore);
        for (const UString& line : client->messageConsole->lines) EXPECT_EQ(line.find(L"Stranger"), UString::npos);

        game.server()->sendRefusal(NetHost::ERRORSERVERISFULL, game.server()->nodes.front()->address);
        EXPECT_TRUE(game.runUntil([&] {
            return std::find(client->messageHistory.begin(), client->messageHistory.end(),
                             UString(NetHost::ERRORSERVERISFULL)) != client->messageHistory.end();
        }, 1.0));
    }
}

}  // namespace networkgametest
