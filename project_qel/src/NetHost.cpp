// NetHost: dispatch of received datagrams, the handshake, fragmenting payloads, serving resend
// requests and dropping peers that fall silent. Datagrams that do not parse are ignored.
#include "NetHost.h"

#include <algorithm>
#include <cmath>

#include "Console.h"
#include "ControlDatagram.h"
#include "DataDatagram.h"
#include "Logger.h"
#include "NetConnection.h"
#include "Qel.h"
#include "QelNetwork.h"

NetHost::NetHost(const UString& productId_, const UString& playerName_, int32_t gameType_, bool isServer_, double version_)
    : gameType(gameType_),
      bServer(isServer_),
      sendBuffer(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY),
      productId(productId_),
      version(version_),
      playerName(playerName_) {
    QEL_LOG(L"Creating %s host...", bServer ? L"SERVER" : L"CLIENT");
}

NetHost::~NetHost() {
    refusalLog.flush(networkTime(), [this](const UString& line) { consoleLine(L"serviceInPacket", line); }, true);
    while (!nodes.empty()) disconnectNode(nodes.back(), true);
    inQready.clear();
    if (ownsConnection) delete connection;
    connection = nullptr;
}

void NetHost::consoleLine(const wchar_t* function, const UString& message) const {
    if (!theEngine) return;
    const UString line = formatString(L"%s %s |   %s", bServer ? L"S      " : L"     C ", function, message.c_str());
    // The console logs its lines in the same "> " form it is given them.
    if (theEngine->console) theEngine->console->printLine(line);
    else if (theEngine->logger) theEngine->logger->log(L"> %s", line.c_str());
}

bool NetHost::hasNode(const Node* node) const { return std::find(nodes.begin(), nodes.end(), node) != nodes.end(); }

void NetHost::tick() {
    if (connection) {
        for (int32_t i = 0; i < kReceiveLimit; ++i) {
            Packet* datagram = connection->receive();
            if (!datagram) break;
            serviceInPacket(datagram);
            connection->release(datagram);
        }
    }
    while (!inQready.empty()) {
        std::unique_ptr<Packet> message = std::move(inQready.front());
        inQready.pop_front();
        processMessage(message.get());
    }
    const double now = networkTime();
    if (lastTickAt >= 0.0 && now - lastTickAt > kFreeze) resumedAt = now;
    lastTickAt = now;
    const std::vector<Node*> snapshot = nodes;
    for (Node* node : snapshot) {
        if (!hasNode(node) || !node->isActive()) continue;
        // Silent: no in-order progress, or nothing sent acknowledged, for the time-out. Without
        // the second a peer that talks but never acknowledges would make this host keep every
        // datagram it sends it.
        const double unacked = node->oldestUnackedSentAt();
        if (now > std::max(node->lastProgress, resumedAt) + timeout) {
            removeNode(node);
        } else if (unacked >= 0.0 && now > std::max(unacked, resumedAt) + timeout) {
            QEL_LOG(L"Dropping %s: nothing acknowledged for %.1f s.", node->address.toString().c_str(), now - unacked);
            removeNode(node);
        }
    }
    refusalLog.flush(now, [this](const UString& line) { consoleLine(L"serviceInPacket", line); });
}

bool NetHost::writeRefusal(RefusalLog::Kind kind, const NetAddress& from) {
    return refusalLog.admit(kind, from.getIP(), networkTime(),
                            [this](const UString& line) { consoleLine(L"serviceInPacket", line); });
}

void NetHost::sendToNode(Packet* payload, Node* node) {
    const int32_t total = payload->getLength();
    const int32_t count = total / kMaxFragment + 1;
    const int32_t fragment = total / count + 1;
    if (total == 0) {
        sendPacket(payload, node, 0, 0);
        return;
    }
    for (int32_t offset = 0; offset < total; offset += fragment)
        sendPacket(payload, node, offset, std::min(fragment, total - offset));
}

void NetHost::sendToAll(Packet* payload) {
    const std::vector<Node*> snapshot = nodes;
    for (Node* node : snapshot)
        if (hasNode(node) && node->isActive()) sendToNode(payload, node);
}

void NetHost::sendPacket(Packet* payload, Node* node, int32_t offset, int32_t length) {
    DataDatagram d;
    d.hostKey = hostUID;
    d.sequence = ++node->sequenceOut;
    d.bMoreFragments = offset + length < payload->getLength();
    d.ack = node->sequenceIn;
    d.resendRequest = offset == 0 ? node->nextMissingSequence() : 0;
    d.fragmentLength = length;
    Packet* datagram = d.build(sendBuffer, *payload, offset);
    datagram->node = node;
    datagram->address = node->address;
    if (connection) connection->sendRaw(datagram, node->address);
    else datagram->time = networkTime();
    node->addSent(datagram);
}

