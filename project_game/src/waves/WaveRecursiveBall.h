// WaveRecursiveBall: a ball of groups three levels deep, each group carrying a centre enemy and a
// spinning ring of smaller groups, so that rings turn inside rings; the whole ball drifts down
// and sways on a small loop. Variant 1 is larger, plays on a larger playfield and has optional
// barriers at the first level.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveRecursiveBall : public Wave {
    QEL_DECLARE_CLASS()
public:
    // Ring radii and spins per level (radii scaled by the playfield scale).
    static constexpr float RADIUS1 = 150.0f, RADIUS2 = 75.0f, RADIUS3 = 45.0f;
    static constexpr float SPIN1 = 0.5f, SPIN2 = -1.0f, SPIN3 = 1.5f;

    WaveRecursiveBall();
    void local_preCreateWave() override;
    void local_createWave() override;

    // First-level rings (N) and second-level rings in each (M).
    static int32_t firstRings(int32_t variant) { return variant == 0 ? 4 : 5; }
    static int32_t secondRings(int32_t variant) { return variant == 0 ? 3 : 4; }
};
