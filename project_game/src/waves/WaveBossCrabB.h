// WaveBossCrabB: a boss wave that puts the crab B on the playfield; the wave ends when the crab
// and its arms are gone.
#pragma once

#include "Wave.h"

class WaveBossCrabB : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossCrabB();
    void local_preCreateWave() override;
    void local_createWave() override;
};
