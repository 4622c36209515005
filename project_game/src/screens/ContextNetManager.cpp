// ContextNetManager: the states of a game's set-up, the master-server talk, and the running game.
#include "ContextNetManager.h"

#include <algorithm>
#include <cwchar>

#include "ContextHighScores.h"
#include "ContextManager.h"
#include "ContextStarfieldLayer.h"
#include "ErrorManager.h"
#include "GameClient.h"
#include "GameServer.h"
#include "GameText.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "Logger.h"
#include "MasterServerMessage.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "NetConnection.h"
#include "NetLogPath.h"
#include "ProgressBar.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "SoundStream.h"
#include "Texture.h"
#include "WorldMap.h"

namespace {

// Runs a network game from set-up to play as a state machine. begin resets everything and picks a
// start by game type: local and two-player games create a server and clients over the loopback
// address; LAN opens a connection and goes straight to creating a local client aimed at the
// broadcast address; internet games open the configured port and register with the master server
// through heartbeats; playback replays the recorded log. Every state change runs onStateChange,
// which sets the countdown, messages and visible buttons for the new state. tickContents ticks the
// server and clients, counts the countdown down into onTimeout, and polls the current state. reset
// destroys the roles, world map and connection and makes a new heartbeat key.
GameConfiguration* settings() { return theApplication ? &theApplication->configuration : nullptr; }

// Returns false rather than failing when the engine or its resource manager is absent.
bool hasResource(const wchar_t* name) {
    return theEngine && theEngine->resourceManager && theEngine->resourceManager->find(name, false) != nullptr;
}

// A role's destruction says goodbye to its peers; it runs as the current role.
template <class Role>
void deleteRole(Role*& role) {
    if (!role) return;
    THEROLE = role;
    delete role;
    // Nulling the pointer afterwards makes a second reset on the same role do nothing.
    role = nullptr;
    THEROLE = nullptr;
}

// Any count is brought into 1..MAXPLAYERS: 0 or a negative number becomes 1.
int32_t clampPlayers(int32_t n) { return std::max(1, std::min(n, GameServer::MAXPLAYERS)); }

}  // namespace

