// Server: start, the new peer's full state, and the root's player hooks.
#include "Server.h"

#include "ErrorManager.h"
#include "Logger.h"
#include "RootObject.h"

Server::Server(const UString& productId_, const UString& playerName_, int32_t gameType_, int32_t maxConnections_,
               double version_, double networkFrameInterval_)
    : NetRole(productId_, playerName_, gameType_, true, version_, networkFrameInterval_) {
    maxConnections = maxConnections_;
    hostUID = Node::drawKey();
}

Server::~Server() { QEL_LOG(L"SERVER stop"); }

void Server::start() {
    // Stops before any root is created when there is no connection.
    if (!(connection != nullptr)) ErrorManager::assertFailed(L"connection!=NULL", __func__, __FILE__, __LINE__);
    QelBase* r = createRootObject();
    // The root gets id 1 before the game's start hook runs, and netPostReplicate comes after, once
    // start has built the world.
    registerObject(r, 1);
    // A root that is not a RootObject gets no start call.
    if (RootObject* game = dynamic_cast<RootObject*>(r)) game->start();
    r->netPostReplicate();
}

void Server::onConnect(Node* node) {
    Packet state(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
    // The full state is written and sent before server_playerConnected, so the hook runs only once
    // the peer has been sent everything.
    writeFullState(&state);
    sendToNode(&state, node);
    QEL_LOG(L"Sending initial client state: %d bytes", state.getLength());
    if (RootObject* game = dynamic_cast<RootObject*>(root)) game->server_playerConnected(node);
}

void Server::onDisconnect(Node* node) {
    if (RootObject* game = dynamic_cast<RootObject*>(root)) game->server_playerDisconnected(node);
}
