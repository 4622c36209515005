// WaveInvaders: a block of 24 invaders, six columns by four rows, rides one group down a zigzag
// path (eight crossings of 200 units, 50 down between them, 125 s for the whole path); at its end
// the group drops below the playfield and is removed with every invader still in it. In variants
// 1 and 2 the rows wear four looks and every invader in turn dives below the playfield, reappears
// above it and flies back into its place, for ever; variant 2 dives twice as fast as variant 1.
#pragma once

#include "Wave.h"

class WaveInvaders : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kRows = 4;
    static constexpr float kPathSpeed = 0.008f;   // of the path a second

    WaveInvaders();
    void local_createWave() override;

    // Seconds of one dive (and of one return) for the variant.
    static double diveSeconds(int32_t variant) { return variant == 1 ? 4.0 : 2.0; }
    // Seconds an invader waits in the block before each dive.
    static double waitBeforeDive(int32_t column, int32_t row) { return 3.0 + column + 6.0 * row; }
};