ContextNetManager::ContextNetManager(int32_t gametype_, bool bFriendsGame_, bool bDoNotMatch_)
    : gametype(gametype_), bFriendsGame(bFriendsGame_), bDoNotMatch(bDoNotMatch_) {
    QEL_LOG(L"Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d", gametype, bFriendsGame ? 1 : 0,
            bDoNotMatch ? 1 : 0);
    bDeleteOnClose = 1;
    if (theApplication) backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);

    console = new MessageConsole();
    if (theApplication) console->setFont(theApplication->fontSmall);
    console->position = Vector(0.0f, static_cast<float>(edgeY - 20), 0.0f);
    // The console is never narrower than 100: with edgeX 40, 2 * 40 - 100 = -20 is raised to 100.
    console->width = std::max(100, 2 * edgeX - 100);
    addTail(console);

    // The progress bar exists only if its texture is loaded; every later use checks it for null.
    if (hasResource(L"percentageBar")) {
        progressBar = new ProgressBar(static_cast<Texture*>(theEngine->resourceManager->find(L"percentageBar", true)), 0,
                                      1, false);
        progressBar->position = Vector(0.0f, static_cast<float>(60 - edgeY), 0.0f);
        progressBar->updateVisuals();
        progressBar->bHidden = 1;
        addTail(progressBar);
    }

    // The buttons exist only when their texture is loaded, and all later uses either null-check
    // them or go through showButton, which does.
    if (hasResource(L"gui-game-button")) {
        cancelButton = new MenuItemButton(GameText::get(TXT_CANCEL), L"", static_cast<float>(80 - edgeX),
                                          static_cast<float>(-edgeY), 0.0f);
        cancelButton->setWidth(160);
        addItem(cancelButton, true);
        tryAgainButton = new MenuItemButton(GameText::get(TXT_TRYAGAIN), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
        addItem(tryAgainButton, false);
        startAnywayButton =
            new MenuItemButton(GameText::get(TXT_STARTANYWAY), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
        addItem(startAnywayButton, false);
        // Try again and start anyway share the bottom centre; they start hidden, and onStateChange
        // or onTimeout shows at most the one that applies.
        showButton(tryAgainButton, false);
        showButton(startAnywayButton, false);
    }

    if (theApplication) theApplication->newHighScoreIndex = -1;
    // The set-up starts at once, from the constructor.
    begin();
}

// Destruction goes through reset, so roles and the connection are freed, and an internet game
// unregisters from the master server first.
ContextNetManager::~ContextNetManager() { reset(); }

UString ContextNetManager::playerName() const {
    if (!theApplication) return L"Player";
    ProfileManager& profiles = theApplication->profileManager;
    const UString name = ProfileManager::loadText(profiles.getCurrentProfile().name);
    // A profile with an empty name plays as "Player".
    return name.empty() ? UString(L"Player") : name;
}

void ContextNetManager::addMessage(const UString& text) { console->addMessage(text); }

bool ContextNetManager::isUsableMasterServer(const NetAddress& a) {
    const uint32_t ip = a.getIP();
    if (a.family != NetAddress::kFamilyInet || a.getPort() == 0) return false;
    if (ip == 0 || ip == 0xFFFFFFFFu) return false;          // nowhere, or everyone
    if ((ip >> 28) == 0xE) return false;                     // multicast
    return true;
}

NetAddress ContextNetManager::getMasterServerAddress() {
    GameConfiguration* c = settings();
    if (!c) return NetAddress();
    const NetAddress a = c->masterServer;
    if (isUsableMasterServer(a)) return a;
    // An unusable address is logged only if something was set; a wholly zero address is dropped
    // silently.
    if (a.getIP() != 0 || a.getPort() != 0)
        QEL_LOG(L"The master server address %s in the settings cannot be used.", a.toString().c_str());
    return NetAddress();
}

bool ContextNetManager::isFromMasterServer(const Packet* datagram) const {
    // A datagram counts only if its sender address equals masterServer and that address is usable.
    return datagram && isUsableMasterServer(masterServer) && datagram->address == masterServer;
}

void ContextNetManager::showButton(MenuItemButton* button, bool shown) {
    if (!button) return;
    // Hiding and disabling go together, so a hidden button cannot be activated.
    button->bHidden = shown ? 0 : 1;
    button->bDisabled = shown ? 0 : 1;
}

void ContextNetManager::setCountdown(double seconds) {
    // A total above zero means a countdown is running; the progress bar shows remaining / total,
    // and setCountdown(0.0) stops it.
    countdownRemaining = seconds;
    countdownTotal = seconds;
}

bool ContextNetManager::checkOpened(NetConnection* c) {
    if (c && c->isOpen()) return true;
    const UString why = c ? c->errorText : UString(L"no connection");
    // A null connection is reported with "?" in place of an address.
    addMessage(formatString(L"The network port %s cannot be opened: %s", c ? c->address.toString().c_str() : L"?",
                            why.c_str()));
    return false;
}

GameServer* ContextNetManager::createServer(int32_t maxPlayers, NetConnection* c, bool owns) {
    if (!(server == nullptr)) ErrorManager::assertFailed(L"server==NULL", __func__, __FILE__, __LINE__);
    // The server gets the name, game type and a player count already clamped to 1..MAXPLAYERS; the
    // caller stores the returned pointer.
    GameServer* s = new GameServer(kProductId, playerName(), gametype, clampPlayers(maxPlayers), this, kVersion);
    s->connection = c;
    s->ownsConnection = owns;
    s->start();
    // THEROLE is cleared after start, so no role is left current once creation returns.
    THEROLE = nullptr;
    return s;
}

GameClient* ContextNetManager::createClient(NetConnection* c, bool owns, const NetAddress& to, bool noOutput) {
    GameClient* cl = new GameClient(kProductId, playerName(), gametype, this, kVersion);
    cl->connection = c;
    cl->ownsConnection = owns;
    cl->bNoOutput = noOutput;
    // The first local player's traffic is recorded, so a game can be played back.
    if (!noOutput && gametype != NetHost::GAME_PLAYBACK) cl->recordingPath = getNetLogFilePath();
    // Playback clients are not started here; begin calls startPlayback on them instead.
    if (gametype != NetHost::GAME_PLAYBACK) cl->start(to);
    THEROLE = nullptr;
    return cl;
}

void ContextNetManager::reset() {
    QEL_LOG(L"Resetting...");
    // The world map is destroyed before the roles, so the map never outlives the match it shows.
    if (worldMap) {
        worldMap->destroy();
        worldMap = nullptr;
    }
    // Roles go before the connection, because a server or client created with ownsConnection false
    // uses the manager's connection.
    deleteRole(secondClient);
    deleteRole(client);
    deleteRole(server);
    // The unregister goes out while the connection still exists; since begin calls reset, every
    // retry unregisters first.
    if (gametype == NetRole::GAME_INTERNET && connection) sendUnregister();
    delete connection;
    connection = nullptr;
    amHost = false;
    // Each comma expression advances the generator and then reads the seed. With s1 0x12345678 and
    // s2 0x9ABCDEF0, the key is 0x9ABC1234: s2's high half over s1's high half.
    const uint32_t s1 = (nextRandom(), randomSeed);
    const uint32_t s2 = (nextRandom(), randomSeed);
    heartbeatKey = (s2 & 0xFFFF0000u) | (s1 >> 16);
    QEL_LOG(L"Reset OK.");
}

void ContextNetManager::begin() {
    reset();
    masterServer = getMasterServerAddress();
    // The interval returns to its default; registration may replace it with the master server's
    // value.
    heartbeatInterval = kDefaultHeartbeatInterval;
    switch (gametype) {
    case NetRole::GAME_LOCAL:
    case NetRole::GAME_TWOPLAYERS: {
        NetConnection* sc = new NetConnection(NetAddress::fromHost(L"localhost", 0));
        if (!checkOpened(sc)) {
            delete sc;
            setState(STATE_STOPPED, true, 0.0);
            return;
        }
        server = createServer(gametype == NetRole::GAME_LOCAL ? 1 : 2, sc, true);
        const NetAddress to(0x7F000001u, sc->address.getPort());
        client = createClient(new NetConnection(NetAddress::fromHost(L"localhost", 0)), true, to, false);
        if (gametype == NetRole::GAME_TWOPLAYERS)
            secondClient = createClient(new NetConnection(NetAddress::fromHost(L"localhost", 0)), true, to, true);
        setState(STATE_WAITLOCALCONNECT, true, 0.0);
        return;
    }
    case NetRole::GAME_LAN:
        connection = new NetConnection(NetAddress(0, 0));
        if (!checkOpened(connection)) {
            setState(STATE_STOPPED, true, 0.0);
            return;
        }
        matchAddress = NetAddress(0xFFFFFFFFu, kLanPort);
        setState(STATE_CREATELOCAL, true, 0.0);
        return;
    case NetRole::GAME_INTERNET: {
        if (!isUsableMasterServer(masterServer)) {
            addMessage(GameText::get(TXT_NETGAMESUNAVAILABLE));
            setState(STATE_STOPPED, true, 0.0);
            return;
        }
        GameConfiguration* c = settings();
        // The configured port is clamped to 0..65535 before it is narrowed to uint16_t.
        const int32_t port = c ? std::max(0, std::min(c->serverPort, 65535)) : 0;
        connection = new NetConnection(NetAddress(0, static_cast<uint16_t>(port)));
        if (!checkOpened(connection)) {
            setState(STATE_STOPPED, true, 0.0);
            return;
        }
        setState(STATE_REGISTERING, true, 0.0);
        return;
    }
    case NetHost::GAME_PLAYBACK:
        client = createClient(new NetConnection(NetAddress(0, 0)), true, NetAddress(), false);
        // Playback starts with the client as the current role, which is cleared again right after.
        THEROLE = client;
        client->startPlayback(getNetLogFilePath());
        THEROLE = nullptr;
        setState(STATE_PLAYING, true, 0.0);
        return;
    default:
        ErrorManager::error(L"Should not be here.");
    }
}

void ContextNetManager::onStateChange() {
    QEL_LOG(L"State=%d", state);
    // Every state entered is appended to visitedStates, in order.
    visitedStates.push_back(state);
    // While the game runs, Escape is the game's (its pause menu), not the screen stack's.
    bCloseOnEscape = state == STATE_PLAYING ? 0 : 1;
    // Each change clears the attempts, stops the countdown and hides both extra buttons; the cases
    // below turn back on what they need.
    attemptCounter = 0;
    setCountdown(0.0);
    showButton(tryAgainButton, false);
    showButton(startAnywayButton, false);
    switch (state) {
    case STATE_REGISTERING:
        addMessage(GameText::get(TXT_NETMANAGERREGISTERING));
        // The heartbeat asks for a reply, which starts a 3-second countdown; onTimeout resends it
        // until the third attempt.
        sendHeartbeat(true, false);
        break;
    case STATE_WAITFORMATCH:
        addMessage(GameText::get(TXT_NETMANAGERWAITINGFORMATCH));
        setCountdown(10.0);
        break;
    case STATE_WAITFORREMOTE:
        // A LAN host waits with no time limit and offers try again; an internet host waits 5
        // seconds, after which onTimeout's default case stops.
        if (gametype == NetRole::GAME_LAN) showButton(tryAgainButton, true);
        else setCountdown(5.0);
        addMessage(GameText::get(TXT_NETMANAGERWAITINGFORREMOTE));
        break;
    case STATE_WAITFORREMOTEHOST:
        // If the matched host gives no sign within 3 seconds, this side goes on to create its
        // local client anyway.
        setCountdown(3.0);
        break;
    case STATE_CREATELOCAL:
        addMessage(GameText::get(TXT_NETMANAGERCREATELOCAL));
        // The host's client opens its own connection to the server on the loopback address; a
        // non-host client uses the manager's connection and aims at matchAddress.
        if (amHost) {
            NetConnection* own = new NetConnection(NetAddress(0, 0));
            if (!checkOpened(own) || !server) {
                delete own;
                setState(STATE_STOPPED, true, 0.0);
                return;
            }
            client = createClient(own, true, NetAddress(0x7F000001u, server->connection->address.getPort()), false);
        } else {
            client = createClient(connection, false, matchAddress, false);
        }
        // The nested change to STATE_WAITLOCALCONNECT runs its own onStateChange before this case
        // breaks.
        setState(STATE_WAITLOCALCONNECT, true, 0.0);
        break;
    case STATE_WAITLOCALCONNECT:
        setCountdown(5.0);
        addMessage(GameText::get(TXT_NETMANAGERWAITLOCALCONNECT));
        break;
    case STATE_PLAYING:
        addMessage(GameText::get(TXT_NETMANAGERPLAY));
        break;
    case STATE_STOPPED: {
        addMessage(GameText::get(TXT_STOP));
        showButton(tryAgainButton, true);
        if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing)
            theApplication->contextManager->hyperspaceRing->targetProgress = 0.0f;
        // The quit reason is read before reset below deletes the client.
        const int32_t quit = client ? client->quitReason : 0;
        // The high score screen opens only for a local game that ended in game over.
        if (gametype == NetRole::GAME_LOCAL && quit == NetRole::QUIT_GAMEOVER && theApplication &&
            theApplication->contextManager)
            theApplication->contextManager->push(new ContextHighScores());
        // Local and two-player games close the screen on stop; network games stay open so try
        // again can restart them.
        if (gametype == NetRole::GAME_LOCAL || gametype == NetRole::GAME_TWOPLAYERS) bDone = 1;
        reset();
        break;
    }
    default:
        break;
    }
}

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bInGame) {
    // A heartbeat may ask for a reply or report a running game, but not both; an in-game heartbeat
    // needs the server for its player count.
    if (bReplyRequested && bInGame) ErrorManager::assertFailed(L"!bReplyRequested", __func__, __FILE__, __LINE__);
    if (bInGame && !server) ErrorManager::assertFailed(L"server!=NULL", __func__, __FILE__, __LINE__);
    MasterServerMessage::Heartbeat h;
    h.heartbeatKey = heartbeatKey;
    h.bInGame = bInGame;
    h.bReplyRequested = bReplyRequested;
    h.bDoNotMatch = bDoNotMatch;
    h.language = theEngine ? std::max(0, theEngine->defaultLanguage) : 0;
    h.bFriendsGame = bFriendsGame;
    h.players = bInGame ? server->countConnections() : 0;
    if (GameConfiguration* c = settings()) {
        h.productId = GameConfiguration::loadText(c->productId);
        // The version text goes through wcstod, so text that is not a number gives 0.
        h.version = std::wcstod(GameConfiguration::loadText(c->version).c_str(), nullptr);
        h.location = Vector(c->location[0], c->location[1], c->location[2]);
        h.searchRange = c->searchRange;
        h.maxPlayers = clampPlayers(c->maxPlayers);
        h.keyword = GameConfiguration::loadText(c->gameKeyword);
    } else {
        h.productId = kProductId;
        h.version = kVersion;
    }
    // The packet is sent only with a connection and a usable master server, but the next heartbeat
    // time is advanced either way.
    if (connection && isUsableMasterServer(masterServer)) {
        Packet p(0, 512);
        MasterServerMessage::writeHeartbeat(p, h);
        connection->sendRaw(&p, masterServer);
    }
    nextHeartbeat = networkTime() + heartbeatInterval;
    if (bReplyRequested) setCountdown(3.0);
}

