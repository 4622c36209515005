// LocalhostQueue: queueing, expiry and per-destination collection of emulated datagrams.
#include "LocalhostQueue.h"

#include <cstring>

// A count of zero or less queues an empty datagram, and bytes is then never read.
void LocalhostQueue::queue(const NetAddress& source, const NetAddress& destination, const uint8_t* bytes, int32_t count,
                           double now) {
    Datagram d;
    d.source = source;
    d.destination = destination;
    if (count > 0) d.bytes.assign(bytes, bytes + count);
    d.sendTime = now;
    datagrams.push_back(std::move(d));
}

bool LocalhostQueue::take(const NetAddress& destination, double now, NetAddress& source, uint8_t* bytes, int32_t capacity,
                          int32_t& count) {
    for (auto it = datagrams.begin(); it != datagrams.end();) {
        // Expiry runs on every take and covers all destinations, so a datagram for an address
        // nobody polls is dropped by another receiver's call once more than kLifetime seconds have
        // passed since its sendTime.
        if (now > it->sendTime + kLifetime) it = datagrams.erase(it);
        else ++it;
    }
    for (auto it = datagrams.begin(); it != datagrams.end(); ++it) {
        if (it->destination != destination) continue;
        const int32_t n = static_cast<int32_t>(it->bytes.size());
        const bool fits = n <= capacity;
        if (fits) {
            source = it->source;
            if (n > 0) std::memcpy(bytes, it->bytes.data(), static_cast<size_t>(n));
            count = n;
        }
        // The datagram goes whether it fitted or not, and the search stops here: an oversized one
        // yields false even when a later one for the same destination would fit.
        datagrams.erase(it);
        return fits;
    }
    return false;
}

int32_t LocalhostQueue::flush(const NetAddress& destination) {
    for (auto it = datagrams.begin(); it != datagrams.end();) {
        if (it->destination == destination) it = datagrams.erase(it);
        else ++it;
    }
    return getCount();
}
