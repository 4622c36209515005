// Node: ordering, duplicate removal, gap requests, acknowledgement and reassembly.
#include "Node.h"

#include "ErrorManager.h"
#include "NetConnection.h"
#include "NetHost.h"
#include "Qel.h"
#include "QelNetwork.h"

uint32_t Node::drawKey() {
    uint32_t key;
    do {
        const uint32_t s1 = nextRandom();   // the upper 16 bits of the first step
        const uint32_t s2 = nextRandom();   // ... and of the second
        key = (s2 << 16) | s1;
    } while (key == NetHost::kControlMarker);
    return key;
}

Node::Node() : nodeUID(drawKey()), lastProgress(networkTime()) {}

Node::~Node() = default;

void Node::newIncoming(Packet* fragment, Queue& ready, NetConnection* connection) {
    std::unique_ptr<Packet> owned(fragment);
    if (!(fragment->sequence > sequenceIn))
        ErrorManager::assertFailed(L"p->sequence>sequenceIn", __func__, __FILE__, __LINE__);

    // Searched from the end: a fragment that arrives in order costs one comparison.
    auto it = inQarrived.end();
    while (it != inQarrived.begin()) {
        auto before = std::prev(it);
        if ((*before)->sequence == fragment->sequence) return;   // a duplicate: dropped
        if ((*before)->sequence < fragment->sequence) break;
        it = before;
    }
    const bool last = it == inQarrived.end();
    const bool wasEmpty = inQarrived.empty();
    inQarrived.insert(it, std::move(owned));
    if (!wasEmpty && !last && connection) connection->getStats()->outOfOrder += 1;

    while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
        inQcontiguous.push_back(std::move(inQarrived.front()));
        inQarrived.pop_front();
        sequenceIn += 1;
        lastProgress = networkTime();
    }
    assemble(ready);
}

void Node::assemble(Queue& ready) {
    while (!inQcontiguous.empty()) {
        size_t count = 0;
        int32_t total = 0;
        bool complete = false;
        for (const auto& f : inQcontiguous) {
            ++count;
            total += f->getLength();
            if (!f->bMoreFragments) {
                complete = true;
                break;
            }
        }
        if (!complete) return;
        if (count == 1) {
            ready.push_back(std::move(inQcontiguous.front()));
            inQcontiguous.pop_front();
            continue;
        }
        std::unique_ptr<Packet> message(new Packet(inQcontiguous.front()->flags, total));
        for (size_t i = 0; i < count; ++i) {
            inQcontiguous.front()->append(message.get());
            inQcontiguous.pop_front();
        }
        message->rewindToRead();
        ready.push_back(std::move(message));
    }
}

int32_t Node::nextMissingSequence() {
    if (inQarrived.empty()) return 0;
    // Gaps are taken as ranges, so a wide gap costs no more than a narrow one.
    int32_t lowest = 0;
    int32_t expected = sequenceIn + 1;
    for (const auto& f : inQarrived) {
        if (expected < f->sequence) {
            if (lowest == 0) lowest = expected;
            if (f->sequence - 1 > lastRequested) {
                lastRequested = lastRequested >= expected ? lastRequested + 1 : expected;
                return lastRequested;
            }
        }
        expected = f->sequence + 1;
    }
    lastRequested = lowest;
    return lowest;
}

void Node::onAck() {
    const double now = networkTime();
    bool dropped = false;
    double smallest = 0.0;
    while (!outQunacked.empty() && outQunacked.front()->sequence <= ackIn) {
        const double delay = now - outQunacked.front()->time;
        if (!dropped || delay < smallest) smallest = delay;
        dropped = true;
        outQunacked.pop_front();
    }
    if (dropped) ping = 0.9 * ping + 0.1 * smallest;
}

Packet* Node::findSent(int32_t sequence) {
    for (auto& p : outQunacked)
        if (p->sequence == sequence) return p.get();
    return nullptr;
}

void Node::addSent(Packet* datagram) { outQunacked.emplace_back(datagram); }
