// WaveVendingRows: five rows, each a queue of sixteen that keeps at most seven in play, lined up
// on a still path from its far end; rows enter alternately from the left and the right, the
// members rising in strength with a barrier between the groups of three and coin shells last.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveVendingRows : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t ROWS = 5;
    static constexpr int32_t QUEUE = 16;
    static constexpr int32_t IN_PLAY = 7;

    WaveVendingRows();
    void local_createWave() override;

    // -1 for a row that enters from the left, +1 from the right.
    static float side(int32_t row) { return row % 2 == 0 ? -1.0f : 1.0f; }
    // A row's height for the playfield's half height.
    static float rowY(int32_t row, float hh);
    // The row path's far end (its first place) and its entry end, for the half width.
    static float farEndX(int32_t row, float hw);
    static float entryEndX(int32_t row, float hw);
};
