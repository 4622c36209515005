// NetRole: the object map, the command stream in both directions with its checks, the network
// clock, and the clean-up that leaves no object behind when the role goes.
#include "NetRole.h"

#include <algorithm>
#include <memory>

#include "Camera.h"
#include "Context.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "Logger.h"
#include "NetConnection.h"
#include "NetPlayback.h"
#include "NetRecorder.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RPCAfterStep.h"
#include "RPCDeleteObject.h"
#include "RootObject.h"
#include "RuntimeClassManager.h"

NetRole::NetRole(const UString& productId_, const UString& playerName_, int32_t gameType_, bool isServer_,
                 double version_, double networkFrameInterval_)
    : NetHost(productId_, playerName_, gameType_, isServer_, version_),
      outgoing(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY),
      callEcho(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY),
      networkFrameInterval(networkFrameInterval_),
      rpcCount(RPCCOUNT, 0),
      rpcCountPrevious(RPCCOUNT, 0) {
    // Id 1 is kept for the root, so ids start between 2 and 257: for example, a low random byte of
    // 63 makes the first id 65.
    nextObjectUID = 2 + static_cast<int32_t>(nextRandom() & 0xFF);
    objectMap.reserve(193);
    // rpcCount is indexed by class index, so every registered class must fit under RPCCOUNT.
    if (!(RuntimeClassManager::getInstance()->classArray.size() < static_cast<size_t>(RPCCOUNT)))
        ErrorManager::assertFailed(L"RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT", __func__, __FILE__,
                                   __LINE__);
    THEROLE = this;
}

NetRole::~NetRole() {
    // Another role may have become current since, and it must not be cleared.
    if (THEROLE == this) THEROLE = nullptr;
    delete netRecorder;
    netRecorder = nullptr;
    delete netPlayback;
    netPlayback = nullptr;
    // Every mapped object goes with the role: those in the tree with it (its children), the ones
    // that were spawned but never linked anywhere here. Ids are cleared first so that nothing
    // counts as a registered object any more.
    std::vector<QelBase*> orphans;
    // Each mapped object is climbed to its topmost parent. A top that is the role itself goes with
    // destroyAllChildren, and a top that has an owner is left alone. Any other top is collected
    // once, even when several mapped objects share it.
    for (auto& entry : objectMap) {
        QelBase* top = entry.second;
        while (top->getParent()) top = top->getParent();
        if (top != this && top->owner == nullptr && std::find(orphans.begin(), orphans.end(), top) == orphans.end())
            orphans.push_back(top);
    }
    for (auto& entry : objectMap) entry.second->objectUID = -1;
    objectMap.clear();
    root = nullptr;
    // The orphans are adopted by one holder first: deleting one may delete another (an enemy takes
    // its navigator along), which then leaves the holder instead of being deleted twice.
    QelBase holder;
    // Adopting the orphans first means that a deletion which takes another orphan along removes it
    // from the holder's list instead of leaving a dangling entry.
    for (QelBase* o : orphans) holder.addTail(o);
    holder.destroyAllChildren();
    // The role's own children, including the root added by registerObject, are deleted last.
    destroyAllChildren();
}

void NetRole::sendDeleteObject(QelBase* object) {
    // With a RootObject root the deletion goes out as that root's call; any other root, or none,
    // deletes here without telling peers.
    if (RootObject* r = dynamic_cast<RootObject*>(root)) {
        r->sendDeleteObject(object);
        return;
    }
    unregisterObject(object);
    delete object;
}

QelBase* NetRole::findObject(int32_t id) {
    auto it = objectMap.find(id);
    return it == objectMap.end() ? nullptr : it->second;
}

void NetRole::registerObject(QelBase* o, int32_t id) {
    // Precondition: the object is not registered yet. An id below 1 draws the next counter value.
    if (o->isValidUID()) ErrorManager::assertFailed(L"!o->isValidUID()", __func__, __FILE__, __LINE__);
    if (id < 1) id = nextObjectUID++;
    o->objectUID = id;
    objectMap.emplace(id, o);
    // The spawn carries the id, and a client's spawn accepts only its own next id. Both counters
    // therefore advance together: the server writes 65 and moves to 66, and the client checks 65,
    // registers it and moves to 66.
    if (isServer() && !bExecutesOnClient) {
        markStepBeforeWriting();
        uint8_t command = SPAWNOBJ;
        outgoing.doBits(&command, 2);
        countCommand(command);
        RuntimeClass* c = o->getClass();
        outgoing.doClassID(&c);
        outgoing.doVarint(&id);
    }
    // Only id 1 becomes the root; a second one fails the assertion.
    if (id == 1) {
        if (!(root == nullptr)) ErrorManager::assertFailed(L"root==NULL", __func__, __FILE__, __LINE__);
        root = o;
        addTail(o);
    }
}

