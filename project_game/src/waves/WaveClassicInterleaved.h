// WaveClassicInterleaved: two racetrack loops of interleaved trains (chickens or barriers by variant).
#pragma once

#include "Wave.h"

class WaveClassicInterleaved : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicInterleaved();
    void local_createWave() override;
};