void ContextNetManager::sendProbe(const NetAddress& address) {
    if (!connection) return;
    Packet p(0, 16);
    MasterServerMessage::writeProbe(p);
    connection->sendRaw(&p, address);
    QEL_LOG(L"Sent probe to %s.", address.toString().c_str());
}

void ContextNetManager::sendUnregister() {
    if (!connection || !isUsableMasterServer(masterServer)) return;
    Packet p(0, 16);
    MasterServerMessage::writeUnregister(p);
    connection->sendRaw(&p, masterServer);
}

// The next heartbeat is brought forward to one second from now.
void ContextNetManager::requestHeartbeat() { nextHeartbeat = networkTime() + 1.0; }

void ContextNetManager::hostGame() {
    // At most one server is created, and only over an open connection, which the server uses
    // without owning it.
    if (server || !connection) return;
    amHost = true;
    GameConfiguration* c = settings();
    server = createServer(c ? c->maxPlayers : GameServer::MAXPLAYERS, connection, false);
    setState(STATE_CREATELOCAL, true, 0.0);
}

Packet* ContextNetManager::receiveOne() { return connection ? connection->receive() : nullptr; }

void ContextNetManager::tickRegistering() {
    // One datagram is handled per tick.
    Packet* datagram = receiveOne();
    if (!datagram) return;
    if (!isFromMasterServer(datagram)) {
        // Datagrams from anyone other than the master server are released and ignored.
        connection->release(datagram);
        return;
    }
    MasterServerMessage::Reply reply;
    UString why;
    const bool ok = MasterServerMessage::readReply(*datagram, false, reply, why);
    // The datagram is released right after it is read, before the reply is acted on.
    connection->release(datagram);
    if (!ok) {
        ++malformedReplies;
        QEL_LOG(L"Ignored a malformed master server reply: %s.", why.c_str());
        return;
    }
    if (reply.type == MasterServerMessage::TYPE_REGISTERED) {
        addMessage(GameText::get(TXT_NETMANAGERREGISTRATIONOK));
        heartbeatInterval = reply.interval;
        nextHeartbeat = networkTime() + heartbeatInterval;
        // With matching turned off, this side hosts at once instead of waiting for a match.
        if (bDoNotMatch) hostGame();
        else setState(STATE_WAITFORMATCH, true, 0.0);
    } else if (reply.type == MasterServerMessage::TYPE_ERROR) {
        // The server's error text goes through GameText::clean before it is shown, and
        // registration stops.
        addMessage(formatString(GameText::get(TXT_NETMANAGERRECEIVEDERROR), GameText::clean(reply.errorText).c_str()));
        setState(STATE_STOPPED, true, 0.0);
    }
}

