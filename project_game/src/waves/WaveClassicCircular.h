// WaveClassicCircular: a block of 8 x 5, chickens inside a border of chicks; each member circles the
// playfield once on its way in and settles into its slot of a block that hangs from a slowly
// circling anchor. Released one every 0.1 s; a safe-zone ring shows below the centre first.
#pragma once

#include "Wave.h"

class WaveClassicCircular : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicCircular();
    void local_preCreateWave() override;
    void local_createWave() override;
};
