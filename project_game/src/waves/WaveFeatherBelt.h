// WaveFeatherBelt: the ship flies through a cloud of feathers in a random direction on a
// zoomed-out playfield; 32 slots come one every quarter second, feathers (some with coins) and, at
// slots 10, 20 and 30, bombs. The variant sets the drift speed, the wave in planet the intro lines.
#pragma once

#include "Wave.h"

class WaveFeatherBelt : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kSlots = 32;
    static constexpr double kGap = 0.25;

    WaveFeatherBelt();
    void local_preCreateWave() override;
    void local_createWave() override;
    static bool isBombSlot(int32_t slot) { return slot > 0 && slot % 10 == 0; }
};
