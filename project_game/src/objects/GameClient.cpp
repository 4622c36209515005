// GameClient: recording, messages and the connection reports.
#include "GameClient.h"

#include "ContextNetManager.h"
#include "GameController.h"
#include "GameServer.h"
#include "GameText.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "GameObject.h"

GameClient::GameClient(const UString& productId_, const UString& playerName_, int32_t gameType_,
                       ContextNetManager* manager, double version_)
    : Client(productId_, playerName_, gameType_, version_, GameServer::networkFrameIntervalFor(gameType_)),
      netManager(manager) {}

GameClient::~GameClient() {
    stopRecording();
}

void GameClient::tick(double time, double dt) {
    if (MyRootObject* r = dynamic_cast<MyRootObject*>(root)) {
        if (r->gameController && r->gameController->bRestartRecording) {
            r->gameController->bRestartRecording = false;
            if (!recordingPath.empty()) startRecording(recordingPath);
        }
    }
    Client::tick(time, dt);
}

void GameClient::render() {
    // Outside release mode F2 held hides the game: what is left on screen is the server's debug view.
    if (!theEngine->bReleaseMode && theEngine->input && theEngine->input->keys[DIK_F2]) return;
    NetRole::render();
    if (bNoOutput) return;
    if (root && theApplication) renderStats(theApplication->fontTiny, statsPosition);
}

void GameClient::onConnect(Node* node) {
    Client::onConnect(node);
    if (!recordingPath.empty()) startRecording(recordingPath);
    addMessage(formatString(GameText::get(TXT_CONNECTEDTO), node->address.toString().c_str()), false);
}

void GameClient::onDisconnect(Node* node) {
    Client::onDisconnect(node);
    addMessage(formatString(GameText::get(TXT_DISCONNECTEDFROM), node->address.toString().c_str()), false);
}

void GameClient::onConnectRefused(const UString& reason) {
    Client::onConnectRefused(reason);
    addMessage(reason, false);
    QEL_LOG(L"CLIENT failure: %s", reason.c_str());
}

void GameClient::addMessage(const UString& text, bool beep) {
    messages.push_back(text);
    if (messages.size() > static_cast<size_t>(MESSAGELINES)) messages.erase(messages.begin());
    messageHistory.push_back(text);
    QEL_LOG(L"Message: %s", text.c_str());
    if (beep && !bNoOutput && theEngine->resourceManager)
        GameObject::playSound(dynamic_cast<Sound*>(theEngine->resourceManager->find(L"messageBeep", false)), 1.0f);
}

void GameClient::serviceInPacket(Packet* datagram) {
    if (netManager && netManager->isFromMasterServer(datagram)) netManager->onInGameMasterServerPacket(datagram);
    else Client::serviceInPacket(datagram);
}
