// WaveBossEggCity: a boss wave that puts the egg city on the playfield; the wave ends when the city
// is gone.
#pragma once

#include "Wave.h"

class WaveBossEggCity : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossEggCity();
    void local_preCreateWave() override;
    void local_createWave() override;
};
