// NetRandom: MT19937 as in the reference implementation, and its use check against the role.
#include "NetRandom.h"

#include <cmath>

#include "ErrorManager.h"
#include "LittleEndian.h"
#include "NetRole.h"
#include "QelNetwork.h"

void NetRandom::seed(uint32_t s) {
    words[0] = s;
    for (int32_t i = 1; i < N; ++i) words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // An index of N makes the next draw regenerate the whole block before it takes a word.
    index = N;
}

void NetRandom::regenerate() {
    static const uint32_t mag01[2] = {0u, 0x9908B0DFu};
    constexpr int32_t M = 397;
    for (int32_t k = 0; k < N; ++k) {
        const uint32_t y = (words[k] & 0x80000000u) | (words[(k + 1) % N] & 0x7FFFFFFFu);
        words[k] = words[(k + M) % N] ^ (y >> 1) ^ mag01[y & 1u];
    }
    index = 0;
}

uint32_t NetRandom::next() {
    if (index >= N) {
        // An unseeded generator is seeded with a fixed value first, so every machine still draws
        // the same sequence.
        if (index == UNSEEDED) seed(5489u);
        regenerate();
    }
    uint32_t y = words[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void NetRandom::requireSharedCode(const char* function) const {
    // A missing role fails the check as well, the same as one-sided code.
    NetRole* role = THEROLE;
    if (!(role && role->bExecutesOnServer && role->bExecutesOnClient))
        ErrorManager::assertFailed(L"THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient", function, __FILE__, __LINE__);
}

int32_t NetRandom::getI(int32_t n) {
    requireSharedCode("getI");
    if (n == 0) return 0;
    const uint32_t r = next();
    // The remainder of the unsigned draw; a negative n gives the C remainder of the signed pair.
    if (n > 0) return static_cast<int32_t>(r % static_cast<uint32_t>(n));
    return static_cast<int32_t>(static_cast<int64_t>(r) % static_cast<int64_t>(n));
}

float NetRandom::getF(float x) {
    requireSharedCode("getF");
    if (x == 0.0f) return 0.0f;
    const double r = next();
    // With r / 4294967295 in [0, 1], a draw of exactly the maximum gives x, and fmod turns that
    // into 0.
    float f = static_cast<float>(std::fmod(r * x / 4294967295.0, static_cast<double>(x)));
    // Rounding to float can reach x itself (r just below the maximum); keep the range half-open.
    if ((x > 0.0f && f >= x) || (x < 0.0f && f <= x)) f = std::nextafter(x, 0.0f);
    return f;
}

void NetRandom::store(uint8_t* out) const {
    // Each word gets an 8-byte slot with only its low 4 bytes written. The zero fill sets the
    // rest, so 624 × 8 = 4992 bytes plus the 4-byte index at 4992 and 4 spare bytes make 5000.
    for (int32_t i = 0; i < STORED_SIZE; ++i) out[i] = 0;
    for (int32_t i = 0; i < N; ++i) writeLittleEndian32(out + i * 8, static_cast<int32_t>(words[i]));
    writeLittleEndian32(out + N * 8, index);
}

bool NetRandom::restore(const uint8_t* in) {
    // The index is checked before any word is copied, so a refused state leaves the generator as
    // it was. An index of 625 is kept as unseeded, and 624 regenerates on the next draw.
    const uint32_t stored = static_cast<uint32_t>(readLittleEndian32(in + N * 8));
    if (stored > static_cast<uint32_t>(UNSEEDED)) return false;
    for (int32_t i = 0; i < N; ++i) words[i] = static_cast<uint32_t>(readLittleEndian32(in + i * 8));
    index = static_cast<int32_t>(stored);
    return true;
}
