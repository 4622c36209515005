// WaveBossCrabA: a boss wave that puts the crab A on the playfield; the wave ends when the crab
// and its arms are gone.
#pragma once

#include "Wave.h"

class WaveBossCrabA : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossCrabA();
    void local_preCreateWave() override;
    void local_createWave() override;
};
