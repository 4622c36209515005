// AwardCounter: a count of keys or of one medal in a player profile: a signed 32-bit value in a
// 264-byte slot, the value little-endian in the first four bytes and the rest zero. A slot of zero
// bytes reads as 0.
#pragma once

#include <cstdint>

struct AwardCounter {
    static constexpr int32_t kSize = 264;

    int32_t value = 0;
    uint8_t unused[kSize - 4] = {};   // always written as zero

    int32_t get() const { return value; }
    void set(int32_t v) { value = v; }
    // Wraps around like the 32-bit counter it is instead of overflowing.
    void add(int32_t v) { value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(v)); }
};
static_assert(sizeof(AwardCounter) == AwardCounter::kSize, "an award slot is 264 bytes");
