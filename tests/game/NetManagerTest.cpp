// The network game manager on a live screen stack: the states and countdowns of each game type,
// the master-server talk with a stand-in master server on loopback, a port that cannot be bound,
// the master-server address from the settings, the four-player limit, the network log that goes
// with a game that ends, refusals on both consoles, and where the client's console stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContextHighScores.h"
#include "ContextNetManager.h"
#include "GameClient.h"
#include "GameServer.h"
#include "MessageConsole.h"
#include "MenuItemButton.h"
#include "NetLogPath.h"
#include "QelInput.h"
#include "PoultrySupport.h"
#include "ScreensTestSupport.h"
#include "TestSupport.h"
#include "TextIds.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace netmanagertest {

using screenstest::FakeMasterServer;

namespace {

// Each test pushes one manager through start and then drives it with step, stepFor and stepUntil,
// reading its state, its console and its buttons.
class NetManagerTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    // Builds a manager for the game type, pushes it on the screen stack and runs one step, so by
    // return the manager has already taken its first state. Tests that read the state straight
    // after start, such as STATE_REGISTERING or STATE_STOPPED, see the outcome of that single
    // step. Each call overwrites manager with the new one.
    ContextNetManager* start(int32_t gametype, bool friends = false, bool doNotMatch = false) {
        manager = new ContextNetManager(gametype, friends, doNotMatch);
        stack->push(manager);
        step();
        return manager;
    }
    // True when any line of the manager's console contains text, so a formatted message matches as
    // a whole line or as a part of one; false when the console has no lines.
    bool consoleHas(const UString& text) const {
        for (const UString& line : manager->console->lines)
            if (line.find(text) != UString::npos) return true;
        return false;
    }
    // Looks the text up in the engine's current language, so expectations follow whatever language
    // is set at the time.
    UString text(int32_t id) const { return theEngine->language->getText(id); }
    // A button counts as shown only when it exists and is neither hidden nor disabled; a null
    // button gives false.
    bool shown(MenuItemButton* b) const { return b && !b->bHidden && !b->bDisabled; }
    // Tests call this before start, so the very first heartbeat already goes to the fake master
    // server.
    void useMasterServer(const FakeMasterServer& m) { app.configuration.masterServer = m.address(); }
    // A registration reply with the given heartbeat interval; the registration test checks that
    // the manager adopts 30 s from it as heartbeatInterval.
    MasterServerMessage::Reply registered(double interval) {
        MasterServerMessage::Reply r;
        r.type = MasterServerMessage::TYPE_REGISTERED;
        r.interval = interval;
        return r;
    }
    // The manager of the latest start; null until the first.
    ContextNetManager* manager = nullptr;
};

}  // namespace