void ContextNetManager::tickWaitingForMatch() {
    if (Packet* datagram = receiveOne()) {
        MasterServerMessage::Reply reply;
        UString why;
        bool ok = false;
        if (isFromMasterServer(datagram)) {
            ok = MasterServerMessage::readReply(*datagram, false, reply, why);
            if (!ok) {
                ++malformedReplies;
                QEL_LOG(L"Ignored a malformed master server reply: %s.", why.c_str());
            }
        }
        // Every received datagram is released, whether or not it came from the master server.
        connection->release(datagram);
        if (ok && reply.type == MasterServerMessage::TYPE_MATCH) {
            amHost = reply.bHost;
            matchAddress = reply.peer;
            addMessage(formatString(GameText::get(TXT_NETMANAGERMATCHEDWITH), matchAddress.toString().c_str()));
            // The world map is created once, and only when both the map and pushpin resources
            // exist.
            if (!worldMap && hasResource(L"worldmap:0") && hasResource(L"pushpin")) {
                worldMap = new WorldMap(1, 0.0f, -40.0f, 0.0f, 0.5f);
                addTail(worldMap);
            }
            if (worldMap) worldMap->setPinLocation(reply.location.x, reply.location.y, reply.location.z);
            sendProbe(matchAddress);
            if (amHost) {
                addMessage(GameText::get(TXT_NETMANAGERLOCALHOST));
                GameConfiguration* c = settings();
                server = createServer(c ? c->maxPlayers : GameServer::MAXPLAYERS, connection, false);
                setState(STATE_WAITFORREMOTE, true, 0.0);
            } else {
                addMessage(GameText::get(TXT_NETMANAGERREMOTEHOST));
                setState(STATE_WAITFORREMOTEHOST, true, 0.0);
            }
        }
    }
    // The state check comes after the match handling, so no reply-less heartbeat goes out once a
    // match has moved the state on.
    if (state == STATE_WAITFORMATCH && networkTime() > nextHeartbeat) sendHeartbeat(false, false);
}