void NetRole::unregisterObject(QelBase* o) {
    if (!o) return;
    if (!o->isValidUID()) ErrorManager::assertFailed(L"o->isValidUID()", __func__, __FILE__, __LINE__);
    auto it = objectMap.find(o->objectUID);
    // The entry is erased only when it maps to this same object, so another object registered
    // under the id stays.
    if (it != objectMap.end() && it->second == o) objectMap.erase(it);
    if (o == root) root = nullptr;
    o->objectUID = -1;
}

void NetRole::sendRPC(RPC* call, Packet* packet) {
    if (!packet) packet = &outgoing;
    // Only the outgoing stream takes the step mark, so the mark always comes before the call it
    // precedes.
    if (packet == &outgoing) markStepBeforeWriting();
    uint8_t command = COMMAND_RPC;
    packet->doBits(&command, 2);
    countCommand(command);
    RuntimeClass* c = call->getClass();
    packet->doClassID(&c);
    call->netSerialize(packet);
    // Per-class counts for the overlay; they roll into rpcCountPrevious on each network frame.
    if (c->index >= 0 && c->index < RPCCOUNT) rpcCount[static_cast<size_t>(c->index)] += 1;
}

RPC* NetRole::readBackAsSent(RPC* call) {
    RuntimeClass* c = call->getClass();
    if (!c->factory) return nullptr;
    // The echo is cleared and written fresh for each call, then rewound, so the copy reads exactly
    // these bytes.
    callEcho.bWriting = true;
    callEcho.clear();
    call->netSerialize(&callEcho);
    callEcho.rewindToRead();
    std::unique_ptr<RPC> copy(static_cast<RPC*>(c->createObject()));
    // The three flags are copied before reading, as a receiver's instance would carry them.
    copy->bExecutesOnServer = call->bExecutesOnServer;
    copy->bExecutesOnClient = call->bExecutesOnClient;
    copy->bAllowedFromClient = call->bAllowedFromClient;
    copy->netSerialize(&callEcho);
    // The read must neither break nor leave bytes over; a mismatch in either direction rejects the
    // copy, and unique_ptr frees it.
    if (callEcho.isBroken() || callEcho.bytesLeft() != 0) {
        QEL_LOG(L"Call %s does not read back from its own bytes; it runs here as built.", c->name.c_str());
        return nullptr;
    }
    copy->keepUnsentFrom(*call);
    return copy.release();
}

void NetRole::writeFullState(Packet* packet) {
    if (!packet) packet = &outgoing;
    std::vector<int32_t> ids;
    ids.reserve(objectMap.size());
    for (auto& entry : objectMap) ids.push_back(entry.first);
    // Sorting makes the snapshot independent of the hash map's order. Every object is spawned
    // before any state is copied, so state that names another object finds it already present.
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
        uint8_t command = SPAWNNAMED;
        packet->doBits(&command, 2);
        countCommand(command);
        // The ids come from the map itself, so operator[] never inserts here.
        RuntimeClass* c = objectMap[id]->getClass();
        packet->doClassID(&c);
        packet->doVarint(&id);
    }
    for (int32_t id : ids) {
        uint8_t command = COPYOBJ;
        packet->doBits(&command, 2);
        countCommand(command);
        packet->doVarint(&id);
        objectMap[id]->netSerializeChildren(packet);
    }
}

void NetRole::sendStateOf(QelBase* o) {
    // Only a server that does not itself execute client-side writes state; unregistered objects
    // are skipped.
    if (!o || !o->isValidUID() || !isServer() || bExecutesOnClient) return;
    markStepBeforeWriting();
    uint8_t command = COPYOBJ;
    outgoing.doBits(&command, 2);
    countCommand(command);
    int32_t id = o->objectUID;
    outgoing.doVarint(&id);
    o->netSerializeChildren(&outgoing);
}