TEST_F(NetManagerTest, ASoloGameConnectsItsOwnClientAndEndsWithTheGame) {
    // Game type 0: one server limited to a single connection and one client, both in this process.
    start(0);
    ASSERT_NE(manager->server, nullptr);
    ASSERT_NE(manager->client, nullptr);
    EXPECT_EQ(manager->secondClient, nullptr);
    EXPECT_EQ(manager->server->maxConnections, 1);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    // The manager records each state it enters; a solo game visits only these two, none of the
    // states an internet game starts from.
    EXPECT_EQ(manager->visitedStates, (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(manager->bCloseOnEscape, 0) << "Escape belongs to the game while it runs";
    EXPECT_FALSE(manager->client->recordingPath.empty()) << "the solo client records its game";

    // Game over: the stopped state shows the quit text, pushes the high scores and closes.
    manager->client->quitReason = NetRole::QUIT_GAMEOVER;
    // A single step is enough for the manager to see the quit reason, stop, reset its peers and
    // mark itself done; the high-score screen is on top only after a further step.
    step();
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    EXPECT_TRUE(consoleHas(text(TXT_QUITGAMEOVER)));
    EXPECT_EQ(manager->bDone, 1);
    EXPECT_EQ(manager->client, nullptr) << "the stopped state resets";
    EXPECT_EQ(manager->server, nullptr);
    step();
    // dynamic_cast gives null unless the top of the stack really is a high-score screen.
    EXPECT_NE(dynamic_cast<ContextHighScores*>(stack->getTop()), nullptr);
}

TEST_F(NetManagerTest, TwoOnOneComputerHaveTwoClientsTheSecondWithoutOutput) {
    // Game type 1: two clients in this process share one server that accepts two connections.
    start(1);
    ASSERT_NE(manager->secondClient, nullptr);
    EXPECT_EQ(manager->server->maxConnections, 2);
    EXPECT_TRUE(manager->secondClient->bNoOutput);
    EXPECT_FALSE(manager->client->bNoOutput);
    EXPECT_TRUE(manager->secondClient->recordingPath.empty()) << "only the first player's traffic is recorded";
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    // Waits for both connections as well, so the quit below happens with both clients joined.
    ASSERT_TRUE(stepUntil([&] { return manager->server->countConnections() == 2; }, 5.0));
    // The user quits: the manager of a local game closes itself, without the high scores.
    manager->client->quitReason = NetRole::QUIT_USERQUIT;
    // A user quit ends the local game in one step, and the quit text reaches the console.
    step();
    EXPECT_EQ(manager->bDone, 1);
    EXPECT_TRUE(consoleHas(text(TXT_QUITUSERQUIT)));
}

TEST_F(NetManagerTest, NeverMoreThanFourPlayersWhateverTheSettingsSay) {
    FakeMasterServer master;
    useMasterServer(master);
    // Settings below, at and above four: the server's limit is min(setting, 4), so 2 stays 2 while
    // 9 and 1000 both become 4.
    for (int32_t setting : {2, 4, 9, 1000}) {
        app.configuration.maxPlayers = setting;
        start(3, false, true);   // registers, then hosts at once
        // The heartbeat is read before the reply is sent, so the reply answers a registration that
        // has already gone out.
        master.heartbeats();
        master.reply(registered(30.0), master.lastSource);
        ASSERT_TRUE(stepUntil([&] { return manager->server != nullptr; }, 2.0)) << setting;
        EXPECT_EQ(manager->server->maxConnections, std::min(setting, 4)) << setting;
        // Marking the manager done and stepping once ends it before the next setting starts a
        // fresh one.
        manager->bDone = 1;
        step();
    }
}

TEST_F(NetManagerTest, RegistrationHeartbeatCarriesTheSettingsAndLeadsToTheMatchWait) {
    FakeMasterServer master;
    useMasterServer(master);
    // Settings that the first heartbeat must carry: the search range, the player limit and a
    // keyword stored through storeText32.
    app.configuration.searchRange = 1;
    app.configuration.maxPlayers = 3;
    UString keyword = L"eggs";
    GameConfiguration::storeText32(app.configuration.gameKeyword, keyword);
    start(3, true, false);
    // start has already run one step, in which the manager sent its first heartbeat and entered
    // STATE_REGISTERING.
    EXPECT_EQ(manager->state, ContextNetManager::STATE_REGISTERING);
    EXPECT_TRUE(consoleHas(text(TXT_NETMANAGERREGISTERING)));
    const auto beats = master.heartbeats();
    ASSERT_EQ(beats.size(), 1u);
    EXPECT_EQ(beats[0].heartbeatKey, manager->heartbeatKey);
    // The first heartbeat asks for a reply, is not in-game and carries the friends flag given to
    // start.
    EXPECT_TRUE(beats[0].bReplyRequested);
    EXPECT_FALSE(beats[0].bInGame);
    EXPECT_TRUE(beats[0].bFriendsGame);
    EXPECT_EQ(beats[0].searchRange, 1);
    EXPECT_EQ(beats[0].maxPlayers, 3);
    EXPECT_EQ(beats[0].keyword, L"eggs");
    EXPECT_EQ(beats[0].productId, L"KR7Vindledemo");
    EXPECT_NEAR(beats[0].version, 4.22, 1e-6);

    // Malformed replies and replies from elsewhere are dropped; the registration goes on.
    master.sendBytes({0x07}, master.lastSource);
    master.sendBytes({0x02, 0x00}, master.lastSource);
    FakeMasterServer stranger(0x7F000006u);
    stranger.reply(registered(30.0), master.lastSource);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(manager->state, ContextNetManager::STATE_REGISTERING);
    EXPECT_EQ(manager->malformedReplies, 2);

    // The reply from the configured master server moves the manager on to waiting for a match,
    // adopting its interval and setting a 10 s countdown.
    master.reply(registered(30.0), master.lastSource);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_WAITFORMATCH; }, 1.0));
    EXPECT_TRUE(consoleHas(text(TXT_NETMANAGERREGISTRATIONOK)));
    EXPECT_DOUBLE_EQ(manager->heartbeatInterval, 30.0);
    EXPECT_DOUBLE_EQ(manager->countdownTotal, 10.0);

    // After 10 s without a match: the no-games notice and STARTANYWAY; heartbeats go on at the
    // master server's interval, without a reply requested.
    master.heartbeats();
    // 10.1 s crosses the 10 s countdown: the state stays WAITFORMATCH, but the notice and
    // STARTANYWAY appear.
    stepFor(10.1);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_WAITFORMATCH);
    EXPECT_TRUE(consoleHas(text(TXT_NETMANAGERNOGAMES1)));
    EXPECT_TRUE(shown(manager->startAnywayButton));
    // Another 20 s brings the wait past the 30 s interval, so at least one heartbeat has gone out
    // since the drain at its start.
    stepFor(20.0);
    const auto later = master.heartbeats();
    ASSERT_FALSE(later.empty()) << "a heartbeat once the interval is over";
    EXPECT_FALSE(later[0].bReplyRequested);
}

