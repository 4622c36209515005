// ContextNetManager: sets up every game and then hosts it. Opens the connection, creates the
// game's server and client roles for the game type, registers with the master server and waits
// for a match in internet games, finds or opens a server in the local network, and shows its
// progress in a message console with a countdown bar. Once the local client is connected the
// menu steps back and the client's game runs and draws inside this screen.
#pragma once

#include <cstdint>
#include <vector>

#include "MenuScreen.h"
#include "NetAddress.h"
#include "TextUtils.h"

class GameClient;
class GameServer;
class MenuItemButton;
class MessageConsole;
class NetConnection;
class Packet;
class ProgressBar;
class WorldMap;

class ContextNetManager : public MenuScreen {
public:
    enum State : int32_t {
        STATE_REGISTERING = 1,
        STATE_WAITFORMATCH,
        STATE_WAITFORREMOTE,
        STATE_WAITFORREMOTEHOST,
        STATE_CREATELOCAL,
        STATE_WAITLOCALCONNECT,
        STATE_PLAYING,
        STATE_STOPPED
    };
    static constexpr uint16_t kLanPort = 23016;
    static constexpr double kDefaultHeartbeatInterval = 600.0;
    static constexpr const wchar_t* kProductId = L"KR7Vindledemo";
    static constexpr double kVersion = 4.22;

    ContextNetManager(int32_t gametype, bool bFriendsGame, bool bDoNotMatch);
    ~ContextNetManager() override;

    void activate(bool bFirst) override;
    void deactivate(bool bClosing) override;
    void tickContents(double total, double dt) override;
    void renderContents() override;
    void onStateChange() override;

    void begin();
    void reset();
    void requestHeartbeat();
    void onInGameMasterServerPacket(Packet* datagram);
    void sendHeartbeat(bool bReplyRequested, bool bInGame);
    void sendProbe(const NetAddress& address);
    void sendUnregister();
    void hostGame();
    void onTimeout();

    // The master server's address from the settings, or 0.0.0.0:0 when the settings hold none
    // that can be reached (no address, port 0, a broadcast or multicast address).
    static NetAddress getMasterServerAddress();
    static bool isUsableMasterServer(const NetAddress& address);
    bool isFromMasterServer(const Packet* datagram) const;

    // The console's lines (every progress text also goes to the log).
    void addMessage(const UString& text);

    MessageConsole* console = nullptr;     // child
    uint32_t heartbeatKey = 0;
    int32_t gametype = 0;
    bool bFriendsGame = false;
    bool bDoNotMatch = false;
    double countdownRemaining = 0.0;
    double countdownTotal = 0.0;
    double heartbeatInterval = kDefaultHeartbeatInterval;
    double nextHeartbeat = 0.0;
    NetConnection* connection = nullptr;   // owned
    GameServer* server = nullptr;          // owned
    GameClient* client = nullptr;          // owned
    GameClient* secondClient = nullptr;    // owned
    NetAddress matchAddress;
    NetAddress masterServer;
    bool amHost = false;
    WorldMap* worldMap = nullptr;          // child, or null
    ProgressBar* progressBar = nullptr;    // child, or null without its texture
    int32_t attemptCounter = 0;
    MenuItemButton* cancelButton = nullptr;
    MenuItemButton* tryAgainButton = nullptr;
    MenuItemButton* startAnywayButton = nullptr;
    // Master-server datagrams that were refused as malformed (for the log and the tests).
    int32_t malformedReplies = 0;
    // Every state entered, in order (for the log and the tests).
    std::vector<int32_t> visitedStates;

private:
    void setCountdown(double seconds);
    void showButton(MenuItemButton* button, bool shown);
    // A connection that could not be opened is reported and ends the attempt; true when open.
    bool checkOpened(NetConnection* c);
    GameServer* createServer(int32_t maxPlayers, NetConnection* c, bool owns);
    GameClient* createClient(NetConnection* c, bool owns, const NetAddress& to, bool noOutput);
    UString playerName() const;
    // The next datagram of the manager's connection, or null.
    Packet* receiveOne();
    void tickRegistering();
    void tickWaitingForMatch();
    bool isClientConnected() const;
};
