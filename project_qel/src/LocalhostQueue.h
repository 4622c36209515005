// LocalhostQueue: the in-memory datagram queue that stands in for the network between endpoints
// of one process on 127.0.0.1. Keeps the datagrams in sending order; one nobody collects within a
// second is lost, as on a real link.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "NetAddress.h"

class LocalhostQueue {
public:
    static constexpr double kLifetime = 1.0;   // seconds a datagram waits for its receiver

    struct Datagram {
        NetAddress source;
        NetAddress destination;
        std::vector<uint8_t> bytes;
        double sendTime = 0.0;
    };

    void queue(const NetAddress& source, const NetAddress& destination, const uint8_t* bytes, int32_t count, double now);
    // Drops what has expired, then hands out the first datagram for the destination (same IP
    // and port). One larger than capacity is dropped, not cut. False when none is waiting.
    bool take(const NetAddress& destination, double now, NetAddress& source, uint8_t* bytes, int32_t capacity, int32_t& count);
    // Drops every datagram for the address; returns how many are left.
    int32_t flush(const NetAddress& destination);
    int32_t getCount() const { return static_cast<int32_t>(datagrams.size()); }

private:
    std::list<Datagram> datagrams;
};