void NetHost::serviceInPacket(Packet* datagram) {
    if (datagram->bytesLeft() < 4) return;
    uint32_t key = 0;
    datagram->doDWORD(&key);
    if (key == kControlMarker) serviceInPacketSpecial(datagram);
    else serviceInPacketNormal(datagram, key);
}

void NetHost::serviceInPacketNormal(Packet* datagram, uint32_t key) {
    // A client's data comes from its server alone: a stranger's, even with the server's key, would
    // otherwise feed it and move the node's port to the stranger.
    if (!heedsSender(RefusalLog::DATA, L"data", datagram->address)) return;
    Node* node = nullptr;
    for (Node* n : nodes)
        if (n->isActive() && n->nodeUID == key && n->address.sameIP(datagram->address)) {
            node = n;
            break;
        }
    if (!node) return;

    DataDatagram d;
    d.hostKey = key;
    if (!DataDatagram::readAfterKey(*datagram, d)) return;
    if (!d.verify(*datagram)) {
        if (writeRefusal(RefusalLog::CORRUPT, datagram->address))
            QEL_LOG(L"WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                    datagram->address.toString().c_str(), d.sequence);
        return;
    }
    // Nothing about the peer changes for a datagram that is not new: an old duplicate (at or below
    // sequenceIn), a copy of one that waits, or one too far ahead to keep. A replayed capture from
    // another port thus never moves the peer's address, its acknowledgement or a resend.
    if (!node->accepts(d.sequence)) return;

    datagram->node = node;
    // A peer whose port changes on the way stays reachable.
    node->address.setPort(datagram->address.getPort());
    node->ackIn = std::max(node->ackIn, std::min(d.ack, node->sequenceOut));
    node->onAck();

    if (d.resendRequest > 0) {
        if (connection) connection->getStats()->resendRequests += 1;
        Packet* sent = node->findSent(d.resendRequest);
        if (sent && networkTime() > sent->time + 1.1 * node->ping) {
            if (connection) {
                connection->sendRaw(sent, node->address);
                connection->getStats()->resends += 1;
            } else {
                sent->time = networkTime();
            }
        }
    }

    // The cursor stands at the fragment, which ends the datagram; the copy takes the header's
    // sequence and flag with the datagram's node, address and time.
    datagram->sequence = d.sequence;
    datagram->bMoreFragments = d.bMoreFragments;
    node->newIncoming(datagram->split(d.fragmentLength), inQready, connection);
    if (node->bOverlong) {
        QEL_LOG(L"Dropping %s: its message outgrew the largest payload.", node->address.toString().c_str());
        if (bServer) barPeer(node->address);
        disconnectNode(node, true);
    }
}

void NetHost::serviceInPacketSpecial(Packet* datagram) {
    const wchar_t* const here = L"serviceInPacketSpecial";   // the function its console lines name
    ControlDatagram c;
    if (!ControlDatagram::readAfterMarker(*datagram, c)) return;
    const NetAddress& source = datagram->address;
    const double minimumVersion = parseDouble(kMinimumVersion);
    switch (c.type) {
    case ControlDatagram::CONNECT_REQUEST: {
        if (!bServer) return;
        // A peer dropped for what it sent would otherwise be back at once, again and again, each
        // time with a new node and its lines in the log.
        const double barred = barTimeLeft(source);
        if (barred > 0.0) {
            if (writeRefusal(RefusalLog::CONNECT, source))
                consoleLine(here, formatString(L"Ignoring a connect request from %s: it is barred for what it sent (%d s left).",
                                               source.toString().c_str(), static_cast<int32_t>(std::ceil(barred))));
            return;
        }
        // The refusal is decided first: a flood of refused requests writes its lines once per
        // address an interval, then a count.
        const bool exists = findNodeByAddress(source) != nullptr;
        const bool full = !exists && countConnections() >= maxConnections;
        UString refusal = full ? UString(ERRORSERVERISFULL) : UString();
        if (!exists && !full) {
            if (c.productId.find(kProductCode) == UString::npos)
                refusal = ERRORINCOMPATIBLEGAME;
            else if (!(c.version + 0.001 >= minimumVersion))   // so that a version that is no number is refused too
                refusal = formatString(ERRORMINVERSIONCLIENT, kMinimumVersion, c.version);
        }
        const bool refused = exists || !refusal.empty();
        if (!refused || writeRefusal(RefusalLog::CONNECT, source)) {
            consoleLine(here, formatString(L"New Connect attempt from %s", source.toString().c_str()));
            if (exists) consoleLine(here, formatString(L"%s already exists", source.toString().c_str()));
            else if (full) consoleLine(here, formatString(L"Sending FULL to %s", source.toString().c_str()));
        }
        if (exists) return;
        if (!refusal.empty()) {
            sendRefusal(refusal, source);
            return;
        }
        consoleLine(here, L"Accepting connection...");
        Node* node = createNode(datagram, c.playerName);
        sendAccept(node);
        consoleLine(here, L"Done.");
        onConnect(node);
        return;
    }
    case ControlDatagram::ACCEPTED: {
        if (bServer) return;
        // A stranger who answers first would otherwise become this client's server.
        if (!heedsSender(RefusalLog::ACCEPT, L"an accept", source)) return;
        const bool ignored = countConnections() >= maxConnections || findNodeByAddress(source) != nullptr;
        if (ignored && !writeRefusal(RefusalLog::ACCEPT, source)) return;
        consoleLine(here, formatString(L"Connection acccepted by %s", source.toString().c_str()));
        if (countConnections() >= maxConnections) return;
        if (findNodeByAddress(source)) {
            QEL_LOG(L"%s already exists", source.toString().c_str());
            return;
        }
        if (c.productId.find(kProductCode) == UString::npos) {
            sendRefusal(ERRORINCOMPATIBLEGAME, source);
            return;
        }
        if (!(c.version + 0.001 >= minimumVersion)) {
            onConnectRefused(formatString(ERRORMINVERSIONSERVER, kMinimumVersion, c.version));
            return;
        }
        Node* node = createNode(datagram, L"ServerPlayer");
        node->nodeUID = c.serverKey;
        hostUID = c.clientKey;
        // From now on only the server joined counts, whoever else answered a broadcast request.
        askedServer = source;
        onConnect(node);
        return;
    }
    case ControlDatagram::REFUSED:
        // A server asks nobody to connect, and any machine on the game's port may answer a
        // broadcast request: those refusals are taken once per machine an interval, then counted.
        // A stranger's refusal to a client is only counted, and its text goes nowhere.
        if (!heedsSender(RefusalLog::REFUSAL, L"a refusal", source)) return;
        if ((bServer || askedByBroadcast()) && !writeRefusal(RefusalLog::REFUSAL, source)) return;
        // The reason is shown and logged as its sender wrote it, escaped.
        onConnectRefused(Logger::escapeForeign(c.reason));
        return;
    case ControlDatagram::DISCONNECT_NOTIFY: {
        if (!heedsSender(RefusalLog::DISCONNECT, L"a disconnect notify", source)) return;
        Node* from = nullptr;
        for (Node* n : nodes)
            if (n->isActive() && n->nodeUID == c.senderKey && n->address.sameIP(source)) {
                from = n;
                break;
            }
        if (from || writeRefusal(RefusalLog::DISCONNECT, source))
            QEL_LOG(L"%s: New DISCONNECT notify from %s", bServer ? L"SERVER" : L"CLIENT", source.toString().c_str());
        if (from) removeNode(from);
        return;
    }
    default:
        return;
    }
}

int32_t NetHost::countConnections() const {
    if (gameType == GAME_PLAYBACK) return 1;
    int32_t count = 0;
    for (const Node* n : nodes)
        if (n->isActive()) ++count;
    return count;
}

Node* NetHost::findNodeByKey(uint32_t key) const {
    for (Node* n : nodes)
        if (n->isActive() && n->nodeUID == key) return n;
    return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const {
    for (Node* n : nodes)
        if (n->isActive() && n->address == address) return n;
    return nullptr;
}

bool NetHost::nameExists(const UString& name) const {
    for (const Node* n : nodes)
        if (n->isActive() && n->name == name) return true;
    return false;
}

void NetHost::removeNode(Node* node) {
    if (!hasNode(node)) return;
    onDisconnect(node);
    if (!hasNode(node)) return;   // the hook removed it already
    inQready.erase(std::remove_if(inQready.begin(), inQready.end(),
                                  [node](const std::unique_ptr<Packet>& m) { return m->node == node; }),
                   inQready.end());
    nodes.erase(std::find(nodes.begin(), nodes.end(), node));
    delete node;
}

void NetHost::disconnectNode(Node* node, bool notify) {
    if (!hasNode(node)) return;
    if (notify) sendDisconnectNotify(node);
    removeNode(node);
}

void NetHost::sendConnectRequest(const NetAddress& address) {
    askedServer = address;
    ControlDatagram c;
    c.type = ControlDatagram::CONNECT_REQUEST;
    c.productId = productId;
    c.version = version;
    c.playerName = playerName;
    sendBuffer.clear();
    c.write(sendBuffer);
    if (connection) connection->sendRaw(&sendBuffer, address);
}

void NetHost::sendAccept(Node* node) {
    ControlDatagram c;
    c.type = ControlDatagram::ACCEPTED;
    c.productId = productId;
    c.version = version;
    c.serverKey = hostUID;
    c.clientKey = node->nodeUID;
    sendBuffer.clear();
    c.write(sendBuffer);
    if (connection) connection->sendRaw(&sendBuffer, node->address);
}

void NetHost::sendRefusal(const UString& reason, const NetAddress& address) {
    ControlDatagram c;
    c.type = ControlDatagram::REFUSED;
    c.reason = reason;
    sendBuffer.clear();
    c.write(sendBuffer);
    if (connection) connection->sendRaw(&sendBuffer, address);
}

void NetHost::sendDisconnectNotify(Node* node) {
    ControlDatagram c;
    c.type = ControlDatagram::DISCONNECT_NOTIFY;
    c.senderKey = hostUID;
    sendBuffer.clear();
    c.write(sendBuffer);
    if (connection) connection->sendRaw(&sendBuffer, node->address);
}

Node* NetHost::createNode(Packet* datagram, const UString& name) {
    beforeNewNode(datagram, name);
    Node* node = new Node();
    nodes.push_back(node);
    node->address = datagram->address;
    const UString base = name.empty() ? UString(L"Anonymous") : name;
    UString candidate = base;
    for (int32_t i = 0; i < 16; ++i) {
        candidate = i == 0 ? base : base + formatString(L"-%d", i);
        if (!nameExists(candidate)) break;
    }
    node->name = candidate;
    return node;
}

void NetHost::barPeer(const NetAddress& address) {
    const double now = networkTime();
    bars.erase(std::remove_if(bars.begin(), bars.end(), [now](const Bar& b) { return now >= b.until + kBarLongest; }),
               bars.end());
    auto bar = std::find_if(bars.begin(), bars.end(), [&](const Bar& b) { return b.address == address; });
    if (bar == bars.end()) {
        if (bars.size() >= kBarLimit)
            bars.erase(std::min_element(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.until < b.until; }));
        bars.push_back(Bar{address, 0, now});
        bar = bars.end() - 1;
    }
    bar->drops += 1;
    double length = kBarTime;
    for (int32_t i = 1; i < bar->drops && length < kBarLongest; ++i) length *= 2.0;
    length = std::min(length, kBarLongest);
    bar->until = now + length;
    if (bar->drops == 1)
        QEL_LOG(L"Refusing %s for %d s: dropped for what it sent.", address.toString().c_str(), static_cast<int32_t>(length));
    else
        QEL_LOG(L"Refusing %s for %d s: dropped for what it sent, %d times now.", address.toString().c_str(),
                static_cast<int32_t>(length), bar->drops);
}

double NetHost::barTimeLeft(const NetAddress& address) const {
    const double now = networkTime();
    for (const Bar& b : bars)
        if (b.address == address && now < b.until) return b.until - now;
    return 0.0;
}

bool NetHost::heedsSender(RefusalLog::Kind kind, const wchar_t* what, const NetAddress& from) {
    if (bServer || isOwnServer(from)) return true;
    if (writeRefusal(kind, from))
        qelLog("serviceInPacket", L"Ignoring %s from %s: not the server this client asked.", what, from.toString().c_str());
    return false;
}

bool NetHost::isOwnServer(const NetAddress& from) const {
    if (from == askedServer) return true;
    return askedByBroadcast() && from.getPort() == askedServer.getPort();
}

bool NetHost::askedByBroadcast() const { return askedServer.getIP() == 0xFFFFFFFFu; }

void NetHost::onConnect(Node*) {}
void NetHost::onDisconnect(Node*) {}
void NetHost::processMessage(Packet*) {}
void NetHost::onConnectRefused(const UString&) {}
void NetHost::beforeNewNode(Packet*, const UString&) {}
