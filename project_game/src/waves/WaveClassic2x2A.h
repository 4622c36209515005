// WaveClassic2x2A: a classic grid wave; every enemy steps round its own grid point for as long as it lives.
#pragma once

#include "Wave.h"

class WaveClassic2x2A : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassic2x2A();
    void local_createWave() override;
};