void NetRole::netPostConstructAll() {
    // The entries are copied because a hook may register or delete objects, which would invalidate
    // iteration over the map itself.
    std::vector<std::pair<int32_t, QelBase*>> objects(objectMap.begin(), objectMap.end());
    for (auto& entry : objects) {
        // A hook may have deleted a later object of the copy.
        auto it = objectMap.find(entry.first);
        // Both the id and the pointer must still match, so an object that was deleted, or replaced
        // under the same id, is not called.
        if (it != objectMap.end() && it->second == entry.second) entry.second->netPostConstruct();
    }
}

void NetRole::rejectPeer(Packet* packet, const UString& why) {
    droppedPeers += 1;
    Node* node = packet->node;
    QEL_LOG(L"Dropping the rest of a message from %s: %s", node ? node->address.toString().c_str() : L"(no peer)",
            why.c_str());
    // Marking the packet broken makes every later read fail, so the rest of the message is never
    // run.
    packet->markBroken();
    // The node may already be gone; barring the address applies only on a server.
    if (node && hasNode(node)) {
        if (isServer()) barPeer(node->address);
        disconnectNode(node, true);
    }
}

void NetRole::processMessage(Packet* packet) {
    // Every payload is recorded before it runs, including ones that will be held, so playback
    // replays the same stream in the same order.
    if (netRecorder) netRecorder->writePacket(packet);
    // Messages keep their order: behind a held one, a new one waits whole.
    if (!heldMessages.empty()) {
        heldMessages.emplace_back(packet->copyForReading());
        return;
    }
    // A message stopped at a hold with bytes left waits as a copy; a message that ran out or was
    // refused clears the hold.
    if (runCommands(packet) && packet->bytesLeft() > 0) heldMessages.emplace_back(packet->copyForReading());
    else heldUntilId = 0;
}

bool NetRole::runCommands(Packet* packet) {
    while (packet->bytesLeft() > 0) {
        uint8_t command = 0;
        // Each command is a 2-bit code; a broken read or a refusal ends the message and drops the
        // peer.
        packet->doBits(&command, 2);
        if (packet->isBroken() || !processCommand(packet, command)) {
            rejectPeer(packet, packet->isBroken() ? UString(L"malformed command") : UString(L"command refused"));
            // A refused payload leaves this copy of the game where the recording never was.
            if (netPlayback) {
                QEL_LOG(L"A recorded payload was refused; the playback stops.");
                netPlayback->finish();
            }
            return false;
        }
        // The flag is set by holdUntilStepOf while a command runs; returning true tells the caller
        // to keep the rest of the packet.
        if (bHoldRequested) {
            bHoldRequested = false;
            return true;
        }
    }
    return false;
}

void NetRole::holdUntilStepOf(int32_t id) {
    // Only a walk can release a hold; outside one (a recording's snapshot, a test) the rest runs.
    if (isServer() || !bInTick) return;
    // The flag is read by runCommands after the current command finishes.
    bHoldRequested = true;
    heldUntilId = id;
}

void NetRole::releaseHeld(bool all) {
    heldUntilId = 0;
    while (!heldMessages.empty()) {
        Packet* message = heldMessages.front().get();
        // The peer that sent it may have gone meanwhile: its rest goes with it.
        const bool peerGone = message->node && !hasNode(message->node);
        // A message whose peer has gone is dropped unread.
        const bool stopped = !peerGone && runCommands(message);
        // A message stopped at a hold with bytes left stays at the front. With `all`, the next
        // pass reads it on from where it stopped; without it, the release ends at this hold.
        if (!stopped || message->bytesLeft() == 0) heldMessages.pop_front();
        if (stopped && !all) return;
    }
    heldUntilId = 0;
}

void NetRole::noteStepDone(int32_t id) {
    // Only a server notes steps, and only for registered ids.
    if (id > 0 && isServer()) lastSteppedId = id;
}

void NetRole::releaseAfterStepOf(int32_t id) {
    if (id <= 0 || isServer()) return;
    // Deletions waiting on this object run before held messages, so those messages meet the state
    // the server had after the deletion.
    if (!deletionsAfterStep.empty()) deleteStepped(id);
    if (heldUntilId == id) releaseHeld(false);
}

