// WaveSector: eight chains of four hang from above the playfield like the spokes of a fan; every
// two seconds each chain stretches along its whole spoke or gathers into the rim half of it, and
// an invisible pacing anchor carries and tilts the whole fan round a small loop. No random draws.
#pragma once

#include "Wave.h"

class WaveSector : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSector();
    void local_createWave() override;

    static constexpr int32_t SPOKES = 8;
    static constexpr int32_t CHAIN = 4;
    // Spoke i's angle from the rim centre above the top edge: 5/4 pi (down-left) to 7/4 pi.
    static float spokeAngle(int32_t i);
    // Spoke i's two ends in the anchor's frame: the rim end (parameter 0) and the inner end.
    static Vector rimEnd(int32_t i, float hh);
    static Vector innerEnd(int32_t i, float hw, float hh);
};
