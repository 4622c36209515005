// Node: one remote peer as a host sees it: address and key, the sequence streams both ways, the
// datagrams sent and not yet acknowledged, the fragments that wait for a missing one, and the
// reassembly of fragments into whole messages. Owns every packet in its three queues. What a peer
// can make it hold is bounded: fragments wait only within the arrival window, an unfinished
// message never outgrows the largest payload, and the host drops a peer that leaves a sent
// datagram unacknowledged for its time-out.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "ArrivalWindow.h"
#include "NetAddress.h"
#include "Packet.h"
#include "QelBase.h"
#include "TextUtils.h"

class NetConnection;

class Node : public QelBase {
public:
    using Queue = std::deque<std::unique_ptr<Packet>>;
    // The largest payload a host sends, and the fragments it takes (sendToNode's rule).
    static constexpr int32_t kMaxMessage = Packet::DEFAULT_CAPACITY;
    static constexpr int32_t kMaxMessageFragments = kMaxMessage / 512 + 1;

    Node();
    ~Node() override;

    // Whether a fragment with the sequence would be new here: after sequenceIn, inside the
    // arrival window, and not waiting already.
    bool accepts(int32_t sequence) const;
    // A CRC-checked fragment with a sequence above sequenceIn. Complete messages go to ready, in
    // order. connection (may be null) counts fragments that arrive out of order. A fragment that
    // is not new (accepts) is dropped.
    void newIncoming(Packet* fragment, Queue& ready, NetConnection* connection);
    // The sequence to ask the peer for again, or 0; walks the gaps one per call.
    int32_t nextMissingSequence();
    // Drops the datagrams up to ackIn and updates the round-trip estimate.
    void onAck();
    Packet* findSent(int32_t sequence);
    void addSent(Packet* datagram);
    // When the oldest datagram still unacknowledged was first sent; none: a negative time.
    double oldestUnackedSentAt();
    // Bytes held in the three queues.
    int64_t heldBytes() const;

    // The key rule of hosts and nodes: two steps of the engine generator, never the marker.
    static uint32_t drawKey();

    uint32_t nodeUID;
    NetAddress address;
    int32_t ackIn = 0;
    int32_t sequenceIn = 0;
    double ping = 0.25;
    double lastProgress;
    UString name;
    ArrivalWindow inQarrived;
    Queue inQcontiguous;
    Queue outQunacked;
    int32_t sequenceOut = 0;
    int32_t lastRequested = 0;
    // Set when the peer's unfinished message outgrew the largest payload: no honest peer sends
    // that, and the host drops it.
    bool bOverlong = false;
    // Queue places looked at while placing, delivering, finding and dropping datagrams (the
    // statistics and the tests read it: it grows by a constant per datagram).
    int64_t workSteps = 0;

private:
    // Moves the fragment that ends a message, with those before it, to ready as one message.
    void deliver(Queue& ready);
    int64_t contiguousBytes = 0;
    // (sequence, first send time) of the datagrams sent, oldest first; a resend keeps the first.
    std::deque<std::pair<int32_t, double>> firstSent;
};