void NetRole::deleteAfterItsStep(QelBase* object) {
    const int32_t id = object->objectUID;
    // An id is queued at most once.
    if (std::find(deletionsAfterStep.begin(), deletionsAfterStep.end(), id) == deletionsAfterStep.end())
        deletionsAfterStep.push_back(id);
}

void NetRole::deleteStepped(int32_t id) {
    for (size_t i = 0; i < deletionsAfterStep.size();) {
        const int32_t waiting = deletionsAfterStep[i];
        QelBase* object = findObject(waiting);
        // With id 0 every waiting entry qualifies. An object still inside its step (tickDepth
        // above 0) keeps waiting, and i stays put after an erase because the next entry has
        // shifted into it.
        if (id != 0 && waiting != id) {
            ++i;
        } else if (object && object->tickDepth > 0) {
            ++i;
        } else {
            deletionsAfterStep.erase(deletionsAfterStep.begin() + static_cast<std::ptrdiff_t>(i));
            // Run as the server's deletion runs here, so that its registered children go with it.
            if (object && dynamic_cast<RootObject*>(root)) {
                RPCDeleteObject call;
                call.target = root;
                call.object = object;
                call.executeLocally();
            }
        }
    }
}

void NetRole::markStepBeforeWriting() {
    // Marks are written only during the walk, after a noted step, and once per stepped id.
    if (!bWalking || lastSteppedId == 0 || lastSteppedId == lastMarkedStepId) return;
    // Set before sendRPC: sendRPC calls back into this method for the outgoing stream, and the
    // matching id makes that inner call return at once.
    lastMarkedStepId = lastSteppedId;
    RPCAfterStep mark;
    mark.steppedId = lastSteppedId;
    sendRPC(&mark);
}

namespace {
std::vector<RuntimeClass*>& receivableContexts() {
    // Built on first use and shared by every role in the program.
    static std::vector<RuntimeClass*> classes;
    return classes;
}
}  // namespace

