// WaveBossInvader: the seventh planet's boss wave: a giant invader of 85 chunks on a 15 x 8 grid,
// all hanging from one group that marches a serpentine path near the top of the playfield. Each
// chunk is told which chunks lie just beneath it, so the players must eat into the block from
// below. The wave ends when the last chunk is gone.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveBossInvader : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t COLUMNS = 15;
    static constexpr int32_t ROWS = 8;
    static constexpr float CELL = 36.0f;
    static constexpr float PATH_SPEED = 0.05f;

    WaveBossInvader();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The kind of the chunk at a cell plus one; 0 where the shape has no chunk (or off the grid).
    static int32_t cellValue(int32_t column, int32_t row);
    // Where the chunk of a cell hangs from the group.
    static Vector cellOffset(int32_t column, int32_t row);
};
