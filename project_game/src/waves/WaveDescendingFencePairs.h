// WaveDescendingFencePairs: twenty rows come down one after another, each a pair of chickens (a
// trio of armoured ones in variant 1) joined by electric fences; every chicken curves from its own
// column to its neighbour's, so the fences stretch and swing, and is removed below the playfield.
#pragma once

#include "Wave.h"

class WaveDescendingFencePairs : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRows = 20;

    WaveDescendingFencePairs();
    void local_preCreateWave() override;
    void local_createWave() override;
};
