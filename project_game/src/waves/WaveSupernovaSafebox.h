// WaveSupernovaSafebox: on the widened supernova playfield a safebox drifts once across from right
// to left in eight seconds, removed at the far side unless shot open, while ten fast rocks fly in.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveSupernovaSafebox : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t ROCKS = 10;
    static constexpr float ROCK_SPEED = 1000.0f;
    static constexpr double ROCK_GAP = 0.7;
    static constexpr double DRIFT_SECONDS = 8.0;

    WaveSupernovaSafebox();
    void local_preCreateWave() override;
    void local_createWave() override;
};
