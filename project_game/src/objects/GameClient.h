// GameClient: the game's client role. Sets the network frame interval by game type, records the
// game's traffic while connected (restarting when the controller asks) and deletes the recording
// when it goes, and shows connection and system messages in a small console in a bottom corner.
// Owns the console's context.
#pragma once

#include <vector>

#include "Client.h"
#include "Vector.h"

class Context;
class ContextNetManager;
class MessageConsole;
class ProfileAccess;

class GameClient : public Client {
public:
    static constexpr int32_t MESSAGELINES = 4;

    GameClient(const UString& productId, const UString& playerName, int32_t gameType, ContextNetManager* manager,
               double version);
    ~GameClient() override;

    void tick(double time, double dt) override;
    void render() override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void onConnectRefused(const UString& reason) override;
    // Datagrams from the master server go to the manager; all others to the game.
    void serviceInPacket(Packet* datagram) override;

    // A line for the message console (the oldest goes beyond four); beep plays "messageBeep".
    void addMessage(const UString& text, bool beep);

    // Where the network log is recorded; empty records nothing. The file goes with the client, so
    // only a game that crashed leaves one behind.
    UString recordingPath;
    MessageConsole* messageConsole = nullptr;   // child of consoleContext
    // The console's own screen space, untouched by the game's camera. Owned.
    Context* consoleContext = nullptr;
    // Every line ever added, for the tests.
    std::vector<UString> messageHistory;
    ContextNetManager* netManager = nullptr;
    // Where the network statistics are drawn (debugLevel bit 0x200).
    Vector statsPosition{0.0f, 280.0f, 0.0f};
    ProfileAccess* profile = nullptr;   // not owned; null uses the default profile
};