bool ContextNetManager::isClientConnected() const { return client && client->countConnections() > 0; }

void ContextNetManager::tickContents(double total, double dt) {
    // The server is ticked first and in every state, before the menu and the clients.
    if (server) server->tick(total, dt);
    const bool playing = state == STATE_PLAYING;
    // While playing, Escape does not close the screen, the pointer is hidden, no starfield
    // background is drawn and the base menu tick is skipped.
    bCloseOnEscape = playing ? 0 : 1;
    bShowPointer = playing ? 0 : 1;
    backgroundContext = playing || !theApplication ? nullptr : static_cast<Context*>(theApplication->starfieldLayer);
    if (!playing) MenuScreen::tickContents(total, dt);
    if (client) client->tick(total, dt);
    if (secondClient) secondClient->tick(total, dt);

    // Example: with a total of 5 and dt 0.5, remaining drops to 4.5 and the bar shows 0.9.
    if (countdownTotal > 0.0) {
        countdownRemaining -= dt;
        if (progressBar) progressBar->setFraction(static_cast<float>(std::max(0.0, countdownRemaining) / countdownTotal));
        if (countdownRemaining <= 0.0) {
            // The countdown is stopped before onTimeout, so onTimeout can start a new one, as a
            // resent heartbeat does with 3 seconds.
            setCountdown(0.0);
            onTimeout();
        }
    }
    if (progressBar) progressBar->bHidden = countdownTotal > 0.0 ? 0 : 1;

    switch (state) {
    case STATE_REGISTERING: tickRegistering(); break;
    case STATE_WAITFORMATCH: tickWaitingForMatch(); break;
    case STATE_WAITFORREMOTE:
        // Once the first remote player connects, the host goes on to create its own local client.
        if (server && server->countConnections() >= 1) setState(STATE_CREATELOCAL, true, 0.0);
        break;
    case STATE_WAITLOCALCONNECT:
        if (!(client != nullptr)) ErrorManager::assertFailed(L"client!=NULL", __func__, __FILE__, __LINE__);
        if (client->countConnections() > 0) setState(STATE_PLAYING, true, 0.0);
        break;
    case STATE_PLAYING:
        // In-game heartbeats are sent only while the server still has room for more players.
        if (gametype == NetRole::GAME_INTERNET && server && networkTime() > nextHeartbeat &&
            server->countConnections() < server->maxConnections)
            sendHeartbeat(false, true);
        if (client && client->quitReason != NetRole::QUIT_NONE) {
            addMessage(GameText::get(client->getQuitReasonText().c_str()));
            setState(STATE_STOPPED, true, 0.0);
            // Returning skips the button checks, because stopping has just reset the roles.
            return;
        }
        break;
    default:
        break;
    }

    // The buttons are checked only while the local client has no connection.
    if (!isClientConnected()) {
        if (cancelButton && cancelButton->takeClicked()) bDone = 1;
        if (tryAgainButton && tryAgainButton->takeClicked()) begin();
        if (startAnywayButton && startAnywayButton->takeClicked()) hostGame();
    }
}

