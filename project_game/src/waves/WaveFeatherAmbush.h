// WaveFeatherAmbush: the feather cloud of the feather belt, where strings of three to seven
// chickens come out of the cloud in file, faster than the feathers: 40 slots, one every 0.375 s,
// every third a feather and the others strings.
#pragma once

#include "Wave.h"

class WaveFeatherAmbush : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kSlots = 40;
    static constexpr double kGap = 0.375;
    static constexpr double kStringGap = 0.25;

    WaveFeatherAmbush();
    void local_preCreateWave() override;
    void local_createWave() override;
    static bool isStringSlot(int32_t slot) { return slot % 3 != 0; }
};