TEST_F(NetManagerTest, AnErrorFromTheMasterServerStopsWithItsText) {
    FakeMasterServer master;
    useMasterServer(master);
    // Default flags: not a friends game, and matching allowed.
    start(3);
    master.heartbeats();
    MasterServerMessage::Reply error;
    error.type = MasterServerMessage::TYPE_ERROR;
    error.errorText = L"server full";
    master.reply(error, master.lastSource);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_STOPPED; }, 1.0));
    // The server's text is formatted into the received-error message, so the console holds the
    // full line.
    EXPECT_TRUE(consoleHas(formatString(text(TXT_NETMANAGERRECEIVEDERROR), L"server full")));
    EXPECT_TRUE(shown(manager->tryAgainButton));
    EXPECT_EQ(manager->bDone, 0) << "an internet game's manager stays for TRYAGAIN";
    const uint32_t oldKey = manager->heartbeatKey;
    // TRYAGAIN begins anew with a new key.
    manager->begin();
    EXPECT_EQ(manager->state, ContextNetManager::STATE_REGISTERING);
    EXPECT_NE(manager->heartbeatKey, oldKey);
}

TEST_F(NetManagerTest, ThreeUnansweredRegistrationsAskForTheWizard) {
    FakeMasterServer master;
    useMasterServer(master);
    start(3);
    // No reply ever comes. 9.2 s lets the first heartbeat and two repeats go unanswered, each
    // attempt logged by its number, before the manager stops and asks for the wizard.
    stepFor(9.2);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    for (int32_t attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(consoleHas(formatString(text(TXT_NETMANAGERATTEMPTNORESPONSE), attempt))) << attempt;
    EXPECT_TRUE(consoleHas(text(TXT_NETMANAGERRUNWIZARD)));
    EXPECT_EQ(master.heartbeats().size(), 3u) << "the first heartbeat and two repeats";
}

TEST_F(NetManagerTest, AMatchMakesThisComputerHostOrJoin) {
    struct Case { const char* what; bool host; std::vector<int32_t> states; };
    // Both answers to a match: as host the manager's third state is 3 and it makes a server, while
    // as joiner its third state is 4 and it waits for the remote host.
    const Case cases[] = {
        {"host", true, {1, 2, 3}},
        {"join", false, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        FakeMasterServer master;
        // A second fake at another address plays the matched peer, so the probes sent to it can be
        // read back.
        FakeMasterServer peer(0x7F000007u);
        useMasterServer(master);
        start(3);
        master.heartbeats();
        master.reply(registered(30.0), master.lastSource);
        ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_WAITFORMATCH; }, 1.0)) << c.what;
        MasterServerMessage::Reply match;
        match.type = MasterServerMessage::TYPE_MATCH;
        match.bHost = c.host;
        match.peer = peer.address();
        master.reply(match, master.lastSource);
        // Three states: the two passed before the match and the one the match chose.
        ASSERT_TRUE(stepUntil([&] { return manager->visitedStates.size() >= 3; }, 1.0)) << c.what;
        EXPECT_EQ(manager->visitedStates, c.states) << c.what;
        EXPECT_EQ(manager->amHost, c.host) << c.what;
        EXPECT_EQ(manager->matchAddress, peer.address()) << c.what;
        EXPECT_TRUE(consoleHas(formatString(text(TXT_NETMANAGERMATCHEDWITH), peer.address().toString().c_str()))) << c.what;
        stepFor(0.1);
        // The first datagram the peer receives is the four-byte probe, for a host and a joiner
        // alike.
        const auto probes = peer.receiveAll();
        ASSERT_FALSE(probes.empty()) << c.what << ": the peer gets a probe";
        EXPECT_EQ(probes[0], (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE})) << c.what;
        // By now only the host has created a server.
        EXPECT_EQ(manager->server != nullptr, c.host) << c.what;
        if (!c.host) {
            // The remote host gets 3 s, then the client goes towards it; nobody answers within 5 s.
            stepFor(3.1);
            EXPECT_EQ(manager->state, ContextNetManager::STATE_WAITLOCALCONNECT) << c.what;
            // 5.1 s more without any answer from the host stops the attempt.
            stepFor(5.1);
            EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED) << c.what;
        } else {
            // Nobody comes within 5 s.
            stepFor(5.1);
            EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED) << c.what;
        }
        // Ends this manager before the next case makes a new one.
        manager->bDone = 1;
        step();
    }
}

