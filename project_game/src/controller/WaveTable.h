// WaveTable: the whole game sequence, 12 planets of 10 waves: for each wave index the wave class
// and the variant that class plays.
#pragma once

#include <cstdint>

class RuntimeClass;

class WaveTable {
public:
    static constexpr int32_t NUMWAVES = 120;
    struct Entry {
        RuntimeClass* (*waveClass)();
        int32_t variant;
    };
    // The entry of the index, or null outside 0..119 (negative indices included).
    static const Entry* lookup(int32_t index);
    // For tests of the game's flow: while set (not null), every index plays that wave class, its
    // variant kept.
    static void setWaveClassForTests(RuntimeClass* (*waveClass)());

private:
    static RuntimeClass* (*testWaveClass)();
};
