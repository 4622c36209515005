// WaveShootAndScoot: alien saucers, one after another, fly in level from a side edge to a stop,
// show their warning beam for a second, fire their beam straight down for a second and fly back
// out the way they came. Variant 0 sends 12 three seconds apart, any other 16 at a second and a
// half; variant 1 also plays on a playfield half as large again.
#pragma once

#include "Wave.h"

class WaveShootAndScoot : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveShootAndScoot();
    void local_preCreateWave() override;
    void local_createWave() override;

    static int32_t saucers(int32_t variant) { return variant == 0 ? 12 : 16; }
    static double gap(int32_t variant) { return variant == 0 ? 3.0 : 1.5; }
};