TEST_F(NetManagerTest, HostingWithoutMatchRunsTheGameHere) {
    poultrytest::ArchiveResources art;   // the game it starts draws its ships with the game's art
    FakeMasterServer master;
    useMasterServer(master);
    // With doNotMatch, the manager hosts at once after registering, passing through state 5 on its
    // way to the game.
    start(3, false, true);
    master.heartbeats();
    master.reply(registered(30.0), master.lastSource);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    EXPECT_EQ(manager->visitedStates, (std::vector<int32_t>{1, 5, 6, 7}));
    EXPECT_TRUE(manager->amHost);
    // Every join brings the next in-game heartbeat to a second later.
    ASSERT_TRUE(stepUntil([&] { return manager->server->countConnections() == 1; }, 2.0));
    master.heartbeats();
    // 1.5 s covers the second by which the join brought the next in-game heartbeat forward, far
    // short of the 30 s interval.
    stepFor(1.5);
    const auto beats = master.heartbeats();
    ASSERT_FALSE(beats.empty());
    EXPECT_TRUE(beats.back().bInGame);
    EXPECT_FALSE(beats.back().bReplyRequested);
    // The in-game heartbeat reports the one player now connected.
    EXPECT_EQ(beats.back().players, 1);

    // In-game messages of the master server: a new player is probed; a duplicate only logged; a
    // malformed one ignored.
    FakeMasterServer newcomer(0x7F000008u);
    // When the game's connection is bound to address 0, the fake sends to 0x7F000001 on the same
    // port; otherwise it sends to the bound address itself.
    const NetAddress game = manager->connection->address.getIP() == 0
                                ? NetAddress(0x7F000001u, manager->connection->address.getPort())
                                : manager->connection->address;
    MasterServerMessage::Reply joining;
    joining.type = MasterServerMessage::TYPE_MATCH;
    joining.bHost = true;
    joining.peer = newcomer.address();
    master.reply(joining, game, true);
    master.sendBytes({0x03, 0x00}, game);
    master.sendBytes({0x02, 0x00, 0x00, 0xF0, 0x41}, game);
    // Taken after the messages are queued but before any step, so the difference counts only what
    // the next 0.2 s processes: exactly one malformed message.
    const int32_t malformedBefore = manager->malformedReplies;
    stepFor(0.2);
    EXPECT_EQ(newcomer.receiveAll().size(), 1u) << "the newcomer is probed once";
    EXPECT_EQ(manager->malformedReplies, malformedBefore + 1);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_PLAYING) << "nothing from the master server stops the game";
}

