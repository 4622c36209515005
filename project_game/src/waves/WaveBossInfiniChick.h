// WaveBossInfiniChick: the fourth planet's boss wave: two infini-chicks, one entering on each side,
// joined by an electric fence that comes on five seconds in and then pulses a second on, a second
// off. The fence dies with the first boss; the wave ends when both bosses are gone.
#pragma once

#include "Wave.h"

class WaveBossInfiniChick : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr float FENCE_INSET = 60.0f;
    static constexpr double FENCE_ON = 1.0;
    static constexpr double FENCE_OFF = 1.0;
    static constexpr double FENCE_DELAY = 5.0;

    WaveBossInfiniChick();
    void local_preCreateWave() override;
    void local_createWave() override;
};
