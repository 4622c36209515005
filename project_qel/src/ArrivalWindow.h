// ArrivalWindow: the fragments of a peer that arrived ahead of a missing one, kept by sequence in
// a ring of kSize places after the last sequence delivered. Placing, finding and taking one cost
// the same however many wait; a fragment beyond the ring is not kept (it is asked for again once
// the ring has moved on), so a peer can never make it hold more than kSize fragments.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Packet.h"

class ArrivalWindow {
public:
    // Far more than an honest peer has in flight: the largest payload is 513 fragments.
    static constexpr int32_t kSize = 2048;

    // Whether the sequence lies in the ring that follows the delivered one.
    static bool fits(int32_t delivered, int32_t sequence) {
        const int64_t ahead = static_cast<int64_t>(sequence) - delivered;
        return ahead > 0 && ahead <= kSize;
    }
    bool has(int32_t sequence) const { return at(sequence) != nullptr; }
    const Packet* at(int32_t sequence) const;
    // Keeps the fragment (its sequence must fit the ring of the caller's delivered sequence and
    // not be waiting already).
    void put(std::unique_ptr<Packet> fragment);
    // The fragment with the sequence, or null.
    std::unique_ptr<Packet> take(int32_t sequence);
    void clear();

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // The highest sequence waiting; 0 when none.
    int32_t highest() const { return top; }
    // Bytes of the waiting fragments.
    int64_t bytes() const { return byteCount; }

private:
    size_t slotOf(int32_t sequence) const { return static_cast<size_t>(static_cast<uint32_t>(sequence) % kSize); }
    std::vector<std::unique_ptr<Packet>> slots;   // made with the first fragment that waits
    size_t count = 0;
    int32_t top = 0;
    int64_t byteCount = 0;
};
