// NetRandom: the random source that gives every machine of a game the same numbers: a 32-bit
// Mersenne Twister that the server reseeds everywhere at once. Usable only inside code that runs
// on the server and on the clients alike; one-sided code uses the engine's own generator.
#pragma once

#include <cstdint>

class NetRandom {
public:
    static constexpr int32_t N = 624;
    static constexpr int32_t UNSEEDED = 625;
    // The stored form that recordings copy: 624 words of 8 bytes, the index, 4 spare bytes.
    static constexpr int32_t STORED_SIZE = 5000;

    NetRandom() = default;

    void seed(uint32_t s);
    uint32_t next();
    // 0 for n == 0 (nothing drawn), else next() % n.
    int32_t getI(int32_t n);
    // 0 for x == 0 (nothing drawn), else a value from 0 up to, not including, x.
    float getF(float x);

    // The stored form, little-endian.
    void store(uint8_t* out) const;
    // False (and nothing changed) when the index in the bytes is out of range.
    bool restore(const uint8_t* in);

    uint32_t words[N] = {};
    int32_t index = UNSEEDED;

private:
    void requireSharedCode(const char* function) const;
    void regenerate();
};
