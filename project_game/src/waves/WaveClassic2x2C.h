// WaveClassic2x2C: a classic grid wave; every enemy steps round its own grid point for as long as it lives.
#pragma once

#include "Wave.h"

class WaveClassic2x2C : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassic2x2C();
    void local_preCreateWave() override;
    void local_createWave() override;
};
