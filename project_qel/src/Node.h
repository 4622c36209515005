// Node: one remote peer as a host sees it: address and key, the sequence streams both ways, the
// datagrams sent and not yet acknowledged, the fragments that wait for a missing one, and the
// reassembly of fragments into whole messages. Owns every packet in its three queues.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "NetAddress.h"
#include "Packet.h"
#include "QelBase.h"
#include "TextUtils.h"

class NetConnection;

class Node : public QelBase {
public:
    using Queue = std::deque<std::unique_ptr<Packet>>;

    Node();
    ~Node() override;

    // A CRC-checked fragment with a sequence above sequenceIn. Complete messages go to ready, in
    // order. connection (may be null) counts fragments that arrive out of order.
    void newIncoming(Packet* fragment, Queue& ready, NetConnection* connection);
    // The sequence to ask the peer for again, or 0; walks the gaps one per call.
    int32_t nextMissingSequence();
    // Drops the datagrams up to ackIn and updates the round-trip estimate.
    void onAck();
    Packet* findSent(int32_t sequence);
    void addSent(Packet* datagram);

    // The key rule of hosts and nodes: two steps of the engine generator, never the marker.
    static uint32_t drawKey();

    uint32_t nodeUID;
    NetAddress address;
    int32_t ackIn = 0;
    int32_t sequenceIn = 0;
    double ping = 0.25;
    double lastProgress;
    UString name;
    Queue inQarrived;
    Queue inQcontiguous;
    Queue outQunacked;
    int32_t sequenceOut = 0;
    int32_t lastRequested = 0;

private:
    void assemble(Queue& ready);
};
