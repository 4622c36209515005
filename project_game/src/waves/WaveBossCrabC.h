// WaveBossCrabC: a boss wave that puts the crab C on the playfield; the wave ends when the crab
// and its arms are gone.
#pragma once

#include "Wave.h"

class WaveBossCrabC : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossCrabC();
    void local_preCreateWave() override;
    void local_createWave() override;
};
