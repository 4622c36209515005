// WaveRoulette: a turning wheel of ten spokes of enemies and blocks on a hub that swings across
// the centre, and inside it one circling bomb at a time, three in all.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveRoulette : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t SPOKES = 10;
    static constexpr int32_t BOMBS = 3;

    WaveRoulette();
    void local_preCreateWave() override;
    void local_createWave() override;
};
