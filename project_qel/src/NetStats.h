// NetStats: the traffic counters of one second of a connection. The connection keeps one record
// per second and a total; the role fills the last sixteen counters with its own figures.
#pragma once

#include <cstdint>

struct NetStats {
    static constexpr int32_t kHeaderBytes = 28;   // IPv4 and UDP headers counted per datagram
    static constexpr int32_t kRoleCounters = 16;

    double startTime = 0.0;
    double endTime = 1.0;
    double duration = 1.0;
    int32_t packetsSent = 0;
    int32_t packetsReceived = 0;
    int32_t bytesSent = 0;
    int32_t bytesReceived = 0;
    int32_t payloadSent = 0;
    int32_t payloadReceived = 0;
    int32_t resendRequests = 0;
    int32_t resends = 0;
    int32_t outOfOrder = 0;
    int32_t roleCounters[kRoleCounters] = {};

    // Adds every counter of this record into the other.
    void add(NetStats& into) const;
};
