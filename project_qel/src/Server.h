// Server: the role that owns the game: it creates the root and every networked object, decides
// everything, and sends the whole replicated state to each peer that joins. The game supplies
// the root through createRootObject.
#pragma once

#include "NetRole.h"

class Server : public NetRole {
public:
    Server(const UString& productId, const UString& playerName, int32_t gameType, int32_t maxConnections, double version,
           double networkFrameInterval);
    ~Server() override;

    virtual QelBase* createRootObject() = 0;
    // Registers the game's root with id 1, then starts it. Needs a connection.
    void start();

    // Sends the full state to the new peer, then tells the root.
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
};
