// StatCounter: one statistics counter as the player records store it: a signed 32-bit value in an
// 8-byte slot, the value little-endian in the first four bytes and zero in the other four. A slot
// of zero bytes reads as 0, so whole records can be cleared and copied as bytes.
#pragma once

#include <cstdint>

struct StatCounter {
    int32_t value = 0;
    int32_t unused = 0;   // always written as 0

    int32_t get() const { return value; }
    void set(int32_t v) {
        value = v;
        unused = 0;
    }
    // Wraps around like the 32-bit counter it is instead of overflowing.
    void add(int32_t v) { set(static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(v))); }
};
static_assert(sizeof(StatCounter) == 8, "a counter slot is 8 bytes");