TEST_F(NetManagerTest, APortThatCannotBeBoundIsReportedAndOffersTryAgain) {
    FakeMasterServer master;
    useMasterServer(master);
    // Binding to address 0 and port 0 lets the system choose the port; the server port is then set
    // to that same port, so the manager's own bind fails.
    NetConnection occupant(NetAddress(0, 0));   // takes a port on every address
    ASSERT_TRUE(occupant.isOpen());
    app.configuration.serverPort = occupant.address.getPort();
    start(3);
    // The failed bind stops the manager in its first step: no connection, the port number on the
    // console and TRYAGAIN shown.
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    EXPECT_TRUE(consoleHas(formatString(L"%d", occupant.address.getPort())));
    EXPECT_TRUE(shown(manager->tryAgainButton));
    EXPECT_EQ(manager->connection, nullptr);
    EXPECT_EQ(manager->bDone, 0);
    // The port comes free: TRYAGAIN gets through.
    app.configuration.serverPort = 0;
    manager->begin();
    EXPECT_EQ(manager->state, ContextNetManager::STATE_REGISTERING);
}

TEST_F(NetManagerTest, TheMasterServerAddressFromTheSettingsIsChecked) {
    struct Case { const char* what; uint32_t ip; uint16_t port; bool usable; };
    // Among these cases, an address is accepted only when both address and port are nonzero and
    // the address is neither broadcast nor multicast.
    const Case cases[] = {
        {"a reachable address", 0x0A000001u, 23017, true},
        {"nothing set", 0, 0, false},
        {"no port", 0x0A000001u, 0, false},
        {"no address", 0, 23017, false},
        {"broadcast", 0xFFFFFFFFu, 23017, false},
        {"multicast", 0xE0000001u, 23017, false},
    };
    for (const Case& c : cases) {
        app.configuration.masterServer = NetAddress(c.ip, c.port);
        EXPECT_EQ(ContextNetManager::isUsableMasterServer(app.configuration.masterServer), c.usable) << c.what;
        // getMasterServerAddress gives the configured address when it is usable, and an empty
        // NetAddress otherwise.
        EXPECT_EQ(ContextNetManager::getMasterServerAddress(), c.usable ? app.configuration.masterServer : NetAddress())
            << c.what;
    }
    // An internet game without a usable master server stops before it sends anything.
    app.configuration.masterServer = NetAddress(0xFFFFFFFFu, 23017);
    // With the broadcast address configured, the first step stops the manager and no connection is
    // opened.
    start(3);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    EXPECT_EQ(manager->connection, nullptr);
}

TEST_F(NetManagerTest, ButtonsDoNothingWhileTheLocalClientIsConnected) {
    start(0);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    // Both clicks land while the local client is connected; after a step the manager is still
    // playing and not done.
    manager->cancelButton->bClicked = 1;
    manager->tryAgainButton->bClicked = 1;
    step();
    EXPECT_EQ(manager->bDone, 0);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_PLAYING);
}

TEST_F(NetManagerTest, TheNetworkLogGoesWithAGameThatEndsAndOnlyACrashLeavesOneToPlayBack) {
    // The log path below is taken while this temporary home is in place.
    qeltest::TempHome home;
    // The path as UTF-8, for the file helpers.
    const std::string log = wideToUtf8(getNetLogFilePath());
    useGameArt();   // the game runs a while: its effects draw with the game's art
    start(0);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    stepFor(1.0);
    ASSERT_TRUE(qeltest::pathExists(log)) << "the traffic is recorded while the game runs";
    // What a crash at this moment would leave behind: every record is on disk as it is written.
    const std::string leftByACrash = qeltest::readFileBytes(log);
    ASSERT_FALSE(leftByACrash.empty());
    // Quitting removes the log in that same step, together with the client.
    manager->client->quitReason = NetRole::QUIT_USERQUIT;
    step();
    EXPECT_EQ(manager->client, nullptr);
    EXPECT_FALSE(qeltest::pathExists(log)) << "a game that ended leaves no traffic for the next error report";
    step();

    // Restores what the crash left, as the traffic the playback reads.
    qeltest::writeFileBytes(log, leftByACrash);
    start(NetHost::GAME_PLAYBACK);
    // Playback runs through the recorded traffic; it gets up to 30 s to stop with the finished
    // text.
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_STOPPED; }, 30.0));
    EXPECT_TRUE(consoleHas(text(TXT_QUITPLAYBACKFINISHED)));
    EXPECT_EQ(manager->client, nullptr);
    EXPECT_EQ(qeltest::readFileBytes(log), leftByACrash) << "the playback keeps what the crash left";
}

