// WaveBossAppleCore: the eighth planet's boss wave: the apple core glides in at the right edge of a
// playfield zoomed out to twice its size, behind eight rings of shield blocks, short arcs facing
// left outside and up to a full circle inside, neighbouring rings turning in opposite directions.
// The blocks are not needed to end the wave; only the core is. It is the one boss wave with the
// kill bonus: every block must fall before the core does.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveBossAppleCore : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t RINGS = 8;

    WaveBossAppleCore();
    void local_preCreateWave() override;
    void local_createWave() override;

    // Ring k's radius for a playfield half width, its start angle and the angle it spans.
    static float ringRadius(int32_t k, float halfWidth);
    static float ringStart(int32_t k);
    static float ringSpan(int32_t k);
    // How many blocks ring k carries at a half width and playfield scale.
    static int32_t blockCount(int32_t k, float halfWidth, float scale);
    // The kind of block j of a ring: 0 A1, 1 A2, 2 A3, 3 the apple-core block.
    static int32_t blockKind(int32_t j);
};