void ContextNetManager::onTimeout() {
    switch (state) {
    case STATE_REGISTERING:
        // Example: timeouts 1 and 2 resend the heartbeat; the third stops. sendHeartbeat leaves
        // the state alone, so the counter keeps counting.
        ++attemptCounter;
        addMessage(formatString(GameText::get(TXT_NETMANAGERATTEMPTNORESPONSE), attemptCounter));
        if (attemptCounter < 3) {
            sendHeartbeat(true, false);
        } else {
            addMessage(GameText::get(TXT_NETMANAGERRUNWIZARD));
            setState(STATE_STOPPED, true, 0.0);
        }
        break;
    case STATE_WAITFORMATCH:
        addMessage(GameText::get(TXT_NETMANAGERNOGAMES1));
        addMessage(GameText::get(TXT_NETMANAGERNOGAMES2));
        addMessage(GameText::get(TXT_NETMANAGERNOGAMES3));
        // The countdown is not restarted, so the screen keeps waiting for a match with start
        // anyway offered.
        showButton(startAnywayButton, true);
        break;
    case STATE_WAITFORREMOTEHOST:
        setState(STATE_CREATELOCAL, true, 0.0);
        break;
    case STATE_WAITLOCALCONNECT:
        if (gametype == NetRole::GAME_LAN && !amHost) {
            addMessage(GameText::get(TXT_NETMANAGERCREATESERVER));
            // The client is deleted before the connection it used is replaced below.
            deleteRole(client);
            amHost = true;
            NetConnection* lan = new NetConnection(NetAddress(0, kLanPort));
            if (!checkOpened(lan)) {
                // Another copy hosts on this computer already: it is reported, and TRYAGAIN asks again.
                delete lan;
                setState(STATE_STOPPED, true, 0.0);
                return;
            }
            // The old connection is freed only after the new LAN port opened, and the new server
            // uses the new connection.
            delete connection;
            connection = lan;
            server = createServer(GameServer::MAXPLAYERS, connection, false);
            setState(STATE_WAITFORREMOTE, true, 0.0);
        } else {
            setState(STATE_STOPPED, true, 0.0);
        }
        break;
    default:
        setState(STATE_STOPPED, true, 0.0);
        break;
    }
}

