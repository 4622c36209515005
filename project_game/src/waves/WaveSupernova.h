// WaveSupernova: on a playfield three times as large, travelling right, 32 large rocks come from
// beyond the right edge one after another and fly to the left; later variants send them faster
// and closer together. The intro lines and the ship's remarks tell the planet's story by the
// wave's place in its planet.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveSupernova : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t ROCKS = 32;

    WaveSupernova();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The pace of the variant: rock speed (units per second) and the gap between rocks (seconds).
    static float rockSpeed(int32_t variant);
    static double rockGap(int32_t variant);
};
