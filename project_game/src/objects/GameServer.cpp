// GameServer: the frame interval, the root, the four-player limit and the reports.
#include "GameServer.h"

#include "ContextNetManager.h"
#include "GameObject.h"
#include "GameText.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "RPC.h"
#include "Qel.h"
#include "QelInput.h"

// The connection limit is capped at MAXPLAYERS: a request for 8 gives 4, and a request for 2 stays
// 2.
GameServer::GameServer(const UString& productId_, const UString& playerName_, int32_t gameType_,
                       int32_t maxConnections_, ContextNetManager* manager, double version_)
    : Server(productId_, playerName_, gameType_, maxConnections_ < MAXPLAYERS ? maxConnections_ : MAXPLAYERS, version_,
             networkFrameIntervalFor(gameType_)),
      netManager(manager) {}

GameServer::~GameServer() = default;

double GameServer::networkFrameIntervalFor(int32_t type) {
    // Games on one computer exchange frames every millisecond. Network games exchange them every
    // 50 ms, which is 20 frames a second.
    return type == GAME_LOCAL || type == GAME_TWOPLAYERS ? 0.001 : 0.05;
}

QelBase* GameServer::createRootObject() { return new MyRootObject(); }

void GameServer::render() {
    // The server draws nothing, except while a developer holds F3: then its own objects, as the
    // authority holds them, and its network statistics.
    if (theEngine->bReleaseMode || !theEngine->input || !theEngine->input->keys[DIK_F3]) return;
    NetRole::render();
    if (root && theApplication) renderStats(theApplication->fontTiny, Vector(-390.0f, 280.0f, 0.0f));
}

void GameServer::onConnect(Node* node) {
    Server::onConnect(node);
    // Every join asks the net manager for a heartbeat.
    if (netManager) netManager->requestHeartbeat();
}

void GameServer::onDisconnect(Node* node) {
    Server::onDisconnect(node);
    // On a leave, only Internet games refresh the heartbeat and announce that players are being
    // invited.
    if (gameType == GAME_INTERNET && netManager) {
        netManager->requestHeartbeat();
        if (MyRootObject* root = dynamic_cast<MyRootObject*>(this->root))
            root->addSystemMessage(GameText::get(TXT_INVITINGPLAYERS), false);
    }
}

void GameServer::onConnectRefused(const UString& reason) {
    Server::onConnectRefused(reason);
    const UString failure = formatString(L"%s failure: %s", L"SERVER", reason.c_str());
    if (netManager) netManager->addMessage(failure);
    else QEL_LOG(L"%s", failure.c_str());
}

void GameServer::serviceInPacket(Packet* datagram) {
    if (netManager && netManager->isFromMasterServer(datagram)) netManager->onInGameMasterServerPacket(datagram);
    else Server::serviceInPacket(datagram);
}

const PlayerInfo* GameServer::ownerOf(const QelBase* object) {
    // The walk goes from the object up through its parents. The nearest PlayerInfo decides, or the
    // nearest GameObject that has an owner.
    for (const QelBase* o = object; o; o = o->getParent()) {
        if (const PlayerInfo* player = dynamic_cast<const PlayerInfo*>(o)) return player;
        if (const GameObject* g = dynamic_cast<const GameObject*>(o))
            if (const PlayerInfo* player = g->playerOwner.get()) return player;
    }
    return nullptr;
}

bool GameServer::mayRunCallFrom(const RPC& call, const Node* sender) const {
    // No target: a deletion crossed the call on the wire, and it runs nothing.
    if (!call.target || call.target == root) return true;
    const PlayerInfo* owner = ownerOf(call.target);
    // A null sender matches no node, and neither does a save's placeholder player, so calls on
    // what they own are refused.
    return owner && sender && owner->hostUID != MyRootObject::DUMMY_PLAYER_ID && owner->hostUID == sender->nodeUID;
}