void NetRole::allowReceivedContext(RuntimeClass* c) {
    auto& list = receivableContexts();
    // Null and duplicates are ignored.
    if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

bool NetRole::isReceivableContext(const RuntimeClass* c) {
    for (RuntimeClass* allowed : receivableContexts())
        if (c->isKindOf(allowed)) return true;
    return false;
}

QelBase* NetRole::createReceivedObject(RuntimeClass* c) {
    // Screens are the owner's business and never replicated, except those a game declared part
    // of its replicated tree.
    if (!c || !c->factory || !c->isKindOf(QelBase::staticClass())) return nullptr;
    // A screen class is refused unless it, or a base of it, was allowed.
    if (c->isKindOf(Context::staticClass()) && !isReceivableContext(c)) return nullptr;
    return dynamic_cast<QelBase*>(static_cast<BasicLink*>(c->createObject()));
}

bool NetRole::spawn(Packet* packet, bool named) {
    RuntimeClass* c = nullptr;
    packet->doClassID(&c);
    int32_t id = 0;
    // Both fields are read before any check, so a refused spawn still leaves the cursor past them.
    packet->doVarint(&id);
    if (packet->isBroken()) return false;
    if (named) {
        // Ids are positive, unique, and id 1 is the one root, made of a root class.
        if (id < 1 || objectMap.count(id)) return false;
        if (id == 1 && (root || !c->isKindOf(RootObject::staticClass()))) return false;
    } else if (id != nextObjectUID) {
        QEL_LOG(L"Object %s ID should be %d, but is %d.", c->name.c_str(), id, nextObjectUID);
        return false;
    }
    QelBase* o = createReceivedObject(c);
    if (!o) return false;
    registerObject(o, named ? id : 0);
    return true;
}

bool NetRole::processCommand(Packet* packet, int32_t command) {
    // A server runs only the calls a client may send; everything else from a client is refused.
    if (isServer() && command != COMMAND_RPC) return false;
    switch (command) {
    case SPAWNOBJ:
        return spawn(packet, false);
    case SPAWNNAMED:
        return spawn(packet, true);
    case COPYOBJ: {
        int32_t id = 0;
        packet->doVarint(&id);
        QelBase* o = packet->isBroken() ? nullptr : findObject(id);
        if (!o) return false;
        o->netSerializeChildren(packet);
        if (packet->isBroken()) return false;
        // Runs only after the whole state read without a break.
        o->netPostReplicate();
        return true;
    }
    case COMMAND_RPC: {
        RuntimeClass* c = nullptr;
        packet->doClassID(&c);
        // The base RPC class itself, classes without a factory and non-RPC classes are refused
        // before any instance is made.
        if (packet->isBroken() || !c->factory || c == RPC::staticClass() || !c->isKindOf(RPC::staticClass())) return false;
        std::unique_ptr<RPC> call(static_cast<RPC*>(c->createObject()));
        // Checked before the fields are read, from the fresh instance's own flag.
        if (isServer() && !call->bAllowedFromClient) return false;
        call->netSerialize(packet);
        if (packet->isBroken() || !call->isAcceptable()) return false;
        if (isServer() && !mayRunCallFrom(*call, packet->node)) {
            QEL_LOG(L"Refusing call %s on object %d from %s: it is not the sender's to call.", c->name.c_str(),
                    call->target ? call->target->objectUID : 0,
                    packet->node ? packet->node->address.toString().c_str() : L"(no peer)");
            return false;
        }
        call->executeLocally();
        return true;
    }
    default:
        return false;
    }
}

// The default lets every call run; the parameters go unused.
bool NetRole::mayRunCallFrom(const RPC&, const Node*) const { return true; }

void NetRole::beforeNewNode(Packet*, const UString&) {
    // Pending commands go to the existing peers before a new node joins, so the new node's traffic
    // starts in a packet of its own.
    sendToAll(&outgoing);
    outgoing.clear();
    // The next message starts a packet of its own: it needs its own mark.
    lastMarkedStepId = 0;
}

// Without an engine the step is 0 and the clock stands still.
double NetRole::frameStep() const { return theEngine ? theEngine->getFrameDelta() : 0.0; }

void NetRole::tick(double, double) {
    int32_t before[ENGINE_COUNTERS];
    readEngineCounters(before);
    THEROLE = this;
    bInTick = true;
    // Step marks are per tick; an id stepped in an earlier frame never marks this one.
    lastSteppedId = lastMarkedStepId = 0;
    const double step = frameStep();
    clock += step;
    lastStep = step;
    bNetworkFrame = false;
    if (clock >= nextNetworkFrameTime) {
        bNetworkFrame = true;
        networkFrameCount += 1;
        // After a long stall the rhythm starts again instead of running every missed frame.
        if (networkFrameInterval <= 0.0 || clock - nextNetworkFrameTime > 100.0 * networkFrameInterval)
            nextNetworkFrameTime = clock + networkFrameInterval;
        else
            while (nextNetworkFrameTime <= clock) nextNetworkFrameTime += networkFrameInterval;
        // During playback a network frame takes one record instead of reading the network.
        if (netPlayback) receivePlayback();
        else NetHost::tick();
    }
    // Only calls made during the walk are preceded by step marks.
    bWalking = true;
    QelBase::tick(clock, step);
    bWalking = false;
    // What waited for an object this walk never stepped runs now, in order.
    releaseHeld(true);
    // Deletions still waiting at frame end run for all ids.
    if (!deletionsAfterStep.empty()) deleteStepped(0);
    if (bNetworkFrame) {
        // Outgoing commands leave only on network frames, so several ticks' commands share one
        // packet.
        sendToAll(&outgoing);
        outgoing.clear();
        rpcCountPrevious = rpcCount;
        std::fill(rpcCount.begin(), rpcCount.end(), 0);
    }
    bInTick = false;
    THEROLE = nullptr;
    int32_t after[ENGINE_COUNTERS];
    readEngineCounters(after);
    for (int32_t i = 0; i < ENGINE_COUNTERS; ++i) tickCounters[i] = after[i] - before[i];
}

void NetRole::receivePlayback() {
    // readPacket's result is owned here and may be null on a frame with no record.
    std::unique_ptr<Packet> message(netPlayback->readPacket());
    if (message) processMessage(message.get());
    if (netPlayback->isFinished()) quitReason = QUIT_PLAYBACKFINISHED;
}

void NetRole::startRecording(const UString& path) {
    delete netRecorder;
    netRecorder = new NetRecorder(path);
    // A file that failed to open, or a header that failed to write, leaves isRecording false, and
    // the snapshot is skipped.
    netRecorder->writeHeader(hostUID, netRandom, networkFrameInterval);
    if (!netRecorder->isRecording()) return;
    // The snapshot is written with this role current, as object references need it.
    NetRole* previous = THEROLE;
    THEROLE = this;
    // The snapshot becomes the first record, so playback starts from the same objects.
    Packet state(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
    state.time = networkTime();
    writeFullState(&state);
    netRecorder->writePacket(&state);
    // The previous current role is restored rather than cleared.
    THEROLE = previous;
}

void NetRole::stopRecording() {
    // Deleting the recorder closes its file.
    delete netRecorder;
    netRecorder = nullptr;
}

void NetRole::startPlayback(const UString& path) {
    if (!(netPlayback == nullptr)) ErrorManager::assertFailed(L"netPlayback==NULL", __func__, __FILE__, __LINE__);
    netPlayback = new NetPlayback(path);
    // The header's host id, frame interval and generator state are written into this role.
    netPlayback->playbackHeader(hostUID, networkFrameInterval, netRandom);
}

void NetRole::render() {
    int32_t before[ENGINE_COUNTERS];
    readEngineCounters(before);
    // The role is current only while its tree renders.
    THEROLE = this;
    QelBase::render();
    THEROLE = nullptr;
    int32_t after[ENGINE_COUNTERS];
    readEngineCounters(after);
    // Each counter's gain during this render is kept for the overlay's second column.
    for (int32_t i = 0; i < ENGINE_COUNTERS; ++i) renderCounters[i] = after[i] - before[i];
}

void NetRole::readEngineCounters(int32_t out[ENGINE_COUNTERS]) {
    const Qel* e = theEngine;
    // Without an engine every counter reads 0. The order must match kCounterLines in renderStats.
    const int32_t values[ENGINE_COUNTERS] = {e ? e->statRenderablesDrawn : 0, e ? e->statRenderables : 0,
                                             e ? e->statVertices : 0,         e ? e->statVBufferWrites : 0,
                                             e ? e->statUpdateVisuals : 0,    e ? e->statInvXforms : 0,
                                             e ? e->statCollisions : 0};
    std::copy(values, values + ENGINE_COUNTERS, out);
}

void NetRole::countCommand(uint8_t command) {
    // Counts only with a connection, and only codes within the stats' counter range.
    if (connection && command < NetStats::kRoleCounters) connection->getStats()->roleCounters[command] += 1;
}

void NetRole::renderStats(FontQuad* font, const Vector& position) {
    if (!theEngine || !(theEngine->debugLevel & DEBUG_NETSTATS) || !font) return;
    float y = position.y;
    float x = position.x;
    auto line = [&](const UString& text) {
        font->drawTextAt(0xFFFFFFFFu, 0, text, Vector(x, y, 0.0f));
        y -= 10.0f;
    };
    auto gap = [&]() { y -= 10.0f; };

    // Engine counters take the column 150 units right of the position; each line moves 10 units
    // down.
    x = position.x + 150.0f;
    line(L"QEL (tick/render)");
    static const wchar_t* const kCounterLines[ENGINE_COUNTERS] = {
        L"renderablesVisible: %4d %4d", L"renderablesTotal: %4d %4d", L"verticesTotal: %4d %4d",
        L"vbufferWrites: %4d %4d",      L"updateVisuals: %4d %4d",    L"matrixInversions: %4d %4d",
        L"collisionChecks: %4d %4d"};
    for (int32_t i = 0; i < ENGINE_COUNTERS; ++i) line(formatString(kCounterLines[i], tickCounters[i], renderCounters[i]));

    x = position.x;
    y = position.y;
    line(formatString(L"hostUID: %08x", hostUID));
    gap();
    NetStats now;
    // Without a connection the figures are those of a default NetStats.
    if (connection) now = *connection->getStats();
    line(L"STATS (in/out)");
    line(formatString(L"packets: %8d %8d", now.packetsReceived, now.packetsSent));
    line(formatString(L"bytes:   %8d %8d", now.bytesReceived, now.bytesSent));
    line(formatString(L"resendRequests: %d", now.resendRequests));
    line(formatString(L"resends: %d", now.resends));
    line(formatString(L"outOfOrder: %d", now.outOfOrder));
    gap();
    line(formatString(L"STATE: %d", state));
    line(formatString(isServer() ? L"--- SERVER objectMap (%d) ---" : L"--- CLIENT objectMap (%d) ---",
                      getObjectCount()));
    gap();
    line(L"--- PACKET CONTENTS ---");
    line(formatString(L"SPAWNOBJ: %d ", now.roleCounters[SPAWNOBJ]));
    line(formatString(L"SPAWNNAMED: %d ", now.roleCounters[SPAWNNAMED]));
    line(formatString(L"COPYOBJ: %d ", now.roleCounters[COPYOBJ]));
    line(formatString(L"RPC: %d ", now.roleCounters[COMMAND_RPC]));
    gap();
    line(formatString(L"--- %d NODES ---", countConnections()));
    for (const Node* node : nodes) {
        if (!node || !node->isActive()) continue;
        line(formatString(L"nodeUID: %08x (%s) ping: %.3lf", node->nodeUID, node->address.toString().c_str(), node->ping));
        line(formatString(L"  -- sequenceIn %d", node->sequenceIn));
        line(formatString(L"  -- outQunacked %d", static_cast<int32_t>(node->outQunacked.size())));
        line(formatString(L"  -- inQarrived %d", static_cast<int32_t>(node->inQarrived.size())));
        line(formatString(L"  -- inQcontiguous %d", static_cast<int32_t>(node->inQcontiguous.size())));
    }
    line(formatString(L"  -- inQready %d", static_cast<int32_t>(inQready.size())));
    gap();
    line(L"OUTGOING RPCs");
    const auto& classes = RuntimeClassManager::getInstance()->classArray;
    for (size_t i = 0; i < rpcCountPrevious.size(); ++i) {
        if (rpcCountPrevious[i] <= 0) continue;
        const UString name = i < classes.size() && classes[i] ? classes[i]->name : UString(L"?");
        line(formatString(L"%d x %s", rpcCountPrevious[i], name.c_str()));
    }

    if (!connection) return;
    Context* context = theEngine->currentContext;
    // The screen bottom defaults to minus half the height, -240 for 480; a context camera replaces
    // it with the bottom of its visible rectangle.
    float bottom = -static_cast<float>((theEngine->graphics ? theEngine->graphics->screenHeight : 480) / 2);
    if (context && context->camera) {
        float l = 0, t = 0, r = 0;
        const Camera* cam = context->camera;
        cam->getVisibleRect(0.0f, cam->position.x, cam->position.y, cam->position.z, l, t, r, bottom);
    }
    static const wchar_t* const kGraphs[3] = {L"bytes in", L"bytes out", L"resends"};
    for (int32_t g = 0; g < 3; ++g) {
        const float left = position.x + 100.0f * static_cast<float>(g);
        // Three graphs 98 units wide at 100-unit intervals, each spanning from 50 down to 2 units
        // above the bottom.
        const float rect[4] = {left, bottom + 2.0f + 48.0f, left + 98.0f, bottom + 2.0f};
        connection->drawStatGraph(font, kGraphs[g], g, rect);
    }
}

UString NetRole::getQuitReasonText() const {
    switch (quitReason) {
    case QUIT_USERQUIT: return L"QUITUSERQUIT";
    case QUIT_DISCONNECTED: return L"QUITDISCONNECTED";
    case QUIT_GAMEOVER: return L"QUITGAMEOVER";
    case QUIT_PLAYBACKFINISHED: return L"QUITPLAYBACKFINISHED";
    case QUIT_EMERGENCY: return L"QUITEMERGENCY";
    default: return L"QUITUNKNOWN";
    }
}

void NetRole::dumpObjectMap() {
    QEL_LOG(L"Starting dump..");
    QEL_LOG(L"Map size: %d", static_cast<int32_t>(objectMap.size()));
    // The address is printed as the object's pointer value, so entries can be told apart.
    for (auto& entry : objectMap)
        QEL_LOG(L"Object ID %d (%08lx) (class=%s)", entry.first,
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(entry.second)), entry.second->getClass()->name.c_str());
    QEL_LOG(L"Dump done.");
}