void ContextNetManager::onInGameMasterServerPacket(Packet* datagram) {
    QEL_LOG(L"Got in-game packet (t=%.3lf).", networkTime());
    MasterServerMessage::Reply reply;
    UString why;
    if (!MasterServerMessage::readReply(*datagram, true, reply, why)) {
        ++malformedReplies;
        QEL_LOG(L"Ignored a malformed master server message: %s.", why.c_str());
        return;
    }
    if (reply.bHost) {
        // A host notice probes the named peer and puts the next heartbeat off by 5 seconds.
        sendProbe(reply.peer);
        nextHeartbeat = networkTime() + 5.0;
    } else {
        QEL_LOG(L"Duplicate packet?");
    }
}

void ContextNetManager::renderContents() {
    // The server renders even once the screen is done.
    if (server) server->render();
    if (bDone) return;
    // The menu is drawn until the local client connects; after that, the clients draw the game.
    if (!isClientConnected()) {
        MenuScreen::renderContents();
        return;
    }
    client->render();
    if (secondClient) secondClient->render();
}

void ContextNetManager::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    // Only the first activation turns the music volume down to 0.
    if (bFirst && theEngine->audio) theEngine->audio->setMusicVolume(0.0f, 1.0);
    // The engine keeps ticking while paused only for LAN and internet games.
    theEngine->bTickWhilePaused = gametype == NetRole::GAME_LAN || gametype == NetRole::GAME_INTERNET;
}

void ContextNetManager::deactivate(bool bClosing) {
    MenuScreen::deactivate(bClosing);
    // Closing the screen starts the menu music again, when that resource is loaded.
    if (bClosing && theEngine->audio && hasResource(L"musicMenu"))
        theEngine->audio->playMusic(static_cast<SoundStream*>(theEngine->resourceManager->find(L"musicMenu", true)));
}
