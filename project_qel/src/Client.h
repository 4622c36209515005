// Client: the role of one player's machine: connects to one server (asking once a second until it
// answers), builds its copy of the tree from the server's commands, and ends the game when the
// connection is lost or the player asks for an emergency quit (Ctrl+Alt+X).
#pragma once

#include "NetAddress.h"
#include "NetRole.h"

class Client : public NetRole {
public:
    static constexpr double kRetryInterval = 1.0;

    Client(const UString& productId, const UString& playerName, int32_t gameType, double version,
           double networkFrameInterval);
    ~Client() override;

    // Remembers the server's address; the connect request goes out from tick. Needs a connection.
    void start(const NetAddress& address);

    void tick(double time, double dt) override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    // After the first payload (the full state) every object gets netPostConstruct once.
    void processMessage(Packet* packet) override;

    NetAddress serverAddress;
    double retryTime = 0.0;
    bool bFirstMessage = true;
};
