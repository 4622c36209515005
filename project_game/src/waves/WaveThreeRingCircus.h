// WaveThreeRingCircus: three ring centres come down onto a triangle round the centre, each with a
// bent block and an astronaut circling it; 48 chickens stream in from the top and whirl round each
// astronaut in turn, four seconds a ring, for ever.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveThreeRingCircus : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t RINGS = 3;
    static constexpr int32_t CHICKENS = 48;

    WaveThreeRingCircus();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The angle of ring i round the centre: the first straight below it.
    static float ringAngle(int32_t ring);
};
