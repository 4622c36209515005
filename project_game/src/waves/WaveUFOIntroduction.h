// WaveUFOIntroduction: the saucer's first wave. Twelve chick-flown saucers, two to three seconds
// apart, fly in level from either side, stop somewhere across the playfield, attack once there and
// fly back out the way they came; one that is not shot leaves without dying.
#pragma once

#include "Wave.h"

class WaveUFOIntroduction : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveUFOIntroduction();
    void local_createWave() override;

    static constexpr int32_t SAUCERS = 12;
};
