// NetStats: summing records.
#include "NetStats.h"

// Sums each counter, the role counters included, into the target. startTime, endTime and duration
// are left alone, so a running total keeps its own span.
void NetStats::add(NetStats& into) const {
    into.packetsSent += packetsSent;
    into.packetsReceived += packetsReceived;
    into.bytesSent += bytesSent;
    into.bytesReceived += bytesReceived;
    into.payloadSent += payloadSent;
    into.payloadReceived += payloadReceived;
    into.resendRequests += resendRequests;
    into.resends += resends;
    into.outOfOrder += outOfOrder;
    for (int32_t i = 0; i < kRoleCounters; ++i) into.roleCounters[i] += roleCounters[i];
}