// A refusal reaches two consoles: the client's own shows the reason unchanged, and the manager's
// shows it behind a prefix naming the side that failed.
TEST_F(NetManagerTest, ARefusalShowsOnTheClientsConsoleAndAsAFailureOnTheManagers) {
    start(0);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    const UString reason = L"The server is full.";
    manager->client->onConnectRefused(reason);
    EXPECT_EQ(manager->client->messageConsole->lines.back(), reason);
    EXPECT_TRUE(consoleHas(L"CLIENT failure: " + reason));
    // The server side gets the same treatment under its own prefix.
    manager->server->onConnectRefused(reason);
    EXPECT_TRUE(consoleHas(L"SERVER failure: " + reason));
}

TEST_F(NetManagerTest, TheClientsConsoleStandsWhereLinesEndAndShowsInNetworkGamesOnly) {
    // Screen size; the expected positions come from its halves, with integer division done before
    // the cast.
    const int32_t w = QelInput::getScreenWidth(), h = QelInput::getScreenHeight();
    struct Case {
        int32_t gameType, language;
        uint8_t hidden;
        float x;
        int32_t flags;
    };
    const int32_t english = 0, hebrew = 6;
    // Local and two-player games keep the console hidden, while LAN, internet and playback games
    // show it. For a screen 640 wide, x is 320 in English and -320 under hebrew, with flags 0x22
    // in place of 0x28, and y is always -(h/2).
    const Case cases[] = {
        {NetRole::GAME_LOCAL, english, 1, static_cast<float>(w / 2), 0x28},
        {NetRole::GAME_TWOPLAYERS, english, 1, static_cast<float>(w / 2), 0x28},
        {NetRole::GAME_LAN, english, 0, static_cast<float>(w / 2), 0x28},
        {NetRole::GAME_INTERNET, hebrew, 0, static_cast<float>(-(w / 2)), 0x22},
        {NetHost::GAME_PLAYBACK, english, 0, static_cast<float>(w / 2), 0x28},
    };
    for (const Case& c : cases) {
        // The language is set before the client is built, because the console's place and flags
        // are checked right after construction, with no step in between.
        theEngine->language->setLanguage(c.language);
        GameClient client(ContextNetManager::kProductId, L"Ann", c.gameType, nullptr, ContextNetManager::kVersion);
        const MessageConsole* console = client.messageConsole;
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(console->bHidden, c.hidden) << "game type " << c.gameType;
        EXPECT_FLOAT_EQ(console->position.x, c.x) << "game type " << c.gameType;
        EXPECT_FLOAT_EQ(console->position.y, static_cast<float>(-(h / 2))) << "game type " << c.gameType;
        EXPECT_EQ(console->textFlags, c.flags) << "game type " << c.gameType;
        EXPECT_EQ(console->font, app.fontSmall);
        EXPECT_TRUE(console->bGrowUpward && console->bDimOlder);
        EXPECT_DOUBLE_EQ(console->fadeTime, 4.0);
        // Joins, leaves and chat lines: the latest four.
        for (int32_t i = 1; i <= 5; ++i) client.addMessage(formatString(L"line %d", i), false);
        ASSERT_EQ(console->lines.size(), 4u);
        EXPECT_EQ(console->lines.front(), L"line 2");
        EXPECT_EQ(console->lines.back(), L"line 5");
    }
    // Restores English so that later tests in the batch read their texts in it.
    theEngine->language->setLanguage(english);
}

}  // namespace netmanagertest
