// WaveSurroundFences: five rings, one at a time, of two to six enemies on invisible nodes that run
// round one loop near the edges, neighbours joined by blinking fences.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveSurroundFences : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t RINGS = 5;

    WaveSurroundFences();
    void local_createWave() override;

    // Members of ring n (two in the first, one more in each next).
    static int32_t ringSize(int32_t ring) { return ring + 2; }
    // How far from each end a ring's fences stop short: the saucers are the wider enemies.
    static float fenceMargin(int32_t ring);
};
