// WaveSurroundFootball: a turning ring of 32 chickens round the playfield, a turning ring of blocks
// inside it, and one football (two in variant 1) kicked across the chicken ring.
#pragma once

#include <cstdint>
#include <vector>

#include "Wave.h"

class WaveSurroundFootball : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t CHICKENS = 32;
    static constexpr int32_t BLOCKS = 16;

    WaveSurroundFootball();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The chickens a football passes to, from the first one: each kick crosses the ring (index + 16)
    // and the next comes back one place further on (index - 15); 32 entries.
    static std::vector<int32_t> passingOrder(int32_t first);
    // The skin frame of chicken j: spread over the frames in variant 0, one frame per quarter
    // of the ring otherwise.
    static int32_t skinFrame(int32_t variant, int32_t j);
};
