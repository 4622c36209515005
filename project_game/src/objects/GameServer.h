// GameServer: the game's server role. Sets the network frame interval by game type, makes the
// game's root, never takes more than four players whatever it is asked for, and reports joins,
// leaves and refusals. Carries the profile of the hosting player.
#pragma once

#include "Server.h"

class ContextNetManager;
class PlayerInfo;
class ProfileAccess;

class GameServer : public Server {
public:
    static constexpr int32_t MAXPLAYERS = 4;

    GameServer(const UString& productId, const UString& playerName, int32_t gameType, int32_t maxConnections,
               ContextNetManager* manager, double version);
    ~GameServer() override;

    static double networkFrameIntervalFor(int32_t gameType);

    QelBase* createRootObject() override;
    void render() override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void onConnectRefused(const UString& reason) override;
    // Datagrams from the master server go to the manager; all others to the game.
    void serviceInPacket(Packet* datagram) override;
    // A client's call runs only on what its own player owns (the player, its ship, its shots and
    // everything under them), or on the root, whose calls check what they are asked themselves.
    bool mayRunCallFrom(const RPC& call, const Node* sender) const override;
    // The player a replicated object belongs to, or null.
    static const PlayerInfo* ownerOf(const QelBase* object);

    ContextNetManager* netManager = nullptr;
    ProfileAccess* profile = nullptr;   // not owned; null uses the default profile
};
