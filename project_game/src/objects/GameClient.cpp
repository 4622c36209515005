// GameClient: recording, the message console and the connection reports.
#include "GameClient.h"

#include "Context.h"
#include "ContextNetManager.h"
#include "Folders.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameServer.h"
#include "GameText.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MenuScreen.h"
#include "MessageConsole.h"
#include "MyRootObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "GameObject.h"

GameClient::GameClient(const UString& productId_, const UString& playerName_, int32_t gameType_,
                       ContextNetManager* manager, double version_)
    : Client(productId_, playerName_, gameType_, version_, GameServer::networkFrameIntervalFor(gameType_)),
      netManager(manager) {
    // Without a graphics device the screen size comes from the input layer, so the console still
    // gets a place.
    const int32_t w = theEngine->graphics ? theEngine->graphics->screenWidth : QelInput::getScreenWidth();
    const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
    messageConsole = new MessageConsole();
    if (theApplication) messageConsole->setFont(theApplication->fontSmall);
    messageConsole->maxLines = MESSAGELINES;
    messageConsole->fadeTime = 4.0;
    messageConsole->bGrowUpward = 1;
    messageConsole->bDimOlder = 1;
    // The bottom corner where a line of the reading order ends.
    const bool rightToLeft = languageReadingOrder() == 1;
    // The anchor is half the screen from the centre on each axis. On an 800 by 600 screen it is
    // (400, -300), or (-400, -300) when the language reads right to left.
    messageConsole->position = Vector(static_cast<float>(rightToLeft ? -(w / 2) : w / 2), static_cast<float>(-(h / 2)), 0.0f);
    messageConsole->textFlags = FontQuad::ALIGN_BOTTOM | (rightToLeft ? 2 : FontQuad::ALIGN_RIGHT);
    // On one computer the players need no connection news.
    messageConsole->bHidden = gameType == GAME_LOCAL || gameType == GAME_TWOPLAYERS ? 1 : 0;
    consoleContext = new Context();
    consoleContext->addTail(messageConsole);
}

GameClient::~GameClient() {
    // The console was added to this context, so only its pointer is cleared afterwards. Recording
    // stops before its file is removed.
    delete consoleContext;
    consoleContext = nullptr;
    messageConsole = nullptr;
    stopRecording();
    // A client that goes leaves no traffic behind for the next error report: only a crash does.
    if (!recordingPath.empty()) removeFile(recordingPath);
}

void GameClient::tick(double time, double dt) {
    if (MyRootObject* r = dynamic_cast<MyRootObject*>(root)) {
        // The request is cleared before it is acted on, so one request restarts the recording
        // once.
        if (r->gameController && r->gameController->bRestartRecording) {
            r->gameController->bRestartRecording = false;
            if (!recordingPath.empty()) startRecording(recordingPath);
        }
    }
    Client::tick(time, dt);
    consoleContext->tickFrame();
}

void GameClient::render() {
    // Outside release mode F2 held hides the game: what is left on screen is the server's debug view.
    if (!theEngine->bReleaseMode && theEngine->input && theEngine->input->keys[DIK_F2]) return;
    // The base role draws even with no output. The stats and the console come only when output is
    // on, and the console comes last so it sits above the stats.
    NetRole::render();
    if (bNoOutput) return;
    if (root && theApplication) renderStats(theApplication->fontTiny, statsPosition);
    consoleContext->renderFrame();
}

void GameClient::onConnect(Node* node) {
    // Recording starts again on every connection, if a path is set.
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
    // The reason is shown to the player and also reported as a client failure to the net manager,
    // or to the log when there is no manager.
    addMessage(reason, false);
    const UString failure = formatString(L"%s failure: %s", L"CLIENT", reason.c_str());
    if (netManager) netManager->addMessage(failure);
    else QEL_LOG(L"%s", failure.c_str());
}

void GameClient::addMessage(const UString& text, bool beep) {
    // The line goes into messageHistory as well, which keeps it after the console has dropped it.
    messageConsole->addMessage(text);
    messageHistory.push_back(text);
    // The beep is looked up by name each time. A missing resource, or one that is not a Sound,
    // gives null, and playSound returns on null.
    if (beep && !bNoOutput && theEngine->resourceManager)
        GameObject::playSound(dynamic_cast<Sound*>(theEngine->resourceManager->find(L"messageBeep", false)), 1.0f);
}

void GameClient::serviceInPacket(Packet* datagram) {
    // The manager decides whether the datagram came from the master server. Only other datagrams
    // reach the client's own handling.
    if (netManager && netManager->isFromMasterServer(datagram)) netManager->onInGameMasterServerPacket(datagram);
    else Client::serviceInPacket(datagram);
}
