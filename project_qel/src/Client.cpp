// Client: connect retries, the first payload, disconnection and the emergency quit.
#include "Client.h"

#include "ErrorManager.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "Qel.h"
#include "QelInput.h"

Client::Client(const UString& productId_, const UString& playerName_, int32_t gameType_, double version_,
               double networkFrameInterval_)
    : NetRole(productId_, playerName_, gameType_, false, version_, networkFrameInterval_) {
    // A client holds one connection only, the one to its server.
    maxConnections = 1;
}

Client::~Client() { QEL_LOG(L"CLIENT stop"); }

void Client::start(const NetAddress& address) {
    // start needs a connection object, which is asserted here.
    if (!(connection != nullptr)) ErrorManager::assertFailed(L"connection!=NULL", __func__, __FILE__, __LINE__);
    serverAddress = address;
    consoleLine(L"start", formatString(L"Connecting to %s", address.toString().c_str()));
}

void Client::tick(double time, double dt) {
    NetRole::tick(time, dt);
    // A played-back game has no server to ask.
    if (!netPlayback && time > retryTime && countConnections() == 0) {
        sendConnectRequest(serverAddress);
        retryTime = time + kRetryInterval;
    }
    QelInput* input = theEngine ? theEngine->input : nullptr;
    // Ctrl+Alt+X works on an edge: it acts only in the frame in which X goes down.
    if (input && input->modifiers == MODIFIERS_CONTROL_ALT && input->keys[DIK_X] && !input->previousKeys[DIK_X])
        quitReason = QUIT_EMERGENCY;
}

// Pushes the retry time 999999 seconds ahead, so no new request is sent even if the connection
// count drops to zero. A disconnect instead sets quitReason.
void Client::onConnect(Node*) { retryTime += 999999.0; }

void Client::onDisconnect(Node*) { quitReason = QUIT_DISCONNECTED; }

void Client::processMessage(Packet* packet) {
    NetRole::processMessage(packet);
    // netPostConstructAll runs once, after the base class has processed the first message.
    if (bFirstMessage) {
        bFirstMessage = false;
        netPostConstructAll();
    }
}
