// Node: ordering, duplicate removal, gap requests, acknowledgement and reassembly, each at a
// constant cost per datagram.
#include "Node.h"

#include "ErrorManager.h"
#include "NetConnection.h"
#include "NetHost.h"
#include "Qel.h"
#include "QelNetwork.h"

// Packs two generator steps into one key, with the second step in the high half. The loop draws
// again while the result equals NetHost::kControlMarker, so no key equals it.
uint32_t Node::drawKey() {
    uint32_t key;
    do {
        const uint32_t s1 = nextRandom();   // the upper 16 bits of the first step
        const uint32_t s2 = nextRandom();   // ... and of the second
        key = (s2 << 16) | s1;
    } while (key == NetHost::kControlMarker);
    return key;
}

// lastProgress starts at the creation time, not at zero.
Node::Node() : nodeUID(drawKey()), lastProgress(networkTime()) {}

Node::~Node() = default;

bool Node::accepts(int32_t sequence) const {
    return ArrivalWindow::fits(sequenceIn, sequence) && !inQarrived.has(sequence);
}

void Node::newIncoming(Packet* fragment, Queue& ready, NetConnection* connection) {
    // Ownership is taken before any check, so every early return frees the dropped fragment.
    std::unique_ptr<Packet> owned(fragment);
    if (!(fragment->sequence > sequenceIn))
        ErrorManager::assertFailed(L"p->sequence>sequenceIn", __func__, __FILE__, __LINE__);
    workSteps += 1;
    if (!accepts(fragment->sequence)) return;   // a duplicate, or too far ahead to keep

    // Measured before storing, against the highest sequence already waiting: with 5 and 7 waiting,
    // an arriving 6 counts as out of order and an arriving 8 does not.
    const bool behind = !inQarrived.empty() && fragment->sequence < inQarrived.highest();
    inQarrived.put(std::move(owned));
    if (behind && connection) connection->getStats()->outOfOrder += 1;

    // With sequenceIn 4 and fragments 6 and 7 waiting, the arrival of 5 moves 5, 6 and 7 across
    // and leaves sequenceIn at 7.
    while (std::unique_ptr<Packet> next = inQarrived.take(sequenceIn + 1)) {
        workSteps += 1;
        sequenceIn += 1;
        lastProgress = networkTime();
        const bool ends = !next->bMoreFragments;
        contiguousBytes += next->getLength();
        inQcontiguous.push_back(std::move(next));
        if (ends) {
            deliver(ready);
        } else if (contiguousBytes > kMaxMessage || inQcontiguous.size() > static_cast<size_t>(kMaxMessageFragments)) {
            bOverlong = true;
            inQcontiguous.clear();
            contiguousBytes = 0;
            return;
        }
    }
}

// Needs at least one fragment in inQcontiguous. A single fragment is passed on as it is. Several
// are copied in order into one packet sized contiguousBytes, with the first fragment's flags, and
// that packet is then rewound for reading.
void Node::deliver(Queue& ready) {
    // Appended to ready by the host that is ticking; it processes them in the same tick.
    if (inQcontiguous.size() == 1) {
        ready.push_back(std::move(inQcontiguous.front()));
        inQcontiguous.pop_front();
    } else {
        std::unique_ptr<Packet> message(
            new Packet(inQcontiguous.front()->flags, static_cast<int32_t>(contiguousBytes)));
        for (const auto& f : inQcontiguous) {
            workSteps += 1;
            f->append(message.get());
        }
        inQcontiguous.clear();
        message->rewindToRead();
        ready.push_back(std::move(message));
    }
    contiguousBytes = 0;
}

int32_t Node::nextMissingSequence() {
    if (inQarrived.empty()) return 0;
    // The one after sequenceIn is always missing (else it would have been delivered); the walk
    // stays inside the arrival window.
    const int32_t lowest = sequenceIn + 1;
    // Resumes after the last gap requested: with sequenceIn 4 and fragments 6, 8 and 9 waiting,
    // successive calls return 5, then 7, then 5 again.
    for (int32_t s = lastRequested >= lowest ? lastRequested + 1 : lowest; s < inQarrived.highest(); ++s) {
        if (!inQarrived.has(s)) {
            lastRequested = s;
            return s;
        }
    }
    lastRequested = lowest;
    return lowest;
}

void Node::onAck() {
    const double now = networkTime();
    bool dropped = false;
    double smallest = 0.0;
    // Among the datagrams dropped here, the smallest delay since send time is what feeds the
    // round-trip estimate.
    while (!outQunacked.empty() && outQunacked.front()->sequence <= ackIn) {
        workSteps += 1;
        const double delay = now - outQunacked.front()->time;
        if (!dropped || delay < smallest) smallest = delay;
        dropped = true;
        outQunacked.pop_front();
    }
    while (!firstSent.empty() && (outQunacked.empty() || firstSent.front().first < outQunacked.front()->sequence))
        firstSent.pop_front();
    // The estimate moves a tenth of the way toward that delay: 0.25 with a delay of 0.05 becomes
    // 0.23.
    if (dropped) ping = 0.9 * ping + 0.1 * smallest;
}

Packet* Node::findSent(int32_t sequence) {
    // Sent datagrams carry consecutive sequences and leave from the front: the place is computed.
    workSteps += 1;
    if (outQunacked.empty()) return nullptr;
    // With sequence 10 at the front, sequence 12 lands on place 2. If a different sequence is
    // found at that place, the result is null.
    const int64_t place = static_cast<int64_t>(sequence) - outQunacked.front()->sequence;
    if (place < 0 || place >= static_cast<int64_t>(outQunacked.size())) return nullptr;
    Packet* p = outQunacked[static_cast<size_t>(place)].get();
    return p->sequence == sequence ? p : nullptr;
}

void Node::addSent(Packet* datagram) {
    outQunacked.emplace_back(datagram);
    firstSent.emplace_back(datagram->sequence, datagram->time);
}

double Node::oldestUnackedSentAt() {
    if (outQunacked.empty()) {
        firstSent.clear();
        return -1.0;
    }
    const int32_t oldest = outQunacked.front()->sequence;
    while (!firstSent.empty() && firstSent.front().first < oldest) firstSent.pop_front();
    if (firstSent.empty() || firstSent.front().first != oldest) return outQunacked.front()->time;
    return firstSent.front().second;
}

int64_t Node::heldBytes() const {
    int64_t bytes = inQarrived.bytes() + contiguousBytes;
    for (const auto& p : outQunacked) bytes += p->getLength();
    return bytes;
}
